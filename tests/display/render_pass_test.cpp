// The render pass's decisions, seen by a device that records every draw: which quads each state shows, the
// camera, the button lights, the overlays, what the pass leaves for the next one, and the plate wobble.
#include "display/game_scene.h"
#include "display/quad.h"
#include "game/game.h"
#include "platform/crt/crt_rand.h"
#include "platform/d3d8/null/null_device.h"
#include "support/game_session.h"
#include "support/game_tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One draw as the pass made it.
struct RecordedDraw {
    DWORD fvf;
    float firstX, firstY; // the first vertex of the bound buffer: tells the quads apart
    D3DMATRIX world, view;
    D3DLIGHT8 light0;
    IDirect3DBaseTexture8 *texture;
    DWORD srcBlend, destBlend, blending, lighting;
};

class CRecordingDevice : public CDeviceBase {
public:
    CRecordingDevice(IDirect3D8 *d3d, const D3DPRESENT_PARAMETERS &params) : CDeviceBase(d3d, params) {}
    std::vector<RecordedDraw> draws;

protected:
    HRESULT Render(const D3DDrawCall &) override
    {
        const CDeviceState &s = State();
        RecordedDraw d{};
        d.fvf = s.vertexShader;
        const auto *buffer = dynamic_cast<const CMemoryVertexBuffer *>(s.streams[0].buffer);
        std::memcpy(&d.firstX, buffer->Data(), 4);
        std::memcpy(&d.firstY, buffer->Data() + 4, 4);
        d.world = s.World();
        d.view = s.View();
        if (!s.lights.empty())
            d.light0 = s.lights[0].light;
        d.texture = s.textures[0];
        d.srcBlend = s.RenderState(D3DRS_SRCBLEND);
        d.destBlend = s.RenderState(D3DRS_DESTBLEND);
        d.blending = s.RenderState(D3DRS_ALPHABLENDENABLE);
        d.lighting = s.RenderState(D3DRS_LIGHTING);
        draws.push_back(d);
        return D3D_OK;
    }
};

class RenderPassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crt::srand(1);
        d3d = Direct3DCreate8Null();
        D3DPRESENT_PARAMETERS params = {};
        params.Windowed = TRUE;
        params.BackBufferWidth = 800;
        params.BackBufferHeight = 580;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        params.EnableAutoDepthStencil = TRUE;
        params.AutoDepthStencilFormat = D3DFMT_D16;
        recorder = new CRecordingDevice(d3d, params);
        device = recorder;
        NewGame();
    }
    void TearDown() override
    {
        scene->DropDeviceObjects();
        scene.reset();
        game.reset();
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
    }

    void NewGame()
    {
        scene.reset();
        game = std::make_unique<CGame>(nullptr);
        scene = std::make_unique<CGameScene>(*game, device);
        scene->PrepareDeviceObjects(device);
    }

    // The pass as a frame after a tick draws it, with the scene brought up to date first.
    void Pass()
    {
        scene->Update(*game, device);
        recorder->draws.clear();
        scene->Draw(*game, device);
    }

    // Which of the five quads the pass drew, in order, as letters: B backdrop, P plate, S shadow, C score,
    // T text screen; F the fade overlay; M a mesh subset.
    std::string Drawn() const
    {
        std::string out;
        for (const RecordedDraw &d : recorder->draws) {
            if (d.fvf == 0x52)
                out += 'F';
            else if (d.firstY == -10.1f)
                out += 'B';
            else if (d.firstY == -10.0f)
                out += 'P';
            else if (d.firstY == -9.5f)
                out += 'C';
            else if (d.firstY == -9.9f && d.texture == scene->screenTexture)
                out += 'T';
            else if (d.firstY == -9.9f)
                out += 'S';
            else if (out.empty() || out.back() != 'M')
                out += 'M';
        }
        return out;
    }

    testsupport::CScratchFolder folder;
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    CRecordingDevice *recorder = nullptr;
    std::unique_ptr<CGame> game;
    std::unique_ptr<CGameScene> scene;
};

struct VisibilityCase {
    GameState gameState;
    int32_t step; // the intro's step in the intro, the menu's elsewhere
    int32_t detail;
    const char *drawn;
};
// Every step the game reaches, with what the player sees in it, read from the pass's rules: backdrop (1),
// plate (2), shadow (3), score picture (4), text screen (5), console (7), name-entry screen (11), overlay (12);
// drawn nearest first: the console, score picture, text screen, plate and backdrop, then the shadow onto the
// plate.
const VisibilityCase kVisibility[] = {
    {Intro, IntroOpening, 1, "TBF"}, // the first fade from black onto the empty text screen
    {Intro, IntroIsBack, 1, "TBF"},  // "IS BACK"
    {Intro, IntroIsBackShown, 1, "TBF"},
    {Intro, IntroCooperation, 1, "TBF"}, // "AND IN COOPERATION WITH..."
    {Intro, IntroCooperationShown, 1, "TBF"},
    {Intro, IntroLogo, 1, "TBF"},
    {Intro, IntroLogoShown, 1, "PBF"}, // the plate's picture instead of the text
    {Intro, IntroPresents, 1, "PBF"},
    {Intro, IntroPresentsShown, 1, "TBF"}, // "PRESENTS..."
    {Intro, IntroTitle, 1, "TBF"},
    {Intro, IntroTitleShown, 1, "PBF"}, // the plate again, with the tune
    {Intro, IntroMenu, 1, "PBF"},
    {Intro, IntroMenuShown, 1, "TPBF"},    // the menu page and the plate uncovered
    {Intro, IntroSkippedToMenu, 1, "TBF"}, // skipped before the plate showed: the menu's page while covering
    {Menu, MenuTop, 1, "TPB"},             // the menu's top: page, plate and backdrop, no overlay
    {Menu, StartCovering, 1, "TPBF"},      // start: covering the menu
    {Menu, StartUncovering, 1, "MPSF"},    // start: the console uncovered, with its shadow
    {Menu, StartUncovering, 0, "MPF"},     // detail 0: no shadow
    {Menu, HelpCovering, 1, "TPBF"},       // help: covering the menu
    {Menu, HelpUncovering, 1, "PBF"},      // the help picture on the plate
    {Menu, HelpShown, 1, "PBF"},
    {Menu, HelpBackToMenu, 1, "TPBF"},   // back to the menu
    {Menu, CreditsCovering, 1, "TPBF"},  // credits: covering the menu
    {Menu, Credits1Uncovering, 1, "PF"}, // the three credit pictures on the whole plate, no backdrop
    {Menu, Credits1Shown, 1, "PF"},
    {Menu, Credits2Uncovering, 1, "PF"},
    {Menu, Credits2Shown, 1, "PF"},
    {Menu, Credits3Uncovering, 1, "PF"},
    {Menu, Credits3Shown, 1, "PF"},
    {Menu, CreditsBackToMenu, 1, "TPBF"}, // back to the menu
    {Menu, ScoresCovering, 1, "TPBF"},    // high scores: covering the menu
    {Menu, ScoresUncovering, 1, "CTPBF"}, // the level's name on the score picture, the tables on the text screen
    {Menu, ScoresShown, 1, "CTPBF"},
    {Menu, ScoresClosing, 1, "CTPBF"},
    {Menu, ScoresBackToMenu, 1, "TPBF"}, // back to the menu
    {Menu, ReturnCovering, 1, "MPSF"},   // back from the console: covering it
    {Menu, ReturnCovering, 0, "MPF"},
    {Menu, ReturnUncovering, 1, "TPBF"},   // the menu uncovered
    {Menu, QuitCovering, 1, "TPBF"},       // quit: covering the menu
    {Menu, QuitLogoUncovering, 1, "CTBF"}, // the end logo and strip, without the plate
    {Menu, QuitLogoShown, 1, "CTBF"},
    {Menu, QuitPictureUncovering, 1, "PBF"}, // the last picture on the plate
    {Menu, QuitSkippedEarly, 1, "TPBF"},     // quit skipped while the menu was still covering
    {Menu, QuitLogoSkipped, 1, "CTBF"},      // quit skipped at the end logo
    {Menu, QuitPictureShown, 1, "PBF"},      // the last picture, covering before the end
    {Clock, StartUncovering, 1, "MPS"},      // the console: itself, the plate behind it and its shadow
    {Clock, StartUncovering, 0, "MP"},
    {AlarmSet, StartUncovering, 1, "MPS"},
    {Play, StartUncovering, 1, "MPS"},
    {Play, StartUncovering, 0, "MP"},
    {GameOver, StartUncovering, 1, "MPS"},
    {NameEntry, StartUncovering, 1, "MPST"}, // the name's text screen added onto the console
    {NameEntry, StartUncovering, 0, "MPT"},
};

TEST_F(RenderPassTest, EachStepShowsWhatThePlayerShouldSee)
{
    for (const VisibilityCase &c : kVisibility) {
        game->gameState = c.gameState;
        game->intro.introStep = c.gameState == Intro ? c.step : IntroOpening;
        game->menu.menuStep = c.gameState == Intro ? MenuTop : c.step;
        game->detail = c.detail;
        Pass();
        EXPECT_EQ(Drawn(), c.drawn) << "state " << c.gameState << " step " << c.step << " detail " << c.detail;
    }
}

// The table above holds the steps the game reaches when played by its keys, and only those: the tour, the whole
// intro, the intro skipped before the plate showed, the credits seen to their end, and the quit skipped at each
// of its waits.
TEST_F(RenderPassTest, TheTableHoldsEveryStepTheGameReaches)
{
    std::set<std::pair<int32_t, int32_t>> reached;
    const auto tick = [&](const testsupport::HeldKeys &held) {
        INT levels[CGame::KeyCount] = {};
        for (int code : held)
            levels[code] = 1;
        game->SetKeys(levels);
        const bool quit = game->Step();
        scene->Update(*game, device);
        if (quit)
            return true;
        reached.insert({game->gameState, game->gameState == Intro ? game->intro.introStep : game->menu.menuStep});
        return false;
    };
    const auto restart = [&] {
        scene->DropDeviceObjects();
        NewGame();
    };
    bool ended = false;
    const auto tickUntil = [&](const testsupport::HeldKeys &held, const std::function<bool()> &done) {
        // The keys held for one tick, then up for at least one, as a player's press.
        ended = tick(held);
        for (int i = 0; i < 3000 && !ended && (i == 0 || !done()); ++i)
            ended = tick({});
        ASSERT_TRUE(done()) << "state " << game->gameState << " menu step " << game->menu.menuStep << " cursor "
                            << game->menu.menuCursor << " latch " << int(game->menu.menuLatch);
    };
    testsupport::TakeTour(*game, tick);
    restart();
    tickUntil({}, [&] { return game->gameState == Menu; });
    restart();
    tickUntil({}, [&] { return game->intro.introStep == IntroIsBack; });
    tickUntil({DIK_SPACE}, [&] { return game->gameState == Menu; });
    // The credits seen to their end.
    restart();
    tickUntil({DIK_SPACE}, [&] { return testsupport::InMenuAt(*game, 0) && !game->menu.menuLatch; });
    for (int line = 1; line <= 4; ++line)
        tickUntil({DIK_DOWN}, [&] { return game->menu.menuCursor == line; });
    tickUntil({DIK_RETURN}, [&] { return testsupport::InMenuAt(*game, 0) && !game->menu.menuLatch; });
    for (int32_t skipAt : {-10, -9, -7}) {
        restart();
        tickUntil({DIK_SPACE}, [&] { return testsupport::InMenuAt(*game, 0) && !game->menu.menuLatch; });
        tickUntil({DIK_ESCAPE}, [&] { return game->menu.menuStep == skipAt; });
        tickUntil({DIK_SPACE}, [&] { return ended; });
    }

    std::set<std::pair<int32_t, int32_t>> listed;
    for (const VisibilityCase &c : kVisibility)
        if (c.detail == 1)
            listed.insert({c.gameState, c.step});
    for (const auto &[state, step] : reached)
        EXPECT_TRUE(listed.count({state, step})) << "not in the table: state " << state << " step " << step;
    for (const auto &[state, step] : listed)
        EXPECT_TRUE(reached.count({state, step})) << "never reached: state " << state << " step " << step;
}

struct EyeCase {
    float viewDistance, turnAngle, eyeZ;
};
const EyeCase kEyes[] = {
    {7, 0, -7}, {15, 0, -15}, {4, 3.14f, -7}, {4, 0, -3.86f}, {5, 0.5f, -7}, {5, 0.05f, -5},
};

TEST_F(RenderPassTest, ConsoleCameraFollowsZoomAndTurn)
{
    game->gameState = Play;
    for (const EyeCase &c : kEyes) {
        game->pose.viewDistance = c.viewDistance;
        game->pose.turnAngle = c.turnAngle;
        Pass();
        ASSERT_FALSE(recorder->draws.empty());
        // The console's draws use the view looking from (0, 0, z) at the origin: its translation is -z.
        const RecordedDraw *console = nullptr;
        for (const RecordedDraw &d : recorder->draws)
            if (d.fvf != 0x52 && d.firstY > -9)
                console = &d;
        ASSERT_NE(console, nullptr);
        EXPECT_NEAR(console->view._43, -c.eyeZ, 1e-4f) << c.viewDistance << " " << c.turnAngle;
        D3DMATRIX lastView;
        device->GetTransform(D3DTS_VIEW, &lastView);
        EXPECT_NEAR(lastView._43, 7.0f, 1e-6f) << "the pass ends looking from the normal distance";
    }
}

TEST_F(RenderPassTest, PressedButtonsAreLitBrighterAndADepthAtTheThresholdCountsAsReleased)
{
    game->gameState = Play;
    // Wolf buttons rest at 0.02 (released at exactly that); Game A, Game B and Time rest at 0.
    const float depths[CGame::ButtonCount] = {0.02f, 0.01f, 0.02f, 0.02f, 0.0f, -0.005f, 0.0f};
    std::copy(depths, depths + CGame::ButtonCount, game->pose.buttonDepth);
    Pass();
    int pressed = 0, released = 0;
    for (const RecordedDraw &d : recorder->draws) {
        if (d.fvf == 0x52 || d.firstY <= -9)
            continue;
        // world = translation (0, depth, 0) x rotation about X by -1.57: its z translation is about -depth, which
        // tells the two pressed buttons (depths 0.01 and -0.005) from the rest.
        const bool lower = std::fabs(d.world._43 + 0.01f) < 1e-3f || std::fabs(d.world._43 - 0.005f) < 1e-3f;
        if (lower) {
            EXPECT_FLOAT_EQ(d.light0.Specular.r, scene->lightPressed.Specular.r);
            ++pressed;
        } else {
            EXPECT_FLOAT_EQ(d.light0.Specular.r, scene->lightNormal.Specular.r) << "z " << d.world._43;
            ++released;
        }
    }
    EXPECT_GT(pressed, 0);
    EXPECT_GT(released, 0);
}

TEST_F(RenderPassTest, ShadowMultipliesAndNameEntryAdds)
{
    game->gameState = NameEntry;
    game->detail = 1;
    Pass();
    bool shadow = false, added = false;
    for (const RecordedDraw &d : recorder->draws) {
        if (d.firstY == -9.9f && d.texture == scene->shadowTexture) {
            shadow = true;
            EXPECT_EQ(d.srcBlend, static_cast<DWORD>(D3DBLEND_ZERO));
            EXPECT_EQ(d.destBlend, static_cast<DWORD>(D3DBLEND_SRCCOLOR));
            EXPECT_TRUE(d.blending);
            EXPECT_FALSE(d.lighting);
        } else if (d.firstY == -9.9f && d.texture == scene->screenTexture) {
            added = true;
            EXPECT_EQ(d.srcBlend, static_cast<DWORD>(D3DBLEND_SRCCOLOR));
            EXPECT_EQ(d.destBlend, static_cast<DWORD>(D3DBLEND_ONE));
            EXPECT_TRUE(d.blending);
            EXPECT_FALSE(d.lighting);
        } else {
            EXPECT_FALSE(d.blending) << "everything else is drawn opaque";
        }
    }
    EXPECT_TRUE(shadow);
    EXPECT_TRUE(added);
    // Afterwards the frame's blending is back.
    DWORD value = 0;
    device->GetRenderState(D3DRS_SRCBLEND, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DBLEND_SRCALPHA));
    device->GetRenderState(D3DRS_DESTBLEND, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    device->GetRenderState(D3DRS_LIGHTING, &value);
    EXPECT_EQ(value, static_cast<DWORD>(TRUE));
}

struct BackgroundCase {
    GameState gameState;
    int32_t menuStep;
    bool backdrop; // else the plate's picture
};
const BackgroundCase kBackgrounds[] = {
    {Intro, 0, false}, {Menu, 2, true}, {Menu, -2, true}, {Menu, 0, false},
    {Menu, 5, false},  {Play, 0, true}, {Clock, 0, true}, {NameEntry, 0, true},
};

TEST_F(RenderPassTest, PassLeavesTheNextPassItsViewWorldLightAndBackground)
{
    for (const BackgroundCase &c : kBackgrounds) {
        game->gameState = c.gameState;
        game->menu.menuStep = c.menuStep;
        Pass();
        IDirect3DBaseTexture8 *texture = nullptr;
        device->GetTexture(0, &texture);
        EXPECT_EQ(texture, c.backdrop ? static_cast<IDirect3DBaseTexture8 *>(scene->backdropTexture)
                                      : static_cast<IDirect3DBaseTexture8 *>(scene->plateTexture))
            << "state " << c.gameState << " menu " << c.menuStep;
        SAFE_RELEASE(texture);
        D3DLIGHT8 light{};
        device->GetLight(0, &light);
        EXPECT_FLOAT_EQ(light.Ambient.r, scene->lightFlat.Ambient.r);
        D3DMATRIX world{};
        device->GetTransform(D3DTS_WORLD, &world);
        EXPECT_NEAR(world._23, std::sin(-1.57f), 1e-6f);
        D3DMATRIX view{};
        device->GetTransform(D3DTS_VIEW, &view);
        EXPECT_NEAR(view._43, 7.0f, 1e-5f);
    }
}

TEST_F(RenderPassTest, PlateWobbleStaysWithinItsBoundsAndFollowsTheTicks)
{
    game->menu.plateWobble = 0;
    game->menu.PlateWobbleDown(*game);
    EXPECT_EQ(game->menu.plateWobble, 0.0f);
    const float corners[4][3] = {{-9.4f, -10, 0}, {-9.4f, -10, 7.1f}, {9.4f, -10, 0}, {9.4f, -10, 7.1f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(game->plateCorners[i].x, corners[i][0]);
        EXPECT_FLOAT_EQ(game->plateCorners[i].y, corners[i][1]);
        EXPECT_FLOAT_EQ(game->plateCorners[i].z, corners[i][2]);
    }
    game->menu.plateWobble = 0.2995f;
    game->menu.PlateWobbleUp(*game);
    game->menu.PlateWobbleUp(*game);
    EXPECT_FLOAT_EQ(game->menu.plateWobble, 0.3f);
    game->tickCounter = 100;
    game->menu.PlateWobbleUp(*game);
    Pass();
    const float sx = 0.3f * std::sin(100 * 0.7f * 0.017453292f), sz = 0.3f * std::cos(100 * 0.017453292f);
    EXPECT_NEAR(scene->plateQuad->Vertex(0).x, -9.4f + sx, 1e-5f);
    EXPECT_NEAR(scene->plateQuad->Vertex(1).z, 7.1f + sz, 1e-5f);
    EXPECT_NEAR(scene->plateQuad->Vertex(2).x, 9.4f + sx, 1e-5f);
    EXPECT_NEAR(scene->plateQuad->Vertex(3).z, 7.1f + sz, 1e-5f);
    EXPECT_FLOAT_EQ(scene->plateQuad->Vertex(3).u, 1.0f) << "texture coordinates stay";
}

} // namespace

// The scene on the OpenGL device: the LCD picture on the console's screen, the fade overlay's levels, the
// shadow, the additive name-entry screen, a device reset in the middle of a fade, and the intro without console.
#include "support/gl_game_session.h"

#include "assets/file_mesh.h"
#include "assets/media_file.h"
#include "display/fade_overlay.h"
#include "display/quad.h"
#include "game/lcd_layout.h"
#include "game/lcd_panel.h"
#include "platform/d3d8/device_base.h"
#include "platform/d3d8/fvf_layout.h"

#include <algorithm>
#include <cmath>

namespace {

using testsupport::GLGameSession;
using testsupport::Near;
using testsupport::Rgb;

int Brightness(const Rgb &c) { return c.r + c.g + c.b; }

class ScenePictureTest : public GLGameSession {
protected:
    // The LCD picture composed as a tick would, into the scene.
    void ComposeLcd()
    {
        game->ComposeLcd();
        scene->Update(*game, device);
    }
    // The console meshes exchanged for empty ones, or back.
    void SwapMeshes(std::unique_ptr<CFileMesh> (&others)[MeshCount])
    {
        for (int i = 0; i < MeshCount; ++i)
            std::swap(scene->meshes[i], others[i]);
    }

    // Where a point of the LCD picture (texel coordinates of the 512 x 512 LCD texture) lands on the screen, found
    // through the body mesh's screen faces (material 1) and the console's world matrix at rest.
    bool ProjectLcdPoint(float lcdX, float lcdY, float &x, float &y)
    {
        char path[MAX_PATH];
        FindMediaFile(path, "x06.dat", sizeof(path));
        ID3DXMesh *mesh = nullptr;
        if (FAILED(D3DXLoadMeshFromX(path, D3DXMESH_SYSTEMMEM, device, nullptr, nullptr, nullptr, &mesh)))
            return false;
        const FvfLayout layout = DescribeFvf(mesh->GetFVF());
        BYTE *vertices = nullptr;
        DWORD *attributes = nullptr;
        IDirect3DIndexBuffer8 *indexBuffer = nullptr;
        BYTE *indices = nullptr;
        mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertices);
        mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes);
        mesh->GetIndexBuffer(&indexBuffer);
        indexBuffer->Lock(0, 0, &indices, D3DLOCK_READONLY);
        const float u = lcdX / 512.0f, v = lcdY / 512.0f;
        bool found = false;
        for (DWORD f = 0; f < mesh->GetNumFaces() && !found; ++f) {
            if (attributes[f] != 1)
                continue;
            D3DXVECTOR3 p[3];
            float t[3][2];
            for (int k = 0; k < 3; ++k) {
                const BYTE *vertex = vertices + reinterpret_cast<const WORD *>(indices)[f * 3 + k] * layout.size;
                std::memcpy(&p[k], vertex + layout.position, 12);
                std::memcpy(t[k], vertex + layout.texCoord[0], 8);
            }
            const float d = (t[1][1] - t[2][1]) * (t[0][0] - t[2][0]) + (t[2][0] - t[1][0]) * (t[0][1] - t[2][1]);
            if (d == 0)
                continue;
            const float a = ((t[1][1] - t[2][1]) * (u - t[2][0]) + (t[2][0] - t[1][0]) * (v - t[2][1])) / d;
            const float b = ((t[2][1] - t[0][1]) * (u - t[2][0]) + (t[0][0] - t[2][0]) * (v - t[2][1])) / d;
            const float c = 1 - a - b;
            if (a < 0 || b < 0 || c < 0)
                continue;
            const D3DXVECTOR3 point = p[0] * a + p[1] * b + p[2] * c;
            D3DXMATRIX rest;
            D3DXMatrixRotationX(&rest, -1.57f);
            Project(point, rest, x, y);
            found = true;
        }
        indexBuffer->Unlock();
        indexBuffer->Release();
        mesh->UnlockAttributeBuffer();
        mesh->UnlockVertexBuffer();
        mesh->Release();
        return found;
    }

    // The screen position of a quad's vertex (the quads stand upright: world = rotation about X by -1.57).
    void ProjectQuadVertex(const CQuad *quad, int i, float &x, float &y)
    {
        D3DXMATRIX upright;
        D3DXMatrixRotationX(&upright, -1.57f);
        const QuadVertex &v = quad->Vertex(i);
        Project(D3DXVECTOR3(v.x, v.y, v.z), upright, x, y);
    }
};

TEST_F(ScenePictureTest, SwitchingASpriteChangesOnlyItsPlaceOnTheConsoleScreen)
{
    EnterRestingPlay();
    // Sprites put out earlier glow on for a few compositions; let them settle first.
    for (int i = 0; i < 5; ++i)
        ComposeLcd();
    const auto before = Frame();
    const int slot = LcdSlot::MissMark2;
    game->SwitchOn(slot);
    ComposeLcd();
    const auto after = Frame();

    // The sprite's cell on the LCD, projected through the body's screen faces onto the view.
    const LcdCell &cell = kLcdLayout[slot].cells[0];
    ASSERT_EQ(kLcdLayout[slot].count, 1);
    float centreX = 0, centreY = 0, leftX = 0, topY = 0, rightX = 0, bottomY = 0;
    ASSERT_TRUE(ProjectLcdPoint(cell.x + cell.w / 2.0f, cell.y + cell.h / 2.0f, centreX, centreY));
    ASSERT_TRUE(ProjectLcdPoint(static_cast<float>(cell.x), static_cast<float>(cell.y), leftX, topY));
    ASSERT_TRUE(
        ProjectLcdPoint(static_cast<float>(cell.x + cell.w), static_cast<float>(cell.y + cell.h), rightX, bottomY));
    // The lit mark darkens the LCD around its middle.
    const int cx = static_cast<int>(centreX), cy = static_cast<int>(centreY);
    int darker = 0;
    for (int y = cy - 3; y <= cy + 3; ++y)
        for (int x = cx - 3; x <= cx + 3; ++x)
            darker += Brightness(At(after, x, y)) + 30 < Brightness(At(before, x, y));
    EXPECT_GT(darker, 10) << "around (" << cx << ", " << cy << ")";
    // Nothing changes more than a filter's reach away from the cell.
    int changedOutside = 0, changedInside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= leftX - 2 && x <= rightX + 2 && y >= topY - 2 && y <= bottomY + 2;
            const bool changed = before[y * kWidth + x] != after[y * kWidth + x];
            (inside ? changedInside : changedOutside) += changed;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, (rightX - leftX) * (bottomY - topY) / 4);
}

TEST_F(ScenePictureTest, FadeOverlayBlendsWhiteWithEachLevelsOpacity)
{
    ASSERT_EQ(game->gameState, Intro);
    std::unique_ptr<CFadeOverlay> overlay = std::move(scene->fade);
    const auto bare = Frame();
    scene->fade = std::move(overlay);
    for (int level : {0, 12, 25, 39}) {
        while (game->fade.Level() > level)
            game->fade.Uncover();
        while (game->fade.Level() < level)
            game->fade.Cover();
        const auto faded = Frame();
        const int alpha = CFadeOverlay::kAlphas[level];
        for (auto [x, y] : {std::pair{400, 100}, std::pair{100, 500}, std::pair{5, 5}, std::pair{640, 450}}) {
            const Rgb b = At(bare, x, y);
            auto mix = [&](int c) {
                return static_cast<int>(std::lround(255.0 * alpha / 255 + c * (255.0 - alpha) / 255));
            };
            EXPECT_TRUE(Near(At(faded, x, y), {mix(b.r), mix(b.g), mix(b.b)}, 2))
                << "level " << level << " at " << x << ", " << y;
        }
    }
}

TEST_F(ScenePictureTest, ShadowDarkensThePictureOnlyWithDetailOne)
{
    EnterRestingPlay();
    Tick(); // places the shadow for the resting console
    EnterRestingPlay();
    game->detail = 0;
    const auto withoutShadow = Frame();
    IDirect3DTexture8 *shadow = scene->shadowTexture;
    game->detail = 1;
    scene->shadowTexture = nullptr; // an untextured shadow multiplies by white: no change at all
    EXPECT_EQ(Frame(), withoutShadow);
    scene->shadowTexture = shadow;
    const auto withShadow = Frame();
    int darker = 0, lighter = 0;
    for (size_t i = 0; i < withShadow.size(); ++i) {
        const Rgb a = At(withShadow, static_cast<int>(i % kWidth), static_cast<int>(i / kWidth));
        const Rgb b = At(withoutShadow, static_cast<int>(i % kWidth), static_cast<int>(i / kWidth));
        lighter += a.r > b.r + 1 || a.g > b.g + 1 || a.b > b.b + 1;
        darker += Brightness(a) + 6 < Brightness(b);
    }
    EXPECT_EQ(lighter, 0) << "a multiplying shadow never brightens";
    EXPECT_GT(darker, 2000);
}

// The shadow turns with the console's wobble; the first pass of a new game and scene must turn it by none, not
// squeeze it to nothing.
TEST_F(ScenePictureTest, TheFirstPassOfANewGameShowsTheShadow)
{
    std::vector<DWORD> firstPass[2];
    for (int32_t detail : {0, 1}) {
        scene->DropDeviceObjects();
        scene.reset();
        game = std::make_unique<CGame>(nullptr);
        scene = std::make_unique<CGameScene>(*game, device);
        scene->PrepareDeviceObjects(device);
        EnterRestingPlay();
        Tick(); // places the shadow for the resting console
        EnterRestingPlay();
        game->detail = detail;
        DrawGameFrame(device, *game, *scene);
        firstPass[detail] = Picture();
    }
    int darker = 0;
    for (size_t i = 0; i < firstPass[0].size(); ++i) {
        const int x = static_cast<int>(i % kWidth), y = static_cast<int>(i / kWidth);
        darker += Brightness(At(firstPass[1], x, y)) + 6 < Brightness(At(firstPass[0], x, y));
    }
    EXPECT_GT(darker, 2000);
}

TEST_F(ScenePictureTest, NameEntryAddsTheTextScreenOntoThePicture)
{
    EnterRestingPlay();
    game->gameState = GameOver;
    const auto plain = Frame();
    game->gameState = NameEntry;
    const auto added = Frame();
    float left = 0, bottom = 0, right = 0, top = 0;
    ProjectQuadVertex(scene->screenQuad.get(), 0, left, bottom);
    ProjectQuadVertex(scene->screenQuad.get(), 3, right, top);
    // The text screen lies behind the console, so only its strip below the console shows; it is white paper,
    // and white added to anything saturates.
    int strip = 0, white = 0, changedOutside = 0, darkened = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb a = At(added, x, y), p = At(plain, x, y);
            darkened += a.r + 1 < p.r || a.g + 1 < p.g || a.b + 1 < p.b;
            const bool out = x < left - 1 || x > right + 1 || y < top - 1 || y > bottom + 1;
            if (out)
                changedOutside += added[y * kWidth + x] != plain[y * kWidth + x];
            if (x > left + 1 && x < right - 1 && y > bottom - 30 && y < bottom - 1) {
                ++strip;
                white += a.r == 255 && a.g == 255 && a.b == 255;
            }
        }
    EXPECT_EQ(darkened, 0) << "source colour times itself plus what is there only adds";
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(white, strip * 9 / 10);
}

TEST_F(ScenePictureTest, ResetDuringAFadeRestartsItOpaqueAndKeepsEverythingElse)
{
    ASSERT_EQ(game->gameState, Intro);
    while (game->fade.Level() > 10)
        game->fade.Uncover();
    const auto beforeReset = Frame();

    scene->DropDeviceObjects();
    dynamic_cast<CDeviceBase &>(*device).SimulateDeviceLoss();
    ASSERT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    D3DPRESENT_PARAMETERS p = params;
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    scene->PrepareDeviceObjects(device);
    game->DeviceWasReset();
    scene->PrepareFrameStates(device, kWidth, kHeight);

    ASSERT_NE(scene->fade, nullptr);
    EXPECT_EQ(game->fade.Level(), 39);
    const auto opaque = Frame();
    EXPECT_TRUE(std::all_of(opaque.begin(), opaque.end(), [](DWORD v) { return (v & 0xffffff) == 0xffffff; }));
    while (game->fade.Level() > 10)
        game->fade.Uncover();
    const auto afterReset = Frame();
    int different = 0;
    for (size_t i = 0; i < afterReset.size(); ++i)
        different += afterReset[i] != beforeReset[i];
    EXPECT_EQ(different, 0) << "textures, quads and the picture survive the reset";
}

TEST_F(ScenePictureTest, IntroDrawsNoConsole)
{
    ASSERT_EQ(game->gameState, Intro);
    const auto intro = Frame();
    // Without any console mesh the intro's picture is the same.
    std::unique_ptr<CFileMesh> empty[MeshCount];
    for (std::unique_ptr<CFileMesh> &mesh : empty)
        mesh = std::make_unique<CFileMesh>("empty");
    SwapMeshes(empty);
    EXPECT_EQ(Frame(), intro);
    SwapMeshes(empty);
    // While in play the meshes are what covers the middle of the view.
    EnterRestingPlay();
    const auto play = Frame();
    SwapMeshes(empty);
    EXPECT_NE(Frame(), play);
    SwapMeshes(empty);
}

} // namespace

// The console's buttons under a pointer, over a table of views: at rest, tilted, turned part way and round,
// zoomed near and far, wobbling at EXTREME, and in windows wider and taller than the picture. Each button's
// middle, as the view puts it on the screen, finds that button; points just beyond its outline find none.
#include "shell/button_under_pointer.h"

#include "assets/file_mesh.h"
#include "platform/d3d8/fvf_layout.h"
#include "platform/dinput8/dinput8_keys.h"
#include "shell/pointer_keys.h"
#include "support/game_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

const ConsoleMesh kMeshOfButton[CGame::ButtonCount] = {MeshLowerLeft, MeshLowerRight, MeshUpperLeft, MeshUpperRight,
                                                       MeshGameA,     MeshGameB,      MeshTime};

struct View {
    const char *name;
    float tiltUpDown, tiltLeftRight, turnAngle, viewDistance;
    int32_t turnVariant;
    bool extreme; // the wobble of a given tick
    int clientWidth, clientHeight;
    bool buttonsFace; // false where the console shows its back
};

// The back buffer is 800 x 580 throughout; the window around it differs.
const View kViews[] = {
    {"rest", 0, 0, 0, 7, 0, false, 800, 580, true},
    {"tilted up and left", 0.21f, 0.21f, 0, 7, 0, false, 800, 580, true},
    {"tilted down and right", -0.21f, -0.21f, 0, 7, 0, false, 800, 580, true},
    {"turned part way about Y", 0, 0, 0.6f, 7, 0, false, 800, 580, true},
    {"turned part way about X", 0, 0, 0.5f, 7, 3, false, 800, 580, true},
    {"turned round", 0, 0, 3.14f, 7, 0, false, 800, 580, false},
    {"turned round about X", 0, 0, 3.14f, 7, 2, false, 800, 580, false},
    {"zoomed near", 0, 0, 0, 4, 0, false, 800, 580, true},
    {"zoomed far", 0, 0, 0, 15, 0, false, 800, 580, true},
    {"EXTREME wobble", 0, 0, 0, 7, 0, true, 800, 580, true},
    {"window wider than the picture", 0.1f, 0, 0, 7, 0, false, 1400, 580, true},
    {"window taller than the picture", 0, -0.1f, 0, 7, 0, false, 400, 900, true},
    {"a phone's width upright", 0, 0, 0, 7, 0, false, 412, 309, true},
    {"a phone upright, nearer", 0, 0, 0, 4, 0, false, 412, 309, true},
};

// A model point as the view puts it in the client area.
D3DXVECTOR3 OnScreen(const D3DXVECTOR3 &p, const D3DXMATRIX &all, const D3DVIEWPORT8 &picture)
{
    const float x = p.x * all._11 + p.y * all._21 + p.z * all._31 + all._41;
    const float y = p.x * all._12 + p.y * all._22 + p.z * all._32 + all._42;
    const float w = p.x * all._14 + p.y * all._24 + p.z * all._34 + all._44;
    return D3DXVECTOR3(picture.X + (x / w + 1) * picture.Width / 2, picture.Y + (1 - y / w) * picture.Height / 2, 0);
}

struct Outline {
    D3DXVECTOR3 middle;
    float left, top, right, bottom;
};

// The button's middle (its vertices' middle) and the rectangle around all its vertices, on the screen.
Outline OutlineOf(CFileMesh *mesh, const D3DXMATRIX &all, const D3DVIEWPORT8 &picture)
{
    ID3DXMesh *shape = mesh->GetSysMemMesh();
    const FvfLayout layout = DescribeFvf(shape->GetFVF());
    BYTE *bytes = nullptr;
    EXPECT_EQ(shape->LockVertexBuffer(D3DLOCK_READONLY, &bytes), D3D_OK);
    D3DXVECTOR3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    Outline outline = {{}, 1e9f, 1e9f, -1e9f, -1e9f};
    for (DWORD v = 0; v < shape->GetNumVertices(); ++v) {
        D3DXVECTOR3 p;
        std::memcpy(&p, bytes + v * layout.size + layout.position, sizeof(p));
        low = D3DXVECTOR3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = D3DXVECTOR3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        const D3DXVECTOR3 s = OnScreen(p, all, picture);
        outline.left = std::min(outline.left, s.x);
        outline.right = std::max(outline.right, s.x);
        outline.top = std::min(outline.top, s.y);
        outline.bottom = std::max(outline.bottom, s.y);
    }
    shape->UnlockVertexBuffer();
    outline.middle = OnScreen((low + high) * 0.5f, all, picture);
    return outline;
}

class ButtonUnderPointer : public testsupport::GameSession {
protected:
    // The view as a drawn frame leaves it, with the projection the scene's camera takes for the back buffer.
    void Show(const View &view)
    {
        EnterClock();
        game->pose.tiltUpDown = view.tiltUpDown;
        game->pose.tiltLeftRight = view.tiltLeftRight;
        game->pose.turnAngle = view.turnAngle;
        game->pose.viewDistance = view.viewDistance;
        game->pose.turnVariant = view.turnVariant;
        if (view.extreme) {
            game->pose.wobble[0] = 0.2f * std::sin(0.7f);
            game->pose.wobble[1] = 0.2f * std::cos(0.7f);
            game->pose.wobble[2] = 0.2f * std::sin(0.7f);
        }
        scene->PrepareFrameStates(device, 800, 580);
        scene->Draw(*game, device);
        picture = PictureInClient(800, 580, view.clientWidth, view.clientHeight);
    }
    D3DXMATRIX ButtonTransform(int button) const
    {
        D3DXMATRIX lift;
        D3DXMatrixTranslation(&lift, 0, game->pose.buttonDepth[button], 0);
        return lift * scene->consoleTurn * scene->consoleView * scene->Projection();
    }

    D3DVIEWPORT8 picture = {};
};

TEST_F(ButtonUnderPointer, EachButtonsMiddleFindsItAndPointsJustBeyondItFindNone)
{
    for (const View &view : kViews) {
        SCOPED_TRACE(view.name);
        Show(view);
        for (int button = 0; button < CGame::ButtonCount; ++button) {
            SCOPED_TRACE("button " + std::to_string(button));
            const Outline outline = OutlineOf(scene->meshes[kMeshOfButton[button]].get(), ButtonTransform(button),
                                              picture);
            // Zoomed near, the wolf buttons lie beyond the picture's edges, where nothing can be pressed.
            const bool seen = outline.middle.x >= picture.X && outline.middle.x < picture.X + picture.Width &&
                              outline.middle.y >= picture.Y && outline.middle.y < picture.Y + picture.Height;
            EXPECT_TRUE(seen || view.viewDistance < 7);
            EXPECT_EQ(ConsoleButtonAt(*game, *scene, picture, outline.middle.x, outline.middle.y),
                      view.buttonsFace && seen ? button : -1);
            const float gap = 2.0f;
            const D3DXVECTOR3 beyond[] = {{outline.left - gap, outline.middle.y, 0},
                                          {outline.right + gap, outline.middle.y, 0},
                                          {outline.middle.x, outline.top - gap, 0},
                                          {outline.middle.x, outline.bottom + gap, 0}};
            for (const D3DXVECTOR3 &point : beyond)
                EXPECT_EQ(ConsoleButtonAt(*game, *scene, picture, point.x, point.y), -1)
                    << "at " << point.x << ", " << point.y;
        }
    }
}

// A finger presses the button whose drawn middle is nearest, out to the reach, wherever the console lies; outside
// every button's reach, on the backdrop, it presses nothing, and with no reach it is the mouse's exact test.
TEST_F(ButtonUnderPointer, AFingerPressesTheNearestShownButtonWithinReach)
{
    const float reach = 22.0f;
    for (const View &view : kViews) {
        SCOPED_TRACE(view.name);
        Show(view);
        D3DXVECTOR3 middles[CGame::ButtonCount];
        bool shown[CGame::ButtonCount];
        for (int button = 0; button < CGame::ButtonCount; ++button) {
            middles[button] =
                OutlineOf(scene->meshes[kMeshOfButton[button]].get(), ButtonTransform(button), picture).middle;
            shown[button] = ConsoleButtonAt(*game, *scene, picture, middles[button].x, middles[button].y) == button;
        }
        for (int button = 0; button < CGame::ButtonCount; ++button) {
            SCOPED_TRACE("button " + std::to_string(button));
            if (!shown[button])
                continue;
            // Around the middle, short of halfway to the nearest other shown button, and within the reach.
            float apart = 1e9f;
            for (int other = 0; other < CGame::ButtonCount; ++other)
                if (other != button && shown[other])
                    apart = std::min(
                        apart, std::hypot(middles[other].x - middles[button].x, middles[other].y - middles[button].y));
            const float around = std::min(reach - 0.5f, apart * 0.45f);
            for (int step = 0; step < 8; ++step) {
                const float angle = static_cast<float>(step) * 0.785398f;
                const float x = middles[button].x + around * std::cos(angle);
                const float y = middles[button].y + around * std::sin(angle);
                EXPECT_EQ(ConsoleButtonNear(*game, *scene, picture, x, y, reach), button) << "at " << x << ", " << y;
            }
            // Past the middle of the way to a neighbour within the reach, the neighbour is meant.
            for (int other = 0; other < CGame::ButtonCount; ++other) {
                const D3DXVECTOR3 way = middles[other] - middles[button];
                if (other == button || !shown[other] || std::hypot(way.x, way.y) * 0.6f > reach)
                    continue;
                const D3DXVECTOR3 past = middles[button] + way * 0.6f;
                EXPECT_EQ(ConsoleButtonNear(*game, *scene, picture, past.x, past.y, reach), other);
            }
        }
        // The backdrop's corner is far from every button; a mouse (no reach) keeps the exact test.
        const float corner = static_cast<float>(picture.X) + 3.0f, top = static_cast<float>(picture.Y) + 3.0f;
        EXPECT_EQ(ConsoleButtonNear(*game, *scene, picture, corner, top, reach), -1);
        for (int button = 0; button < CGame::ButtonCount; ++button) {
            const float x = middles[button].x + reach * 0.5f, y = middles[button].y;
            EXPECT_EQ(ConsoleButtonNear(*game, *scene, picture, x, y, 0.0f),
                      ConsoleButtonAt(*game, *scene, picture, x, y));
        }
        if (!view.buttonsFace) {
            EXPECT_EQ(std::count(shown, shown + CGame::ButtonCount, true), 0);
        }
    }
}

TEST_F(ButtonUnderPointer, BarsAndAConsoleNotShownPressNothing)
{
    Show(kViews[0]);
    const Outline gameA = OutlineOf(scene->meshes[MeshGameA].get(), ButtonTransform(4), picture);
    ASSERT_EQ(ConsoleButtonAt(*game, *scene, picture, gameA.middle.x, gameA.middle.y), 4);
    // The bars beside a picture in a wider window.
    const D3DVIEWPORT8 wide = PictureInClient(800, 580, 1400, 580);
    EXPECT_EQ(ConsoleButtonAt(*game, *scene, wide, 10, 290), -1);
    EXPECT_EQ(ConsoleButtonAt(*game, *scene, wide, 1390, 290), -1);
    // The menu's pages and the intro show no console, so nothing under a pointer is a button.
    game->gameState = Menu;
    game->menu.menuStep = MenuTop;
    EXPECT_EQ(ConsoleButtonAt(*game, *scene, picture, gameA.middle.x, gameA.middle.y), -1);
    game->gameState = Intro;
    EXPECT_EQ(ConsoleButtonAt(*game, *scene, picture, gameA.middle.x, gameA.middle.y), -1);
}

TEST(PictureInClient, KeepsTheBackBuffersShapeCentredBetweenBars)
{
    struct Case {
        int clientWidth, clientHeight;
        DWORD x, y, width, height;
    } cases[] = {
        {800, 580, 0, 0, 800, 580},
        {1600, 580, 400, 0, 800, 580},
        {800, 1000, 0, 210, 800, 580},
        {400, 290, 0, 0, 400, 290},
    };
    for (const Case &c : cases) {
        const D3DVIEWPORT8 at = PictureInClient(800, 580, c.clientWidth, c.clientHeight);
        EXPECT_EQ(at.X, c.x);
        EXPECT_EQ(at.Y, c.y);
        EXPECT_EQ(at.Width, c.width);
        EXPECT_EQ(at.Height, c.height);
        EXPECT_EQ(at.MinZ, 0.0f);
        EXPECT_EQ(at.MaxZ, 1.0f);
    }
}

TEST(PointerKeys, HeldKeysLastUntilTheirPointerLetsGoAndPulsesOneTick)
{
    CPointerKeys pointers;
    pointers.Hold(CPointerKeys::Mouse, CPointerKeys::KeyOfButton(4));
    pointers.Hold(3, CPointerKeys::KeyOfButton(0));
    pointers.Hold(7, CPointerKeys::KeyOfButton(0));
    pointers.Pulse(DIK_ADD);
    INT levels[256] = {};
    pointers.AddTo(levels);
    EXPECT_EQ(levels[DIK_F1], 1);
    EXPECT_EQ(levels[DIK_LCONTROL], 1);
    EXPECT_EQ(levels[DIK_ADD], 1);

    // Two fingers on one button: it stays down until both have let go.
    pointers.Release(3);
    INT next[256] = {};
    pointers.AddTo(next);
    EXPECT_EQ(next[DIK_LCONTROL], 1);
    EXPECT_EQ(next[DIK_ADD], 0);
    pointers.Release(7);
    pointers.Release(CPointerKeys::Mouse);
    INT last[256] = {};
    pointers.AddTo(last);
    EXPECT_EQ(std::count(last, last + 256, 1), 0);

    const BYTE keys[] = {DIK_LCONTROL, DIK_RCONTROL, DIK_LSHIFT, DIK_RSHIFT, DIK_F1, DIK_F2, DIK_F3};
    for (int button = 0; button < CGame::ButtonCount; ++button)
        EXPECT_EQ(CPointerKeys::KeyOfButton(button), keys[button]);
    EXPECT_EQ(CPointerKeys::KeyOfButton(7), 0);
}

// A tap shorter than a tick is seen by the next tick, once; a key a tick saw is up as soon as it is let go.
TEST(PointerKeys, ATapLetGoBeforeAnyTickStillHoldsItsKeyForOneTick)
{
    CPointerKeys pointers;
    pointers.Hold(2, CPointerKeys::KeyOfButton(6));
    pointers.Release(2);
    INT first[256] = {}, second[256] = {};
    pointers.AddTo(first);
    pointers.AddTo(second);
    EXPECT_EQ(first[DIK_F3], 1);
    EXPECT_EQ(second[DIK_F3], 0);

    pointers.Hold(CPointerKeys::Mouse, CPointerKeys::KeyOfButton(4));
    INT seen[256] = {}, after[256] = {};
    pointers.AddTo(seen);
    pointers.Release(CPointerKeys::Mouse);
    pointers.AddTo(after);
    EXPECT_EQ(seen[DIK_F1], 1);
    EXPECT_EQ(after[DIK_F1], 0);

    // A window that lost the input drops an unseen tap too.
    pointers.Hold(1, CPointerKeys::KeyOfButton(0));
    pointers.ReleaseAll();
    INT lost[256] = {};
    pointers.AddTo(lost);
    EXPECT_EQ(std::count(lost, lost + 256, 1), 0);
}

} // namespace

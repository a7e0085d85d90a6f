// Test support: the game and its whole scene on the OpenGL device at the window's 800 x 580, drawn as the application
// draws a frame, with pixel reads and the projection of scene points onto the screen.
#pragma once

#include "display/frame_plan.h"
#include "display/game_scene.h"
#include "game/game.h"
#include "game/menu_stages.h"
#include "platform/clock/local_clock.h"
#include "platform/crt/crt_rand.h"
#include "support/game_session.h"
#include "support/gl_test_device.h"

#include <vector>

namespace testsupport {

// One hold of a scripted run: exactly these keys, for this many ticks.
struct KeyHold {
    std::vector<int> keys;
    int ticks;
};

class GLGameSession : public GLDeviceTest {
protected:
    static constexpr int kWidth = 800, kHeight = 580;

    void SetUp() override
    {
        LocalClockSetFixed(LocalTime(10, 0, 0));
        crt::srand(1);
        CreateDevice(kWidth, kHeight);
        ASSERT_NE(device, nullptr);
        game = std::make_unique<CGame>(nullptr);
        scene = std::make_unique<CGameScene>(*game, device);
        scene->PrepareDeviceObjects(device);
        scene->PrepareFrameStates(device, kWidth, kHeight);
    }
    void TearDown() override
    {
        if (scene)
            scene->DropDeviceObjects();
        scene.reset();
        game.reset();
        GLDeviceTest::TearDown();
        LocalClockUseSystem();
    }

    // One tick with exactly these keys held; true when the game asks to quit.
    bool Tick(const std::vector<int> &held = {})
    {
        INT levels[CGame::KeyCount] = {};
        for (int code : held)
            levels[code] = 1;
        game->SetKeys(levels);
        const bool quit = game->Step();
        scene->Update(*game, device);
        LocalClockAdvance(30);
        return quit;
    }

    // Plays the holds tick by tick, calling `afterTick(tick)` after each tick, counted from 0; a fatal failure in it
    // ends the run there.
    template <class Holds, class AfterTick>
    void PlayHolds(const Holds &holds, AfterTick afterTick)
    {
        int tick = 0;
        for (const KeyHold &hold : holds)
            for (int i = 0; i < hold.ticks; ++i, ++tick) {
                Tick(hold.keys);
                afterTick(tick);
                if (HasFatalFailure())
                    return;
            }
    }

    // The console at rest, as in a game: Play state, no tilt, turn or wobble, normal distance.
    void EnterRestingPlay()
    {
        game->gameState = Play;
        game->menu.menuStep = StartUncovering;
        game->pose.viewDistance = 7;
    }

    // Two passes, so the background texture the first one chooses is in place for the second.
    std::vector<DWORD> Frame()
    {
        DrawGameFrame(device, *game, *scene);
        DrawGameFrame(device, *game, *scene);
        return Picture();
    }

    std::vector<DWORD> Picture()
    {
        std::vector<DWORD> pixels(static_cast<size_t>(kWidth) * kHeight);
        IDirect3DSurface8 *back = nullptr;
        EXPECT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        D3DLOCKED_RECT locked{};
        if (back && SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
            for (int y = 0; y < kHeight; ++y)
                std::memcpy(&pixels[static_cast<size_t>(y) * kWidth],
                            static_cast<BYTE *>(locked.pBits) + y * locked.Pitch, kWidth * 4);
            back->UnlockRect();
        }
        SAFE_RELEASE(back);
        return pixels;
    }

    static size_t DifferingPixels(const std::vector<DWORD> &a, const std::vector<DWORD> &b)
    {
        size_t differing = 0;
        for (size_t p = 0; p < a.size() && p < b.size(); ++p)
            differing += a[p] != b[p];
        return differing;
    }

    static Rgb At(const std::vector<DWORD> &picture, int x, int y)
    {
        const DWORD v = picture[static_cast<size_t>(y) * kWidth + x];
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    }

    // Where a point of the scene lands on the screen with this world matrix and the view the last pass left.
    void Project(const D3DXVECTOR3 &p, const D3DXMATRIX &world, float &x, float &y) const
    {
        D3DMATRIX lastView;
        device->GetTransform(D3DTS_VIEW, &lastView);
        D3DXMATRIX view;
        static_cast<D3DMATRIX &>(view) = lastView;
        const D3DXMATRIX all = world * view * scene->Projection();
        const float v[4] = {p.x, p.y, p.z, 1};
        float out[4] = {};
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                out[j] += v[k] * all.m[k][j];
        x = (out[0] / out[3] + 1) * 0.5f * kWidth;
        y = (1 - out[1] / out[3]) * 0.5f * kHeight;
    }

    std::unique_ptr<CGame> game;
    std::unique_ptr<CGameScene> scene;
    CScratchFolder folder;
};

} // namespace testsupport

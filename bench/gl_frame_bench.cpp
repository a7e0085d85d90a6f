// Drawing speed on the OpenGL device: one frame of a running game (the render pass and Present) and one of the
// menu with its swaying plate beside a bare frame of the same size on the same kind of device (clear colour and
// depth, one textured quad over the whole window, Present), at the window's 800 x 580 and at 1920 x 1080; and
// start-up from Direct3D's creation until the first frame is shown. Besides the wall time, the CPU column is
// the whole process's, the software rasterizer's threads included: times 33.3 frames a second, it is the share
// of one core that drawing at the tick rate costs.
#include "display/quad.h"
#include "game/game.h"
#include "platform/d3d8/d3d8.h"
#include "platform/dinput8/dinput8.h"
#include "shell/frame_states.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr UINT kWidth = 800, kHeight = 580;

// The game reads and writes its settings and score files in the working folder: give it one of its own.
void EnterScratchFolder()
{
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/eggcatch-bench-XXXXXX";
        return std::filesystem::path(mkdtemp(pattern));
    }();
    std::filesystem::current_path(folder);
    // Without a display the device draws through SDL's offscreen driver (EGL); a set value is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

IDirect3DDevice8 *OpenDevice(IDirect3D8 *d3d, UINT width, UINT height)
{
    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    IDirect3DDevice8 *device = nullptr;
    return d3d && SUCCEEDED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device)) ? device : nullptr;
}

struct Scene {
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    CGame *game = nullptr;

    bool Open(UINT width = kWidth, UINT height = kHeight)
    {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        device = OpenDevice(d3d, width, height);
        if (!device)
            return false;
        game = new CGame(nullptr, device);
        game->PrepareDeviceObjects(device);
        PrepareFrameStates(device, width, height);
        return true;
    }
    void Frame()
    {
        DrawGameFrame(device, *game);
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    // One tick, with the given key held (none for -1).
    void Tick(int key = -1)
    {
        INT keys[CGame::KeyCount] = {};
        if (key >= 0)
            keys[key] = 1;
        game->SetKeys(keys);
        game->Step(device);
    }
    ~Scene()
    {
        if (game)
            game->DropDeviceObjects();
        delete game;
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
    }
};

// The least a frame of a textured picture costs on this device: what the game's frame is measured against.
struct BareScene {
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    IDirect3DTexture8 *texture = nullptr;
    CQuad *quad = nullptr;

    bool Open(UINT width, UINT height)
    {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        device = OpenDevice(d3d, width, height);
        if (!device || FAILED(device->CreateTexture(256, 256, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture)))
            return false;
        D3DLOCKED_RECT locked{};
        if (FAILED(texture->LockRect(0, &locked, nullptr, 0)))
            return false;
        for (UINT y = 0; y < 256; ++y)
            for (UINT x = 0; x < 256; ++x)
                reinterpret_cast<DWORD *>(static_cast<BYTE *>(locked.pBits) + y * locked.Pitch)[x] =
                    (x << 16) | (y << 8) | ((x ^ y) & 255);
        texture->UnlockRect(0);
        // Identity transforms: the quad's corners are the viewport's corners, at mid depth.
        quad = new CQuad(device);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            quad->SetCorner(i, corners[i][0], corners[i][1], 0.5f);
            quad->SetTexCoord(i, (corners[i][0] + 1) / 2, (1 - corners[i][1]) / 2);
        }
        quad->Upload();
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        device->SetTexture(0, texture);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        return true;
    }
    void Frame()
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
        if (SUCCEEDED(device->BeginScene())) {
            quad->Draw(device);
            device->EndScene();
        }
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    ~BareScene()
    {
        delete quad;
        SAFE_RELEASE(texture);
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
    }
};

// How every frame is timed: by the wall clock, as the software rasterizer works in threads of its own, with the
// whole process's CPU beside it.
void FrameCost(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0)->Repetitions(3);
}

void AtBothSizes(benchmark::internal::Benchmark *benchmark)
{
    FrameCost(benchmark->Args({kWidth, kHeight})->Args({1920, 1080}));
}

void BM_BareFrame(benchmark::State &state)
{
    EnterScratchFolder();
    BareScene scene;
    if (!scene.Open(static_cast<UINT>(state.range(0)), static_cast<UINT>(state.range(1)))) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    scene.Frame();
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(BM_BareFrame)->Apply(AtBothSizes);

// Frames of a game brought to some state, each after a tick that is not counted.
void TimeFramesAfterTicks(benchmark::State &state, void (*reach)(Scene &scene))
{
    EnterScratchFolder();
    Scene scene;
    if (!scene.Open(static_cast<UINT>(state.range(0)), static_cast<UINT>(state.range(1)))) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    reach(scene);
    scene.Frame();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Tick();
        state.ResumeTiming();
        scene.Frame();
    }
}

// A game of Game A under way: the console, its shadow and the LCD picture changing every tick.
void BM_RunningGameFrame(benchmark::State &state)
{
    TimeFramesAfterTicks(state, [](Scene &scene) {
        scene.game->gameState = Clock;
        scene.game->menuStep = 2;
        scene.game->NewGame(GameA);
        for (int i = 0; i < 200; ++i)
            scene.Tick();
    });
}
BENCHMARK(BM_RunningGameFrame)->Apply(AtBothSizes);

// The menu changes every tick: the plate sways by a fraction of a pixel, so every frame is drawn.
void BM_MenuFrame(benchmark::State &state)
{
    TimeFramesAfterTicks(state, [](Scene &scene) {
        scene.Tick(DIK_RETURN);
        for (int i = 0; i < 120; ++i)
            scene.Tick();
    });
}
BENCHMARK(BM_MenuFrame)->Args({kWidth, kHeight})->Apply(FrameCost);

// Timed by hand: the tear-down of each start is not part of it.
void BM_StartUpToFirstFrame(benchmark::State &state)
{
    EnterScratchFolder();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Scene scene;
        if (!scene.Open()) {
            state.SkipWithError("no OpenGL device");
            return;
        }
        scene.Frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(3);

} // namespace

// Drawing speed on the OpenGL device at the window's 800 x 580: one frame of a running game (the render pass and
// Present), and start-up from Direct3D's creation until the first frame is shown.
#include "game/game.h"
#include "platform/d3d8/d3d8.h"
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

struct Scene {
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    CGame *game = nullptr;

    bool Open()
    {
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        if (!d3d)
            return false;
        D3DPRESENT_PARAMETERS params = {};
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.BackBufferWidth = kWidth;
        params.BackBufferHeight = kHeight;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        params.EnableAutoDepthStencil = TRUE;
        params.AutoDepthStencilFormat = D3DFMT_D16;
        if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device)))
            return false;
        game = new CGame(nullptr, device);
        game->PrepareDeviceObjects(device);
        PrepareFrameStates(device, kWidth, kHeight);
        return true;
    }
    void Frame()
    {
        DrawGameFrame(device, *game);
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    void Tick()
    {
        INT keys[CGame::KeyCount] = {};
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

void BM_RunningGameFrame(benchmark::State &state)
{
    EnterScratchFolder();
    Scene scene;
    if (!scene.Open()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    // A game of Game A under way: the console, its shadow and the LCD picture changing every tick.
    scene.game->gameState = Clock;
    scene.game->menuStep = 2;
    scene.game->NewGame(GameA);
    for (int i = 0; i < 200; ++i)
        scene.Tick();
    scene.Frame();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Tick();
        state.ResumeTiming();
        scene.Frame();
    }
}
// Wall time: the software rasterizer works in threads of its own.
BENCHMARK(BM_RunningGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);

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

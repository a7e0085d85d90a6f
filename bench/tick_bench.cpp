// One game tick (SetKeys and Step, with the LCD composition) of a running game on the null device.
#include "display/game_scene.h"
#include "game/game.h"
#include "game/lcd_panel.h"
#include "platform/clock/local_clock.h"
#include "platform/crt/crt_rand.h"
#include "platform/d3d8/null/null_device.h"
#include "platform/dinput8/dinput8_keys.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_GameTick(benchmark::State &state)
{
    // The game's files go to a folder of their own.
    const std::filesystem::path previous = std::filesystem::current_path();
    char pattern[] = "/tmp/eggcatch-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    std::filesystem::current_path(folder);
    struct tm start = {};
    start.tm_year = 126;
    start.tm_mday = 1;
    start.tm_hour = 10;
    start.tm_isdst = -1;
    LocalClockSetFixed(start);
    crt::srand(1);

    IDirect3D8 *d3d = Direct3DCreate8Null();
    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    IDirect3DDevice8 *device = nullptr;
    d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device);
    {
        CGame game(nullptr);
        CGameScene scene(game, device);
        scene.PrepareDeviceObjects(device);
        game.gameState = Clock;

        // The wolf goes round the four positions, a key press every 40 ticks.
        const int wolfKeys[4] = {DIK_LSHIFT, DIK_RSHIFT, DIK_RCONTROL, DIK_LCONTROL};
        INT levels[CGame::KeyCount] = {};
        long tick = 0;
        for (auto _ : state) {
            if (game.gameState != Play)
                game.NewGame(GameA);
            levels[wolfKeys[(tick / 40) % 4]] = (tick % 40) < 5;
            game.SetKeys(levels);
            benchmark::DoNotOptimize(game.Step());
            scene.Update(game, device);
            levels[wolfKeys[(tick / 40) % 4]] = 0;
            LocalClockAdvance(30);
            ++tick;
        }
    }
    SAFE_RELEASE(device);
    SAFE_RELEASE(d3d);
    LocalClockUseSystem();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_GameTick)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

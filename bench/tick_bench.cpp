// One game tick (SetKeys and Step, with the LCD composition) of a running game on the null device.
#include "bench/play_to_clock.h"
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
#include <memory>
#include <unistd.h>

namespace {

// A game and its scene on the null device, the game's files in a folder of their own, on a fixed clock and seed.
class CNullGame {
public:
    CNullGame() : previous(std::filesystem::current_path())
    {
        char pattern[] = "/tmp/eggcatch-bench-XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::current_path(folder);
        struct tm start = {};
        start.tm_year = 126;
        start.tm_mday = 1;
        start.tm_hour = 10;
        start.tm_isdst = -1;
        LocalClockSetFixed(start);
        crt::srand(1);
        d3d = Direct3DCreate8Null();
        D3DPRESENT_PARAMETERS params = {};
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device);
        game = std::make_unique<CGame>(nullptr);
        scene = std::make_unique<CGameScene>(*game, device);
        scene->PrepareDeviceObjects(device);
    }
    ~CNullGame()
    {
        scene.reset();
        game.reset();
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
        LocalClockUseSystem();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    CNullGame(const CNullGame &) = delete;
    CNullGame &operator=(const CNullGame &) = delete;

    // One tick with these key levels: the rules' step and the scene's update, as the game makes it.
    bool Tick(const INT *levels)
    {
        game->SetKeys(levels);
        const bool quit = game->Step();
        scene->Update(*game, device);
        LocalClockAdvance(30);
        return quit;
    }

    std::unique_ptr<CGame> game;
    std::unique_ptr<CGameScene> scene;

private:
    std::filesystem::path previous, folder;
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
};

void BM_GameTick(benchmark::State &state)
{
    CNullGame null;
    INT levels[CGame::KeyCount] = {};
    const bool atClock = PlayToClock(*null.game, [&](int key) {
        if (key >= 0)
            levels[key] = 1;
        null.Tick(levels);
        if (key >= 0)
            levels[key] = 0;
    });
    if (!atClock) {
        state.SkipWithError("the game did not reach its clock by its keys");
        return;
    }
    // The wolf goes round the four positions, a key press every 40 ticks; F1 starts the next game after one ends.
    const int wolfKeys[4] = {DIK_LSHIFT, DIK_RSHIFT, DIK_RCONTROL, DIK_LCONTROL};
    long tick = 0;
    for (auto _ : state) {
        levels[DIK_F1] = null.game->gameState != Play;
        levels[wolfKeys[(tick / 40) % 4]] = (tick % 40) < 5;
        benchmark::DoNotOptimize(null.Tick(levels));
        levels[wolfKeys[(tick / 40) % 4]] = 0;
        ++tick;
    }
}

BENCHMARK(BM_GameTick)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The picture key the application takes after every tick, in the menu: what a tick costs there beyond the
// rules, whether or not it draws.
void BM_MenuPictureKey(benchmark::State &state)
{
    CNullGame null;
    INT levels[CGame::KeyCount] = {};
    levels[DIK_RETURN] = 1;
    null.Tick(levels);
    levels[DIK_RETURN] = 0;
    for (int i = 0; i < 120; ++i)
        null.Tick(levels);
    for (auto _ : state)
        benchmark::DoNotOptimize(null.scene->SplitPictureKey(*null.game));
}

BENCHMARK(BM_MenuPictureKey)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace

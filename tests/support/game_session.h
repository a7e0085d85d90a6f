// Test support: a CGame on the null device in a fresh working folder, with a fixed local clock that moves 30 ms
// per tick and a fixed random seed, driven tick by tick with named keys held.
#pragma once

#include "display/game_scene.h"
#include "game/game.h"
#include "game/lcd_panel.h"
#include "game/menu_stages.h"
#include "platform/clock/local_clock.h"
#include "platform/crt/crt_rand.h"
#include "platform/d3d8/null/null_device.h"
#include "support/scratch_folder.h"
#include "support/tick_sound_set.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>

namespace testsupport {

inline struct tm LocalTime(int hour, int minute, int second)
{
    struct tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 15;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return t;
}

class GameSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Far from the default alarm time 0:00, so nothing rings unless a test asks for it.
        LocalClockSetFixed(LocalTime(10, 0, 0));
        crt::srand(1);
        d3d = Direct3DCreate8Null();
        D3DPRESENT_PARAMETERS params = {};
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.BackBufferWidth = 800;
        params.BackBufferHeight = 580;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &params, &device), D3D_OK);
        NewGameObject();
    }
    void TearDown() override
    {
        scene.reset();
        game.reset();
        tickSounds.reset();
        SAFE_RELEASE(device);
        SAFE_RELEASE(d3d);
        LocalClockUseSystem();
    }

    // From now on the game object plays the real sounds, one tick of them mixed at the end of every tick.
    void HearSounds()
    {
        scene.reset();
        game.reset();
        tickSounds = std::make_unique<CTickSoundSet>();
        NewGameObject();
    }

    // Destroys the game object (which saves x04.dat) and makes a new one from the files in the folder.
    void NewGameObject()
    {
        scene.reset();
        game.reset();
        game = std::make_unique<CGame>(tickSounds ? tickSounds->Set() : nullptr);
        scene = std::make_unique<CGameScene>(*game, device);
        scene->PrepareDeviceObjects(device);
    }

    // One tick with exactly these keys held; true when the game asks to quit.
    bool Tick(std::initializer_list<int> held = {})
    {
        INT levels[CGame::KeyCount] = {};
        for (int code : held)
            levels[code] = 1;
        game->SetKeys(levels);
        const bool quit = game->Step();
        scene->Update(*game, device);
        if (tickSounds)
            tickSounds->EndTick();
        LocalClockAdvance(30);
        return quit;
    }
    void Ticks(int count, std::initializer_list<int> held = {})
    {
        for (int i = 0; i < count; ++i)
            Tick(held);
    }

    bool Lit(int slot) const { return game->IsLit(slot); }
    // Drawn lit in the last composition: the clock's composition puts out the hare it does not need only after
    // the sprites are drawn.
    bool Shown(int slot) const { return game->lcd->pictureFigures[slot].lit; }
    bool EggLit(int chute, int step) const { return Lit(LcdEggSlot(chute, step)); }
    void LightEgg(int chute, int step) { game->SwitchOn(LcdEggSlot(chute, step)); }

    // The console showing the clock, as after the menu's start line.
    void EnterClock()
    {
        game->gameState = Clock;
        game->menu.menuStep = StartUncovering;
    }
    // A game of the kind at the current level, as F1 or F2 start it from the clock.
    void EnterPlay(GameKind kind)
    {
        EnterClock();
        game->eggGame.NewGame(*game, kind);
    }

    std::string ReadFile(const char *name) const
    {
        std::string text;
        if (FILE *file = fopen(name, "rb")) {
            char buffer[256];
            size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
                text.append(buffer, n);
            fclose(file);
        }
        return text;
    }
    void WriteFile(const char *name, const std::string &text) const
    {
        FILE *file = fopen(name, "wb");
        ASSERT_NE(file, nullptr);
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }

    CScratchFolder folder;
    IDirect3D8 *d3d = nullptr;
    IDirect3DDevice8 *device = nullptr;
    std::unique_ptr<CGame> game;
    std::unique_ptr<CGameScene> scene;
    std::unique_ptr<CTickSoundSet> tickSounds;
};

} // namespace testsupport

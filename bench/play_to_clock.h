// A new game object brought to its clock as a player brings it there: the intro skipped, the menu's start line
// chosen and its veil waited out. `tick(key)` runs one tick with that key held, or none for -1.
#pragma once

#include "game/game.h"
#include "game/menu_stages.h"
#include "platform/dinput8/dinput8_keys.h"

// False when the clock is not reached within the ticks a player's way there takes, with room to spare.
template <typename Tick>
bool PlayToClock(const CGame &game, Tick tick)
{
    constexpr int kEnoughTicks = 2000;
    int ticks = 0;
    const auto tickUntil = [&](auto reached) {
        while (!reached() && ticks++ < kEnoughTicks)
            tick(-1);
        return reached();
    };
    tick(DIK_RETURN);
    if (!tickUntil([&] { return game.gameState == Menu && game.menu.menuStep == MenuTop; }))
        return false;
    // The cursor stands on the start line.
    tick(DIK_RETURN);
    return tickUntil([&] { return game.gameState == Clock; });
}

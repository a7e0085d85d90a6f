// Test support: a player's tour of the whole game by its keys alone: the intro (seen up to the plate, then
// skipped), every page of the menu, the level and detail settings, the clock with the alarm time and the alarm
// setting, a game played to a high score, the name typed, and the quit with its end pictures.
#pragma once

#include "display/fade_overlay.h"
#include "game/game.h"
#include "game/lcd_layout.h"
#include "game/lcd_panel.h"
#include "platform/dinput8/dinput8_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using HeldKeys = std::vector<int>;

// One leg: its keys are held for one tick, then `during` is held (nothing, unless given) tick by tick until
// `until` holds. A leg that takes more than `maxTicks` ticks fails the tour.
struct TourLeg {
    const char *what;
    HeldKeys keys;
    std::function<bool(const CGame &)> until;
    std::function<HeldKeys(const CGame &)> during = nullptr;
    int maxTicks = 2000;
};

// The wolf key of the chute whose egg has rolled farthest: the autopilot that catches eggs.
inline HeldKeys CatchingKeys(const CGame &game)
{
    static const int kWolfKeys[kLcdChutes] = {DIK_LSHIFT, DIK_RSHIFT, DIK_RCONTROL, DIK_LCONTROL};
    int best = -1, bestStep = -1;
    for (int chute = 0; chute < kLcdChutes; ++chute)
        for (int step = 0; step < kLcdChuteSteps; ++step)
            if (game.IsLit(LcdEggSlot(chute, step)) && step > bestStep) {
                best = chute;
                bestStep = step;
            }
    return best < 0 ? HeldKeys{} : HeldKeys{kWolfKeys[best]};
}

inline bool InMenuAt(const CGame &game, int32_t step) { return game.gameState == Menu && game.menu.menuStep == step; }

inline std::vector<TourLeg> GameTour()
{
    const auto cursorAt = [](int32_t line) { return [line](const CGame &g) { return g.menu.menuCursor == line; }; };
    const auto menuAt = [](int32_t step) { return [step](const CGame &g) { return InMenuAt(g, step); }; };
    // The menu's top level taking keys again: a page's closing key holds the menu's latch until a tick sees the
    // keys up there.
    const auto menuTop = [](const CGame &g) { return InMenuAt(g, 0) && !g.menu.menuLatch; };
    const auto stateIs = [](int32_t state) { return [state](const CGame &g) { return g.gameState == state; }; };
    const auto afterTicks = [](int ticks) {
        return [ticks, seen = 0](const CGame &) mutable { return ++seen >= ticks; };
    };
    const auto typed = [](const char *name) {
        return [name](const CGame &g) { return std::string(g.nameEntry.playerName) == name; };
    };
    return {
        {"the intro up to the plate", {}, [](const CGame &g) { return g.intro.introStep == IntroPresents; }},
        {"the intro skipped", {DIK_SPACE}, menuTop},
        {"down to the help line", {DIK_DOWN}, cursorAt(1)},
        {"", {DIK_DOWN}, cursorAt(2)},
        {"", {DIK_DOWN}, cursorAt(3)},
        {"", {DIK_DOWN}, cursorAt(4)},
        {"", {DIK_DOWN}, cursorAt(5)},
        {"the help", {DIK_RETURN}, menuAt(52)},
        {"the help read", {}, afterTicks(30)},
        {"the help closed", {DIK_SPACE}, menuTop},
        {"to the credits line", {DIK_UP}, cursorAt(4)},
        {"the credits", {DIK_RETURN}, menuAt(102)},
        {"the first credits read", {}, afterTicks(30)},
        {"the credits closed", {DIK_SPACE}, menuTop},
        {"to the high-score line", {DIK_UP}, cursorAt(3)},
        {"the high scores", {DIK_RETURN}, menuAt(202)},
        {"the high scores closed", {DIK_SPACE}, menuTop},
        {"to the detail line", {DIK_UP}, cursorAt(2)},
        {"detail low", {DIK_LEFT}, [](const CGame &g) { return g.detail == 0; }},
        {"detail high", {DIK_RIGHT}, [](const CGame &g) { return g.detail == 1; }},
        {"to the level line", {DIK_UP}, cursorAt(1)},
        {"level hard", {DIK_RIGHT}, [](const CGame &g) { return g.level == LevelHard; }},
        {"level original", {DIK_LEFT}, [](const CGame &g) { return g.level == LevelOriginal; }},
        {"to the start line", {DIK_UP}, cursorAt(0)},
        {"the clock", {DIK_RETURN}, stateIs(Clock)},
        {"the clock at rest", {}, afterTicks(120)},
        {"the alarm time held", {}, afterTicks(20), [](const CGame &) { return HeldKeys{DIK_F3}; }},
        {"the alarm setting", {DIK_F4}, stateIs(AlarmSet)},
        {"a minute later", {DIK_K}, afterTicks(10)},
        {"back to the clock", {DIK_F3}, stateIs(Clock)},
        {"game A caught to a score",
         {DIK_F1},
         [](const CGame &g) { return g.gameState == Play && g.eggGame.score >= 3; },
         CatchingKeys},
        {"game A lost", {}, stateIs(NameEntry)},
        {"the name entry at rest", {}, afterTicks(10)},
        {"a name typed", {DIK_B}, typed("B")},
        {"", {DIK_R}, typed("BR")},
        {"", {DIK_I}, typed("BRI")},
        {"one letter taken back", {DIK_BACK}, typed("BR")},
        {"the name read", {}, afterTicks(10)},
        {"the name confirmed", {DIK_RETURN}, stateIs(GameOver)},
        {"the menu", {DIK_ESCAPE}, menuTop},
        {"the quit", {DIK_ESCAPE}, menuAt(-8)},
        {"the quit's last picture", {}, menuAt(-4)},
    };
}

// Takes the tour: `tick` runs one tick with the keys held and returns true when the game asks to quit, which
// ends the tour; `leg` hears the name of each leg as it starts.
inline void TakeTour(const CGame &game, const std::function<bool(const HeldKeys &)> &tick,
                     const std::function<void(const char *)> &leg = {})
{
    for (const TourLeg &step : GameTour()) {
        if (leg)
            leg(step.what);
        if (tick(step.keys))
            return;
        int ticks = 1;
        do {
            if (tick(step.during ? step.during(game) : HeldKeys{}))
                return;
        } while (!step.until(game) && ++ticks <= step.maxTicks);
        ASSERT_TRUE(step.until(game)) << "the tour's leg \"" << step.what << "\" did not finish in " << step.maxTicks
                                      << " ticks (state " << game.gameState << ", menu step " << game.menu.menuStep
                                      << ", cursor " << game.menu.menuCursor << ", latch " << game.menu.menuLatch
                                      << ")";
    }
    // From the last picture the quit goes on by itself.
    for (int ticks = 0; ticks < 2000; ++ticks)
        if (tick({}))
            return;
    ADD_FAILURE() << "the game did not end after its quit";
}

} // namespace testsupport

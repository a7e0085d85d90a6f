// The menu, as a sub-machine of the game: its top level, the picture sequences reached from it (start, help,
// credits, high scores, return from a game, quit) walked through the stage table of game/menu_stages.cpp, its
// page on the text screen and the plate's sway behind it.
#pragma once

#include "game/menu_stages.h"

#include <cstdint>

class CGame;

// The menu page's lines, top to bottom.
enum MenuLine : int32_t { StartLine, LevelLine, DetailLine, ScoresLine, CreditsLine, HelpLine, MenuLineCount };

class CMenu {
public:
    // Into the menu from a game, the clock or the alarm setting.
    void Enter(CGame &game);
    // Esc at the top level: the quit sequence begins.
    void BeginQuit()
    {
        menuLatch = 1;
        menuStep = QuitCovering;
    }
    // One tick of the Menu state: the top level's keys, or the present stage's row played.
    void Run(CGame &game);
    // Sets the menu step and does what its stage does as it begins: the plate's picture and place, the text
    // page and the screen's place.
    void EnterStep(CGame &game, int32_t step);
    // The six menu lines, the cursor's highlighted, with the level's and detail's pictures: game/menu_page.cpp.
    void DrawPage(CGame &game) const;
    // The Game A and B tables of the current level: game/high_score_page.cpp.
    static void DrawHighScorePage(CGame &game);
    // The plate's sway, growing or dying down: game/plate_pictures.cpp.
    void PlateWobbleUp(CGame &game);
    void PlateWobbleDown(CGame &game);

    int32_t menuStep = MenuTop;
    // The line under the cursor (MenuLine).
    int32_t menuCursor = StartLine;
    // A menu key has acted and not all menu keys were released since.
    uint8_t menuLatch = 0;
    float plateWobble = 0;

private:
    // The top level: the cursor, the level and detail values, the line opened.
    void RunTopLevel(CGame &game);
    void ChangeValue(CGame &game, int32_t &value, int32_t changed);
    // The veil's step towards the stage's arrival once its wait allows, or the arrival: the next stage with its
    // counter.
    void MoveOn(CGame &game, const MenuStage &stage, bool freshSkip);
    void Arrive(CGame &game, const MenuStage &stage);
    // The stage's skip: its target step and counter, and the latch set when asked.
    void SkipTo(CGame &game, const MenuStage &stage, bool latch);
    // The latch is free again once every menu key is up.
    void ReleaseLatch(const CGame &game);
};

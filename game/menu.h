// The menu, as a sub-machine of the game: its top level, the picture sequences reached from it (start, help,
// credits, high scores, return from a game, quit) walked through the stage table of game/menu_stages.cpp, its
// page on the text screen and the plate's sway behind it.
#pragma once

#include "game/menu_stages.h"

#include <cstdint>

class CGame;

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
    // One tick of the Menu state.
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
    int32_t menuCursor = 0;
    uint8_t menuLatch = 0;
    float plateWobble = 0;
};

// What the next frame redraws and its drawing. After every tick the plan compares the scene's picture keys with
// the last tick's, which tells what the tick owes the screen; a frame then compares them with those of the last
// frame drawn: the rectangle the plate covered there and covers now (the menu's sway), with the LCD's if its
// picture changed too, cleared and drawn afresh; the LCD's rectangle alone when only its picture changed, drawn
// over the last frame; all of the picture when anything else changed or a rectangle cannot be told.
#pragma once

#include "display/game_scene.h"

// What a tick owes the screen.
enum class FrameOwed {
    Nothing, // the picture is the one shown
    Part,    // only the plate moved or the LCD's picture changed
    Whole,
};

class CFramePlan {
public:
    // Once after every tick, with the scene brought up to date.
    FrameOwed FollowTick(const CGame &game, const CGameScene &scene);
    // Draws the frame of the picture the last tick left, over the last frame drawn here where `lastFrameKept`
    // (the back buffer still holds it); returns the rectangle drawn, or null when the whole picture was.
    // Present is the caller's, of that rectangle.
    const RECT *Draw(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene, bool lastFrameKept);

private:
    PictureKeyParts tickKeys;
    PictureKeyParts drawnKeys;
    bool drawnPlateKnown = false;
    RECT drawnPlate = {};
    RECT part = {};
};

// One whole frame as the application draws it: clear to black and depth 1, the game's pass between BeginScene
// and EndScene (skipped when BeginScene fails). Present is the caller's.
void DrawGameFrame(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene);

// What a frame drawn over the last one redraws, from what changed since that one: the rectangle the plate
// covered there and covers now (the menu's sway), with the LCD's if its picture changed too, cleared and drawn
// afresh; the LCD's rectangle alone when only its picture changed, drawn over the last frame; all of the picture
// when anything else changed or a rectangle cannot be told.
#pragma once

#include "display/game_scene.h"

class CFrameRedraw {
public:
    // Draws the frame of the game's picture whose key is `keys`, over the last frame drawn here where
    // `lastFrameKept` (the back buffer still holds it); returns the rectangle drawn, or null when the whole
    // picture was. Present is the caller's, of that rectangle.
    const RECT *Draw(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene, const PictureKeyParts &keys,
                     bool lastFrameKept);

private:
    PictureKeyParts drawnKeys;
    bool drawnPlateKnown = false;
    RECT drawnPlate = {};
    RECT part = {};
};

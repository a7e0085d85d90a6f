// The device state every frame relies on, set after each device creation and reset (after the game object has
// prepared its device objects): white material, stage 0 texture times diffuse, depth test, projection, light 0,
// lighting with specular, and alpha blending factors.
#pragma once

#include "platform/d3d8/d3d8.h"

// The projection keeps the back buffer's aspect ratio.
void PrepareFrameStates(IDirect3DDevice8 *device, UINT backBufferWidth, UINT backBufferHeight);
// One frame as the application draws it: clear to black and depth 1, the game's pass between BeginScene and
// EndScene (skipped when BeginScene fails). Present is the caller's. Given a part, only that rectangle of the
// back buffer is drawn, the same pixels a whole frame draws there; the rest keeps the last frame. Within it, when
// only the LCD's picture changed since the last frame, what it alters is drawn over that frame and its depths
// where nothing lies over the console; otherwise the rectangle is cleared and drawn afresh.
class CGame;
class CGameScene;
void DrawGameFrame(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene, const RECT *part = nullptr,
                   bool onlyLcdChanged = false);

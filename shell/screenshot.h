// A picture of the whole scene: one frame drawn as the application draws it, written as a PNG file.
#pragma once

#include "platform/d3d8/d3d8.h"

class CGame;
class CGameScene;

// Draws the frame of the game's current state on the device and writes its back buffer to path (replacing
// the file crash-safely). False when the back buffer cannot be read or the file cannot be written.
bool SaveScreenshot(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene, const char *path);

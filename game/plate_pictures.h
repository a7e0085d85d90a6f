// The plate, the large picture behind the console in the intro and menus: its corner sets and how a new
// picture is put on it.
#pragma once

#include "platform/d3dx8/d3dx8.h"

class CGame;

// Corners in vertex order (bottom-left, top-left, bottom-right, top-right as the camera sees them).
extern const D3DXVECTOR3 kUpperPlate[4];
extern const D3DXVECTOR3 kFullPlate[4];
extern const D3DXVECTOR3 kHelpPlate[4];

// Loads the named bitmap resource onto the plate and places it at the corners.
void ShowPlatePicture(CGame &game, IDirect3DDevice8 *device, const char *picture, const D3DXVECTOR3 corners[4]);

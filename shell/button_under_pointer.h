// Which of the console's seven buttons lies under a point of the picture, found as the last frame drew the
// console: a ray from the point through the scene's projection and the console's view and turn, against the
// meshes.
#pragma once

#include "platform/d3dx8/d3dx8.h"

class CGame;
class CGameScene;

// Where the picture lies in the window's client area, in client units: the back buffer's shape fitted into the
// client size, between bars where the shapes differ.
D3DVIEWPORT8 PictureInClient(UINT backBufferWidth, UINT backBufferHeight, int clientWidth, int clientHeight);

// The button (in buttonDepth order: the four wolf buttons, Game A, Game B, Time) nearest the eye under the
// point, or -1: no console drawn, a point outside the picture, nothing there, or the body lies in front (a console
// turned round shows its back).
int ConsoleButtonAt(const CGame &game, const CGameScene &scene, const D3DVIEWPORT8 &picture, float x, float y);

// Where a finger means a button: on it, or else nearer to its drawn middle than to any other shown button's and
// no farther from it than `reach` (client units), so a button drawn smaller than a fingertip is still hit. A
// button counts as shown where a pointer on its middle finds it (on the picture, facing the eye). -1 as above.
int ConsoleButtonNear(const CGame &game, const CGameScene &scene, const D3DVIEWPORT8 &picture, float x, float y,
                      float reach);

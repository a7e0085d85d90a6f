// The plate's corner sets and the exchange of its picture.
#include "game/plate_pictures.h"

#include "game/game.h"

// The upper plate fills the upper half of the view behind the menu, the full plate the whole view.
const D3DXVECTOR3 kUpperPlate[4] = {{-9.4f, -10, 0}, {-9.4f, -10, 7.1f}, {9.4f, -10, 0}, {9.4f, -10, 7.1f}};
const D3DXVECTOR3 kFullPlate[4] = {{-9.4f, -10, -7.1f}, {-9.4f, -10, 7.1f}, {9.4f, -10, -7.1f}, {9.4f, -10, 7.1f}};
const D3DXVECTOR3 kHelpPlate[4] = {{-9.2f, -10, -4.3f}, {-9.2f, -10, 4.3f}, {9.2f, -10, -4.3f}, {9.2f, -10, 4.3f}};

void ShowPlatePicture(CGame &game, IDirect3DDevice8 *device, const char *picture, const D3DXVECTOR3 corners[4])
{
    game.LoadPlatePicture(device, picture);
    CGame::PlaceQuad(game.plateQuad, corners);
}

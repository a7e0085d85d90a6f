// The LCD sheets loaded from the resources, with the damaged glass of the harder levels in the LCD's outer
// columns when the rules ask for it.
#include "display/game_scene.h"

#include "display/scene_textures.h"

namespace {

const char *const kSheetResources[SheetCount] = {"display1", "display2", "display3"};

struct GlassCopy {
    LcdSheet source;
    RECT rect;
    LcdSheet target;
    POINT to;
};

// The sheets carry the damaged-glass variants at x 317 to 511. The order matters: the last four read
// DISPLAY1's own variants, which the first four leave untouched.
const GlassCopy kDamagedGlass[8] = {
    {Display2, {317, 200, 437, 400}, Display1, {0, 0}},   {Display3, {317, 200, 437, 400}, Display1, {0, 200}},
    {Display2, {437, 200, 511, 400}, Display1, {240, 0}}, {Display3, {437, 200, 511, 400}, Display1, {240, 200}},
    {Display1, {317, 0, 437, 199}, Display2, {0, 200}},   {Display1, {317, 200, 437, 400}, Display3, {0, 200}},
    {Display1, {437, 0, 511, 199}, Display2, {240, 200}}, {Display1, {437, 200, 511, 400}, Display3, {240, 200}},
};

} // namespace

// The sprite font keeps the surfaces it was made with, so these may go; its glyphs lie in the same places in the
// new sheets.
void CGameScene::LoadSheets(IDirect3DDevice8 *device, bool damagedGlass)
{
    for (int i = 0; i < SheetCount; ++i) {
        SAFE_RELEASE(sheetSurface[i]);
        SAFE_RELEASE(sheetTexture[i]);
        sheetTexture[i] = ResourceTexture(device, kSheetResources[i]);
        sheetSurface[i] = LevelZero(sheetTexture[i]);
    }
    if (damagedGlass)
        for (const GlassCopy &copy : kDamagedGlass)
            device->CopyRects(sheetSurface[copy.source], &copy.rect, 1, sheetSurface[copy.target], &copy.to);
}

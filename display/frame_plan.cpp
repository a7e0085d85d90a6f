// Choosing the part of the picture a frame redraws over the last one, and drawing it.
#include "display/frame_plan.h"

#include <algorithm>

namespace {

RECT Union(const RECT &a, const RECT &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Given a part, only that rectangle of the back buffer is drawn, the same pixels a whole frame draws there; the
// rest keeps the last frame. Within it, when only the LCD's picture changed since the last frame, what it alters
// is drawn over that frame and its depths where nothing lies over the console; otherwise the rectangle is
// cleared and drawn afresh.
void DrawPicture(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene, const RECT *part, bool onlyLcdChanged)
{
    const bool overLastFrame = part && onlyLcdChanged && scene.LcdChangeDrawsAlone(game);
    if (part) {
        device->SetScissorRect(part);
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
    }
    if (!overLastFrame)
        device->Clear(part ? 1 : 0, part, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
    if (SUCCEEDED(device->BeginScene())) {
        if (overLastFrame)
            scene.DrawLcdChange(game, device);
        else
            scene.Draw(game, device);
        device->EndScene();
    }
    if (part)
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
}

} // namespace

FrameOwed CFramePlan::FollowTick(const CGame &game, const CGameScene &scene)
{
    const PictureKeyParts keys = scene.SplitPictureKey(game);
    FrameOwed owed = FrameOwed::Nothing;
    if (keys.scene != tickKeys.scene)
        owed = FrameOwed::Whole;
    else if (keys.plate != tickKeys.plate || keys.lcd != tickKeys.lcd)
        owed = FrameOwed::Part;
    tickKeys = keys;
    return owed;
}

const RECT *CFramePlan::Draw(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene, bool lastFrameKept)
{
    const PictureKeyParts &keys = tickKeys;
    RECT plate{}, lcd{};
    const bool plateKnown = scene.PlateScreenRect(game, &plate);
    const bool overLastFrame = lastFrameKept && keys.scene == drawnKeys.scene;
    const bool plateMoved = keys.plate != drawnKeys.plate, lcdChanged = keys.lcd != drawnKeys.lcd;
    const RECT *drawn = nullptr;
    if (overLastFrame && plateMoved) {
        if (plateKnown && drawnPlateKnown && (!lcdChanged || scene.LcdScreenRect(game, &lcd))) {
            part = Union(plate, drawnPlate);
            if (lcdChanged)
                part = Union(part, lcd);
            drawn = &part;
        }
    } else if (overLastFrame && scene.LcdScreenRect(game, &part)) {
        drawn = &part;
    }
    DrawPicture(device, game, scene, drawn, !plateMoved);
    drawnKeys = keys;
    drawnPlateKnown = plateKnown;
    drawnPlate = plate;
    return drawn;
}

void DrawGameFrame(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene)
{
    DrawPicture(device, game, scene, nullptr, false);
}

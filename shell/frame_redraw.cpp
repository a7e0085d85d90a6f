// Choosing the part of the picture a frame redraws over the last one.
#include "shell/frame_redraw.h"

#include "shell/frame_states.h"

#include <algorithm>

namespace {

RECT Union(const RECT &a, const RECT &b)
{
    // The bounding box, gaps included: {0,0,10,10} with {20,5,30,15} gives {0,0,30,15}.
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

const RECT *CFrameRedraw::Draw(IDirect3DDevice8 *device, const CGame &game, CGameScene &scene,
                               const PictureKeyParts &keys, bool lastFrameKept)
{
    RECT plate{}, lcd{};
    const bool plateKnown = scene.PlateScreenRect(game, device, &plate);
    const bool overLastFrame = lastFrameKept && keys.scene == drawnKeys.scene;
    const bool plateMoved = keys.plate != drawnKeys.plate, lcdChanged = keys.lcd != drawnKeys.lcd;
    const RECT *drawn = nullptr;
    if (overLastFrame && plateMoved) {
        // A moved plate needs both its old and new rectangles, or its old image would remain. If
        // either is unknown, or a changed LCD has none, drawn stays null and the whole picture is
        // redrawn.
        if (plateKnown && drawnPlateKnown && (!lcdChanged || scene.LcdScreenRect(game, device, &lcd))) {
            part = Union(plate, drawnPlate);
            if (lcdChanged)
                part = Union(part, lcd);
            // Points at the member, not a local, so the caller may read it until the next Draw.
            drawn = &part;
        }
    } else if (overLastFrame && scene.LcdScreenRect(game, device, &part)) {
        drawn = &part;
    }
    DrawGameFrame(device, game, scene, drawn, !plateMoved);
    // Stored only now, since the comparisons above need the previous frame's values.
    drawnKeys = keys;
    drawnPlateKnown = plateKnown;
    drawnPlate = plate;
    return drawn;
}

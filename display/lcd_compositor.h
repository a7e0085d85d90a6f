// The LCD picture composed from the panel once a tick: the blank LCD, the 47 sprites with their afterglow, and
// the digits of the score, the clock or the alarm time, copied from the sheets onto the console's screen texture.
#pragma once

#include "display/lcd_sprite.h"
#include "game/lcd_panel.h"
#include "platform/d3d8/d3d8.h"

#include <memory>

class CLcdCompositor {
public:
    CLcdCompositor(IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1, IDirect3DSurface8 *fadeSurface2,
                   IDirect3DSurface8 *target);

    // After the sheets are loaded again.
    void Rebind(IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1, IDirect3DSurface8 *fadeSurface2,
                IDirect3DSurface8 *target);
    // Composes the picture the panel took, when it has taken one since the last call and its pixels differ from
    // the picture on the target; a running afterglow steps on either way.
    void Compose(IDirect3DDevice8 *device, const CLcdPanel &panel);
    // Counts the pictures written to the target: equal counts, equal pixels.
    uint32_t Written() const { return written; }

    CLcdSprite *Sprite(int slot) const { return sprites[slot].get(); }

    // The blank LCD in DISPLAY1 and where it goes; the composition writes only inside it.
    static constexpr RECT kBlankRect = {0, 0, 314, 198};
    static constexpr POINT kBlankAt = {0, 0};
    // The LCD picture on the target: the blank LCD's size at its place.
    static constexpr RECT kPicture = {kBlankAt.x, kBlankAt.y, kBlankAt.x + (kBlankRect.right - kBlankRect.left),
                                      kBlankAt.y + (kBlankRect.bottom - kBlankRect.top)};
    // The digits 0..9 lie side by side in DISPLAY1 from (0,400), 17 x 32 each; the hour's units, the minute's tens
    // and units (or a number's hundreds, tens and units) go to these three cells, the colon and the hour's ten
    // ("1") to theirs.
    static constexpr POINT kDigitAt[3] = {{183, 12}, {217, 12}, {241, 12}};
    static constexpr RECT kColonRect = {204, 218, 212, 237};
    static constexpr POINT kColonAt = {204, 18};
    static constexpr RECT kOneRect = {169, 213, 176, 244};
    static constexpr POINT kOneAt = {169, 13};

private:
    // What decides a composition's pixels: the sheet each sprite is copied from (none, lit, or an afterglow
    // sheet) and the readout. A composition equal to the last would write the same pixels, so it is left out:
    // most ticks at rest, all of them while nothing moves, and the palest afterglow's repeats, which would owe
    // frames that show nothing new.
    struct Composition {
        CLcdSprite::Look look[LcdSlot::Count] = {};
        LcdReadout readout;
        bool valid = false;
    };
    Composition Next(const CLcdPanel &panel) const;
    static bool SamePixels(const Composition &a, const Composition &b);

    void Follow(const CLcdPanel &panel);
    void DrawSprites(IDirect3DDevice8 *device);
    void DrawDigit(IDirect3DDevice8 *device, int digit, int cell);
    void DrawReadout(IDirect3DDevice8 *device, const LcdReadout &readout);

    IDirect3DSurface8 *onSurface;
    IDirect3DSurface8 *target;
    std::unique_ptr<CLcdSprite> sprites[LcdSlot::Count];
    uint32_t switchedOff[LcdSlot::Count] = {};
    uint32_t composed = 0;
    uint32_t written = 0;
    Composition last;
    RECT digitRects[10];
};

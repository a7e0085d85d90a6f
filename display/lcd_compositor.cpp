// Composing the LCD picture: the sprites in their fixed order over the blank LCD, then the score digits or the
// time with its colon.
#include "display/lcd_compositor.h"

namespace {

// Slot order of the wolf poses by wolf position 0..3.
const int kWolfDrawOrder[4] = {LcdSlot::WolfUpperLeft, LcdSlot::WolfUpperRight, LcdSlot::WolfLowerRight,
                               LcdSlot::WolfLowerLeft};

} // namespace

CLcdCompositor::CLcdCompositor(IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1,
                               IDirect3DSurface8 *fadeSurface2, IDirect3DSurface8 *target)
    : onSurface(onSurface), target(target)
{
    for (int d = 0; d < 10; ++d)
        digitRects[d] = {17 * d, 400, 17 * d + 17, 432};
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const LcdSpriteLayout &layout = kLcdLayout[slot];
        sprites[slot] = std::make_unique<CLcdSprite>(layout.count, onSurface, fadeSurface1, fadeSurface2, target);
        for (int i = 0; i < layout.count; ++i) {
            const LcdCell &c = layout.cells[i];
            sprites[slot]->rects[i] = {c.x, c.y + kLcdSheetOffsetY, c.x + c.w, c.y + kLcdSheetOffsetY + c.h};
            sprites[slot]->points[i] = {c.x, c.y};
        }
    }
}

void CLcdCompositor::Rebind(IDirect3DSurface8 *newOnSurface, IDirect3DSurface8 *fadeSurface1,
                            IDirect3DSurface8 *fadeSurface2, IDirect3DSurface8 *newTarget)
{
    onSurface = newOnSurface;
    target = newTarget;
    for (auto &sprite : sprites)
        sprite->Rebind(newOnSurface, fadeSurface1, fadeSurface2, newTarget);
    // New sheets (the damaged glass) make new pixels of the same figures.
    last.valid = false;
}

// A figure switched off since the last picture starts its afterglow, even one lit and put out between two
// pictures; a lit figure shows lit.
void CLcdCompositor::Follow(const CLcdPanel &panel)
{
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const LcdFigure &figure = panel.pictureFigures[slot];
        if (figure.switchedOff != switchedOff[slot]) {
            switchedOff[slot] = figure.switchedOff;
            sprites[slot]->SwitchOn();
            sprites[slot]->SwitchOff();
        }
        if (figure.lit)
            sprites[slot]->SwitchOn();
    }
}

void CLcdCompositor::Compose(IDirect3DDevice8 *device, const CLcdPanel &panel)
{
    if (panel.pictures == composed)
        return;
    composed = panel.pictures;
    Follow(panel);
    const Composition next = Next(panel);
    if (SamePixels(next, last)) {
        for (auto &sprite : sprites)
            sprite->Step();
        return;
    }
    last = next;
    ++written;
    device->CopyRects(onSurface, &kBlankRect, 1, target, &kBlankAt);
    DrawSprites(device);
    DrawReadout(device, panel.readout);
}

CLcdCompositor::Composition CLcdCompositor::Next(const CLcdPanel &panel) const
{
    Composition next;
    for (int slot = 0; slot < LcdSlot::Count; ++slot)
        next.look[slot] = sprites[slot]->NextLook();
    next.readout = panel.readout;
    next.valid = true;
    return next;
}

bool CLcdCompositor::SamePixels(const Composition &a, const Composition &b)
{
    if (!a.valid || !b.valid || a.readout.kind != b.readout.kind || a.readout.number != b.readout.number ||
        a.readout.hour != b.readout.hour || a.readout.minute != b.readout.minute)
        return false;
    for (int slot = 0; slot < LcdSlot::Count; ++slot)
        if (a.look[slot] != b.look[slot])
            return false;
    return true;
}

void CLcdCompositor::DrawSprites(IDirect3DDevice8 *device)
{
    // Poses fading out first, so a lit pose is drawn over the afterglow of the one just left.
    for (int slot : kWolfDrawOrder)
        if (sprites[slot]->fade > 0)
            sprites[slot]->Draw(device);
    for (int slot : kWolfDrawOrder)
        if (sprites[slot]->fade == 0)
            sprites[slot]->Draw(device);
    for (int slot = LcdSlot::WolfUpperRight + 1; slot < LcdSlot::Count; ++slot)
        sprites[slot]->Draw(device);
}

void CLcdCompositor::DrawDigit(IDirect3DDevice8 *device, int digit, int cell)
{
    device->CopyRects(onSurface, &digitRects[(digit % 10 + 10) % 10], 1, target, &kDigitAt[cell]);
}

void CLcdCompositor::DrawReadout(IDirect3DDevice8 *device, const LcdReadout &readout)
{
    switch (readout.kind) {
    case LcdReadout::Number: {
        const int n = readout.number;
        if (n > 99)
            DrawDigit(device, (n / 100) % 10, 0);
        if (n > 9)
            DrawDigit(device, (n / 10) % 10, 1);
        DrawDigit(device, n % 10, 2);
        break;
    }
    case LcdReadout::Time:
        device->CopyRects(onSurface, &kColonRect, 1, target, &kColonAt);
        DrawDigit(device, readout.minute > 9 ? readout.minute / 10 : 0, 1);
        DrawDigit(device, readout.minute % 10, 2);
        if (readout.hour > 9)
            device->CopyRects(onSurface, &kOneRect, 1, target, &kOneAt);
        DrawDigit(device, readout.hour % 10, 0);
        break;
    case LcdReadout::None:
        break;
    }
}

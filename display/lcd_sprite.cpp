// An LCD sprite's states (lit, fading, dark) and its drawing from the lit or the paler sheets.
#include "display/lcd_sprite.h"

CLcdSprite::CLcdSprite(int count, IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1,
                       IDirect3DSurface8 *fadeSurface2, IDirect3DSurface8 *target)
    : onSurface(onSurface), fadeSurface1(fadeSurface1), fadeSurface2(fadeSurface2), target(target), rects(count),
      points(count), count(count), fade(0), lit(false)
{
}

void CLcdSprite::Rebind(IDirect3DSurface8 *newOnSurface, IDirect3DSurface8 *newFadeSurface1,
                        IDirect3DSurface8 *newFadeSurface2, IDirect3DSurface8 *newTarget)
{
    onSurface = newOnSurface;
    fadeSurface1 = newFadeSurface1;
    fadeSurface2 = newFadeSurface2;
    target = newTarget;
}

void CLcdSprite::SwitchOn()
{
    lit = true;
    fade = 0;
}

void CLcdSprite::SwitchOff()
{
    if (lit)
        fade = kAfterglowTicks;
    lit = false;
}

CLcdSprite::Look CLcdSprite::NextLook() const
{
    if (lit)
        return Look::Lit;
    // From 5 the first draw shows the first afterglow sheet, the next three the palest one.
    const int after = fade > 0 ? fade - 1 : 0;
    if (after > 3)
        return Look::Paler;
    return after > 0 ? Look::Palest : Look::Dark;
}

void CLcdSprite::Step()
{
    if (!lit && fade > 0)
        --fade;
}

void CLcdSprite::Draw(IDirect3DDevice8 *device)
{
    const Look look = NextLook();
    Step();
    IDirect3DSurface8 *const sheets[] = {nullptr, onSurface, fadeSurface1, fadeSurface2};
    if (IDirect3DSurface8 *sheet = sheets[static_cast<int>(look)])
        device->CopyRects(sheet, rects.data(), count, target, points.data());
}

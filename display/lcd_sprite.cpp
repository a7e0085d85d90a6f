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

void CLcdSprite::Draw(IDirect3DDevice8 *device)
{
    if (lit) {
        device->CopyRects(onSurface, rects.data(), count, target, points.data());
        return;
    }
    if (fade > 0)
        --fade;
    // From 5 the first draw shows the first afterglow sheet, the next three the palest one.
    if (fade > 3)
        device->CopyRects(fadeSurface1, rects.data(), count, target, points.data());
    else if (fade > 0)
        device->CopyRects(fadeSurface2, rects.data(), count, target, points.data());
}

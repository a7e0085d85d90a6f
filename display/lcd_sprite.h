// One element of the LCD picture (a wolf pose, an egg, a label...): a fixed list of sheet rectangles that is
// copied lit, fading out through the two paler sheets, or not at all.
#pragma once

#include "platform/d3d8/d3d8.h"

#include <vector>

class CLcdSprite {
public:
    // After SwitchOff the sprite is drawn once from fadeSurface1 and three times from fadeSurface2.
    static constexpr int kAfterglowTicks = 5;

    CLcdSprite(int count, IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1,
               IDirect3DSurface8 *fadeSurface2, IDirect3DSurface8 *target);
    CLcdSprite(const CLcdSprite &) = delete;
    CLcdSprite &operator=(const CLcdSprite &) = delete;

    void Rebind(IDirect3DSurface8 *onSurface, IDirect3DSurface8 *fadeSurface1, IDirect3DSurface8 *fadeSurface2,
                IDirect3DSurface8 *target);
    void SwitchOn();
    // Starts the afterglow only when the sprite was lit, so a second SwitchOff does not lengthen it.
    void SwitchOff();
    bool IsLit() const { return lit; }
    // What the next Draw copies: the lit sheet, one of the two afterglow sheets, or nothing.
    enum class Look { Dark, Lit, Paler, Palest };
    Look NextLook() const;
    // Copies the sprite in its current state and advances a running afterglow by one step.
    void Draw(IDirect3DDevice8 *device);
    // Advances a running afterglow by one step as Draw does, copying nothing: for a picture whose pixels are
    // already on the target.
    void Step();

    // The surfaces are not owned: the game object holds the sheets and the LCD target.
    IDirect3DSurface8 *onSurface;
    IDirect3DSurface8 *fadeSurface1;
    IDirect3DSurface8 *fadeSurface2;
    IDirect3DSurface8 *target;
    std::vector<RECT> rects;   // source rectangles in the sheets, filled by the panel
    std::vector<POINT> points; // destination corners in the LCD picture
    int count;
    int fade;
    bool lit;
};

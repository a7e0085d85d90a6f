// The drawing of the veil over the whole view in the intro and menus: forty prepared quads of rising opacity.
#pragma once

#include "game/veil.h"
#include "platform/d3d8/d3d8.h"

// Position, normal and a diffuse colour: 28 bytes.
struct FadeVertex {
    float x, y, z;
    float nx, ny, nz;
    D3DCOLOR color;
};
#define D3DFVF_FADEVERTEX (D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE)

class CFadeOverlay {
public:
    static constexpr int kLevels = CVeil::kLevels;
    // Opacity of each level; level 39 covers the view completely.
    static const BYTE kAlphas[kLevels];

    // Builds the forty buffers in the default pool, so it is dropped and made again on a device reset.
    explicit CFadeOverlay(IDirect3DDevice8 *device);
    ~CFadeOverlay();
    CFadeOverlay(const CFadeOverlay &) = delete;
    CFadeOverlay &operator=(const CFadeOverlay &) = delete;

    // Draws the quad of the veil's level (0 clear .. 39 covering).
    void Draw(IDirect3DDevice8 *device, int level);

private:
    IDirect3DVertexBuffer8 *buffers[kLevels] = {};
    FadeVertex vertices[4];
};

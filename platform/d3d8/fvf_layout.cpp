// Flexible vertex format: element offsets in the order Direct3D lays them out.
#include "platform/d3d8/fvf_layout.h"

// Walks the flags in vertex memory order with one running offset, so an absent element takes no
// space: XYZ, normal and one texture set lie at 0, 12 and 24, size 32.
FvfLayout DescribeFvf(DWORD fvf)
{
    FvfLayout layout;
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    const DWORD known = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK;
    // Position codes share the mask's bits, so the field is compared whole.
    if ((position != D3DFVF_XYZ && position != D3DFVF_XYZRHW) || (fvf & ~known) != 0)
        return layout;
    int offset = 0;
    layout.position = offset;
    offset += 12;
    if (position == D3DFVF_XYZRHW) {
        layout.rhw = offset;
        offset += 4;
    }
    if (fvf & D3DFVF_NORMAL) {
        layout.normal = offset;
        offset += 12;
    }
    if (fvf & D3DFVF_DIFFUSE) {
        layout.diffuse = offset;
        offset += 4;
    }
    if (fvf & D3DFVF_SPECULAR) {
        layout.specular = offset;
        offset += 4;
    }
    layout.texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // The field can count to 15, texCoord holds eight; a fresh layout drops offsets already
    // filled.
    if (layout.texCount > 8)
        return FvfLayout{};
    for (UINT i = 0; i < layout.texCount; ++i) {
        layout.texCoord[i] = offset;
        offset += 8;
    }
    layout.size = static_cast<UINT>(offset);
    return layout;
}

// A picture decoded from a file or resource: top row first, one 0xAARRGGBB value per pixel.
#pragma once

#include "platform/d3d8/d3d8_types.h"

#include <vector>

struct DecodedImage {
    UINT width = 0;
    UINT height = 0;
    std::vector<DWORD> argb;
    // The format the picture was stored in (D3DFMT_R8G8B8 for a 24-bit BMP), as D3DX reports it.
    D3DFORMAT sourceFormat = D3DFMT_UNKNOWN;
    bool hasAlpha = false;
};

// Pictures larger than this on either side are refused before any pixel memory is allocated.
constexpr UINT kMaxImageSide = 16384;

// Reading and writing single pixels of the colour formats a memory surface can hold, as 0xAARRGGBB;
// shared by the image loader, the PNG writer and GPU uploads that need a conversion.
#pragma once

#include "platform/d3d8/d3d8_types.h"

// False for the formats below that are not colour formats (depth, index, unknown).
bool D3DIsColorFormat(D3DFORMAT format);
bool D3DFormatHasAlpha(D3DFORMAT format);
// Formats without alpha read as opaque; narrower channels are widened so that full scale stays full scale.
DWORD D3DReadPixel(const BYTE *pixel, D3DFORMAT format);
// Channels are narrowed by dropping low bits; X formats store their unused bits as ones.
void D3DWritePixel(BYTE *pixel, D3DFORMAT format, DWORD argb);

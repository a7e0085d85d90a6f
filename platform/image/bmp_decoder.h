// Windows bitmaps as the program's art is stored: a .bmp file (with its 14-byte file header) or the bare
// device-independent bitmap of a Windows bitmap resource (starting with its info header). Uncompressed 24- and
// 32-bit and palette (1, 4, 8-bit) pictures, bottom-up or top-down, rows padded to four bytes.
#pragma once

#include "platform/image/decoded_image.h"

#include <cstddef>

// False, with *image untouched, for anything that is not such a bitmap or is cut short; never reads past size.
bool DecodeBmp(const BYTE *data, size_t size, DecodedImage *image);

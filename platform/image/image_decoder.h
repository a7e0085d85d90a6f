// Pictures from memory in the formats textures are made from: Windows bitmaps, PNG and JPEG.
#pragma once

#include "platform/image/decoded_image.h"

#include <cstddef>

// False for data that is none of these or is damaged; never reads past size.
bool DecodeImage(const BYTE *data, size_t size, DecodedImage *image);

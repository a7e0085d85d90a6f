// The parts of stb_image the program uses: its PNG and JPEG decoders and the zlib inflater under PNG. One
// translation unit (stb_image_parts.cpp) holds them, so pictures and packed resources share one inflater.
#pragma once

#define STBI_NO_STDIO
#include <stb/stb_image.h>

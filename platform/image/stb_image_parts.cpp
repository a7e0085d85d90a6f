// stb_image built once, static, limited to the formats the program reads.
#include "platform/image/stb_image_parts.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Equals kMaxImageSide; at four bytes a pixel the largest picture takes 2^30 bytes, which still
// fits an int.
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

unsigned char *StbDecodeImage(const unsigned char *data, int size, int *width, int *height, int *channels)
{
    // The 4 forces RGBA output, while *channels still receives the count stored in the picture.
    return stbi_load_from_memory(data, size, width, height, channels, 4);
}

void StbFreeImage(unsigned char *pixels) { stbi_image_free(pixels); }

int StbInflateZlib(char *out, int outSize, const char *packed, int packedSize)
{
    return stbi_zlib_decode_buffer(out, outSize, packed, packedSize);
}

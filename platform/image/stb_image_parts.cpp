// stb_image built once, limited to the formats the program reads; its functions keep their own names (nothing
// else in the program links stb_image).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 16384
#include "platform/image/stb_image_parts.h"

// The parts of stb_image the program uses, its PNG and JPEG decoders and the zlib inflater under PNG, behind
// names of our own. They are built static in one translation unit (stb_image_parts.cpp), so that another
// stb_image a program links (a test's, a system library's) never takes their place, and pictures and packed
// resources share the one inflater.
#pragma once

// RGBA pixels of a PNG or JPEG picture, freed with StbFreeImage; null for anything else or a damaged one.
unsigned char *StbDecodeImage(const unsigned char *data, int size, int *width, int *height, int *channels);
void StbFreeImage(unsigned char *pixels);
// The length a zlib stream unpacks to in `out`, or -1 where it is damaged or would not fit in outSize bytes.
int StbInflateZlib(char *out, int outSize, const char *packed, int packedSize);

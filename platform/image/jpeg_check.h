// A check on JPEG data made before it reaches the JPEG decoder, whose Huffman tables are fixed arrays filled
// without a bound.
#pragma once

#include "platform/d3d8/d3d8_types.h"

#include <cstddef>

// False when a Huffman table segment of the data is cut short or announces more than 256 codes; true otherwise
// (also for data that is not JPEG).
bool JpegHuffmanTablesFit(const BYTE *data, size_t size);

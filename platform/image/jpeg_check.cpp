// Huffman table segments of JPEG data checked before decoding: every table holds at most 256 codes.
#include "platform/image/jpeg_check.h"

namespace {

constexpr BYTE kMarker = 0xFF;
constexpr BYTE kDefineHuffmanTables = 0xC4;
constexpr size_t kMaxCodes = 256;

// One segment: tables of a class/id byte, 16 code counts and as many values as the counts add up to.
bool SegmentFits(const BYTE *data, size_t size, size_t at)
{
    if (at + 4 > size)
        return false;
    const size_t end = at + 2 + ((static_cast<size_t>(data[at + 2]) << 8) | data[at + 3]);
    if (end > size)
        return false;
    for (size_t p = at + 4; p < end;) {
        if (p + 17 > end)
            return false;
        size_t codes = 0;
        for (size_t i = 0; i < 16; ++i)
            codes += data[p + 1 + i];
        if (codes > kMaxCodes)
            return false;
        p += 17 + codes;
    }
    return true;
}

} // namespace

bool JpegHuffmanTablesFit(const BYTE *data, size_t size)
{
    // The start-of-image marker, after any number of fill bytes as the decoder allows.
    size_t start = 0;
    while (start < size && data[start] == kMarker)
        ++start;
    if (start == 0 || start >= size || data[start] != 0xD8)
        return true;
    // Entropy-coded data stuffs every 0xFF with a zero, so a table marker can stand only where one is meant.
    for (size_t at = start + 1; at + 1 < size; ++at)
        if (data[at] == kMarker && data[at + 1] == kDefineHuffmanTables && !SegmentFits(data, size, at))
            return false;
    return true;
}

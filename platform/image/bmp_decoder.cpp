// Decoding of uncompressed Windows bitmaps with every header field checked against the data's size.
#include "platform/image/bmp_decoder.h"

#include <cstdint>

namespace {

// Decodes an uncompressed bitmap, from a file or a bare DIB, into opaque top-down 32-bit pixels.
// The steps depend on their order: the header is located and checked, then the palette's extent,
// then the pixel data's extent, and only then is memory allocated and each row converted. Each
// check makes the reads and subtractions after it valid, so a new field must be read after the
// check that covers it.
constexpr size_t kFileHeaderSize = 14;
constexpr DWORD kInfoHeaderSize = 40;

// Assembles little-endian bytes one at a time, so p needs no alignment. The top byte is widened to
// unsigned first, since shifting a value of 128 or more by 24 would overflow an int.
uint32_t Read32(const BYTE *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

uint16_t Read16(const BYTE *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

bool DecodeBmp(const BYTE *data, size_t size, DecodedImage *image)
{
    if (!data || !image)
        return false;
    // A file starts with "BM" and says where its pixels are; a resource's DIB has them right after the palette.
    size_t dibStart = 0;
    uint64_t pixelOffset = 0;
    bool hasFileHeader = false;
    if (size >= kFileHeaderSize && data[0] == 'B' && data[1] == 'M') {
        hasFileHeader = true;
        dibStart = kFileHeaderSize;
        pixelOffset = Read32(data + 10);
    }
    if (size < dibStart + kInfoHeaderSize)
        return false;
    const BYTE *info = data + dibStart;
    const DWORD headerSize = Read32(info);
    // The size check above keeps this subtraction from wrapping. Headers longer than 40 bytes are
    // accepted, and the palette is then looked for after their full length.
    if (headerSize < kInfoHeaderSize || headerSize > size - dibStart)
        return false;
    const int32_t width = static_cast<int32_t>(Read32(info + 4));
    const int32_t rawHeight = static_cast<int32_t>(Read32(info + 8));
    const uint16_t planes = Read16(info + 12);
    const uint16_t bitCount = Read16(info + 14);
    const uint32_t compression = Read32(info + 16);
    uint32_t colorsUsed = Read32(info + 32);
    // INT32_MIN is refused because its magnitude does not fit a signed 32-bit height.
    if (planes != 1 || compression != 0 || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN)
        return false;
    const bool topDown = rawHeight < 0;
    const uint32_t height = static_cast<uint32_t>(topDown ? -static_cast<int64_t>(rawHeight) : rawHeight);
    if (static_cast<uint32_t>(width) > kMaxImageSide || height > kMaxImageSide)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;

    const BYTE *palette = data + dibStart + headerSize;
    uint32_t paletteEntries = 0;
    if (bitCount <= 8) {
        const uint32_t maxEntries = 1u << bitCount;
        // Zero stands for a full palette: 16 entries at 4 bits per pixel.
        paletteEntries = colorsUsed == 0 ? maxEntries : colorsUsed;
        if (paletteEntries > maxEntries)
            return false;
    }
    const uint64_t paletteEnd = dibStart + static_cast<uint64_t>(headerSize) + 4ull * paletteEntries;
    if (paletteEnd > size)
        return false;
    if (!hasFileHeader)
        pixelOffset = paletteEnd;
    if (pixelOffset < paletteEnd && bitCount <= 8)
        return false;

    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, or 15 bytes, and give a stride
    // of 16.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
    // The offset is compared first so that the subtraction cannot wrap.
    if (pixelOffset > size || stride * height > size - pixelOffset)
        return false;

    // Built in a local and moved out at the end, so a bad palette index found midway leaves *image
    // untouched.
    DecodedImage decoded;
    decoded.width = static_cast<UINT>(width);
    decoded.height = height;
    decoded.sourceFormat = bitCount == 24 ? D3DFMT_R8G8B8 : D3DFMT_X8R8G8B8;
    decoded.argb.resize(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        // Bottom-up pictures store the last row first: with height 3, output row 0 comes from
        // stored row 2.
        const uint32_t storedRow = topDown ? y : height - 1 - y;
        const BYTE *row = data + pixelOffset + stride * storedRow;
        DWORD *out = &decoded.argb[static_cast<size_t>(y) * width];
        for (int32_t x = 0; x < width; ++x) {
            if (bitCount >= 24) {
                const BYTE *p = row + static_cast<size_t>(x) * (bitCount / 8);
                // Stored as blue, green, red; the fourth byte of a 32-bit pixel is ignored and
                // alpha is set to opaque.
                out[x] = 0xff000000u | (p[2] << 16) | (p[1] << 8) | p[0];
                continue;
            }
            const uint32_t bitPos = static_cast<uint32_t>(x) * bitCount;
            // The leftmost pixel sits in the highest bits: at 4 bits, pixel 3 starts at bit 12, so
            // it is byte 1 shifted by 0, the low half.
            const uint32_t index = (row[bitPos / 8] >> (8 - bitCount - bitPos % 8)) & ((1u << bitCount) - 1);
            if (index >= paletteEntries)
                return false;
            const BYTE *entry = palette + 4 * index;
            out[x] = 0xff000000u | (entry[2] << 16) | (entry[1] << 8) | entry[0];
        }
    }
    *image = std::move(decoded);
    return true;
}

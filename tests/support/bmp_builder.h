// Test support: Windows bitmaps built in memory, as files (with the file header) or as resource DIBs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// How a bitmap is laid out: its size, bits per pixel, row order and whether the file header comes first.
struct BmpLayout {
    int width = 4;
    int height = 3;
    int bitCount = 24; // 24 or 32, or 8 with a grey palette (index i is grey level i)
    bool topDown = false;
    bool fileHeader = true;
};

inline void Put32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void Put16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// color(x, y) gives 0xRRGGBB for the pixel of row y counted from the top (for 8-bit: the palette index).
inline std::vector<uint8_t> MakeBmp(const BmpLayout &layout, const std::function<uint32_t(int, int)> &color)
{
    const int bytesPerPixel = layout.bitCount / 8;
    const int stride = (layout.width * bytesPerPixel + 3) & ~3;
    const int paletteBytes = layout.bitCount == 8 ? 256 * 4 : 0;
    const uint32_t pixelBytes = static_cast<uint32_t>(stride * layout.height);
    std::vector<uint8_t> out;
    if (layout.fileHeader) {
        out.push_back('B');
        out.push_back('M');
        Put32(out, 14 + 40 + paletteBytes + pixelBytes);
        Put32(out, 0);
        Put32(out, 14 + 40 + paletteBytes);
    }
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(layout.width));
    Put32(out, static_cast<uint32_t>(layout.topDown ? -layout.height : layout.height));
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(layout.bitCount));
    Put32(out, 0);
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int i = 0; i < paletteBytes / 4; ++i)
        Put32(out, static_cast<uint32_t>(i * 0x010101));
    for (int stored = 0; stored < layout.height; ++stored) {
        const int y = layout.topDown ? stored : layout.height - 1 - stored;
        const size_t rowStart = out.size();
        for (int x = 0; x < layout.width; ++x) {
            const uint32_t c = color(x, y);
            if (layout.bitCount == 8) {
                out.push_back(static_cast<uint8_t>(c));
                continue;
            }
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(static_cast<uint8_t>(c >> 8));
            out.push_back(static_cast<uint8_t>(c >> 16));
            if (layout.bitCount == 32)
                out.push_back(0);
        }
        // Padding bytes that are not zero: a decoder must skip them, not show them.
        while ((out.size() - rowStart) % 4 != 0)
            out.push_back(0xAB);
    }
    return out;
}

} // namespace testsupport

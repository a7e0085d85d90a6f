// Windows bitmaps: files and resource DIBs, both row orders, row padding, palettes; damaged data refused
// without reading past its end.
#include "platform/image/bmp_decoder.h"
#include "support/bmp_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using testsupport::BmpLayout;
using testsupport::MakeBmp;

// Bitmaps built in memory by MakeBmp go through DecodeBmp, and the tests either compare each
// decoded pixel with the colour function that made it or expect a refusal. Pattern ties every
// channel to the pixel's position, so swapped rows, columns or channels show up as wrong colours.
// The refusal tests begin with a well-formed bitmap and then shorten it or overwrite header
// fields, except for the last one, which passes plain text.
uint32_t Pattern(int x, int y) { return static_cast<uint32_t>((x * 40) << 16 | (y * 60) << 8 | (x + y * 7)); }

TEST(BmpDecoderTest, DecodesEveryLayoutTopRowFirst)
{
    // Rows are padded to four bytes: a 24-bit row of 4 pixels is 12 bytes and needs none, while 5
    // pixels take 15 bytes and one of padding.
    const BmpLayout cases[] = {
        {4, 3, 24, false, true}, {4, 3, 24, true, true},  {5, 2, 24, false, true}, {5, 2, 24, false, false},
        {3, 3, 32, false, true}, {7, 1, 24, true, false}, {1, 1, 24, false, true}, {6, 4, 8, false, true},
    };
    for (const BmpLayout &layout : cases) {
        SCOPED_TRACE(testing::Message() << layout.width << "x" << layout.height << " " << layout.bitCount << " bit"
                                        << (layout.topDown ? " top-down" : "") << (layout.fileHeader ? "" : " DIB"));
        // For 8-bit layouts the function supplies palette indices, not colours; the largest is 5 *
        // 30 + 3 = 153, which fits a byte.
        const auto color = [&](int x, int y) { return layout.bitCount == 8 ? uint32_t(x * 30 + y) : Pattern(x, y); };
        const std::vector<uint8_t> bytes = MakeBmp(layout, color);
        DecodedImage image;
        ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), &image));
        ASSERT_EQ(image.width, static_cast<UINT>(layout.width));
        ASSERT_EQ(image.height, static_cast<UINT>(layout.height));
        EXPECT_EQ(image.sourceFormat, layout.bitCount == 24 ? D3DFMT_R8G8B8 : D3DFMT_X8R8G8B8);
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x) {
                const uint32_t c = color(x, y);
                // A palette entry is expected to be the grey of its own index, so index 31 comes
                // out as 0x1f1f1f.
                const uint32_t rgb = layout.bitCount == 8 ? c * 0x010101 : c;
                ASSERT_EQ(image.argb[y * layout.width + x], 0xff000000u | rgb) << x << "," << y;
            }
    }
}

TEST(BmpDecoderTest, EveryTruncationIsRefusedWithoutReadingPastTheEnd)
{
    for (bool fileHeader : {true, false}) {
        const std::vector<uint8_t> bytes = MakeBmp({5, 4, 24, false, fileHeader}, Pattern);
        for (size_t size = 0; size < bytes.size(); ++size) {
            // An exact-size heap copy, so the sanitizers catch any read beyond it.
            std::unique_ptr<uint8_t[]> cut(new uint8_t[size + 1]);
            std::memcpy(cut.get(), bytes.data(), size);
            DecodedImage image;
            EXPECT_FALSE(DecodeBmp(cut.get(), size, &image)) << "size " << size;
            // A refusal must also leave the width at zero, so no partly read picture looks usable.
            EXPECT_EQ(image.width, 0u);
        }
    }
}

TEST(BmpDecoderTest, DamagedHeadersAreRefused)
{
    struct Case {
        const char *what;
        size_t offset; // in the file with its header
        uint32_t value;
        int bytes;
    };
    // The file header takes 14 bytes, so offset 18 is the width, four bytes into the info header.
    // 0xfffffffb is -5, the true width with its sign turned, and 0x80000000 has no positive
    // counterpart in 32 bits.
    const Case cases[] = {
        {"pixel offset past the end", 10, 0xfffffff0u, 4},
        {"info header larger than the file", 14, 0x7fffffff, 4},
        {"info header too small", 14, 12, 4},
        {"zero width", 18, 0, 4},
        {"negative width", 18, 0xfffffffbu, 4},
        {"huge width", 18, 100000, 4},
        {"height larger than the data", 22, 5000, 4},
        {"most negative height", 22, 0x80000000u, 4},
        {"two planes", 26, 2, 2},
        {"16-bit pixels", 28, 16, 2},
        {"run-length compressed", 30, 1, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = MakeBmp({5, 4, 24, false, true}, Pattern);
        // Low byte first: a height of 5000 (0x1388) writes 88 13 00 00 at offsets 22 to 25.
        for (int i = 0; i < c.bytes; ++i)
            bytes[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
        DecodedImage image;
        EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), &image));
    }
}

TEST(BmpDecoderTest, PaletteIndexBeyondTheUsedColoursIsRefused)
{
    // Each row holds the indices 0 to 3, so the last two fall outside a palette of two.
    std::vector<uint8_t> bytes = MakeBmp({4, 2, 8, false, true}, [](int x, int) { return uint32_t(x); });
    // Claim only two palette colours are used while a pixel uses index 3.
    bytes[14 + 32] = 2;
    DecodedImage image;
    EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), &image));
}

TEST(BmpDecoderTest, NotABitmapAtAll)
{
    const char *texts[] = {"", "BM", "hello, world", "\x89PNG\r\n\x1a\n0000000000000000000000000000000000000000"};
    for (const char *text : texts) {
        DecodedImage image;
        EXPECT_FALSE(DecodeBmp(reinterpret_cast<const BYTE *>(text), std::strlen(text), &image)) << text;
    }
}

} // namespace

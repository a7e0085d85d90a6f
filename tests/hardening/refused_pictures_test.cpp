// Damaged JPEG pictures: a Huffman table that announces more than 256 codes, or is cut short, is refused
// before the decoder fills its fixed tables from it; tables that fit are let through.
#include "platform/image/image_decoder.h"
#include "platform/image/jpeg_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Start of image, one Huffman table segment with these 16 counts (and as many values), end of image.
Bytes JpegWithTable(const Bytes &counts, size_t valuesGiven)
{
    const size_t length = 2 + 1 + counts.size() + valuesGiven;
    Bytes data;
    for (const int byte : {0xFF, 0xD8, 0xFF, 0xC4, static_cast<int>(length >> 8), static_cast<int>(length & 0xFF), 0})
        data.push_back(static_cast<BYTE>(byte));
    for (const BYTE count : counts)
        data.push_back(count);
    for (size_t i = 0; i < valuesGiven; ++i)
        data.push_back(static_cast<BYTE>(i));
    data.push_back(0xFF);
    data.push_back(0xD9);
    return data;
}

TEST(RefusedPictures, HuffmanTablesBeyondTheirBoundsAreRefused)
{
    const Bytes tooMany(16, 20);                                         // 320 codes
    const Bytes fits = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}; // 12 codes
    const Bytes overfull = JpegWithTable(tooMany, 320);
    EXPECT_FALSE(JpegHuffmanTablesFit(overfull.data(), overfull.size()));
    const Bytes cut = JpegWithTable(fits, 12);
    EXPECT_FALSE(JpegHuffmanTablesFit(cut.data(), cut.size() - 8));
    const Bytes good = JpegWithTable(fits, 12);
    EXPECT_TRUE(JpegHuffmanTablesFit(good.data(), good.size()));
    // Fill bytes before the start of the image, as the decoder allows them.
    Bytes filled = overfull;
    filled.insert(filled.begin(), 3, 0xFF);
    EXPECT_FALSE(JpegHuffmanTablesFit(filled.data(), filled.size()));
    // Not JPEG at all: left to the other decoders.
    const Bytes bitmap = {'B', 'M', 0xFF, 0xC4, 0xFF, 0xFF};
    EXPECT_TRUE(JpegHuffmanTablesFit(bitmap.data(), bitmap.size()));
}

TEST(RefusedPictures, DecoderRefusesTheTableThatOverflowed)
{
    // The smallest input found by fuzzing that made the decoder write past its table.
    const Bytes found = {0xff, 0xd8, 0xff, 0xff, 0xff, 0xc4, 0x3c, 0x39, 0x0,  0x0,  0x0, 0x7,  0x0,
                         0x0,  0x0,  0x2,  0x0,  0x0,  0x0,  0x1,  0x0,  0x4,  0x0,  0x0, 0x0,  0x0,
                         0x0,  0x8,  0x0,  0x0,  0xb,  0x0,  0x13, 0xb,  0x0,  0x13, 0x0, 0xe7, 0x0,
                         0x0,  0x21, 0xc4, 0xc4, 0xc4, 0xc4, 0xc4, 0xc4, 0xff, 0x32, 0xff};
    DecodedImage image;
    EXPECT_FALSE(DecodeImage(found.data(), found.size(), &image));
    const Bytes tooMany = JpegWithTable(Bytes(16, 20), 320);
    EXPECT_FALSE(DecodeImage(tooMany.data(), tooMany.size(), &image));
    EXPECT_EQ(image.width, 0u);
}

} // namespace

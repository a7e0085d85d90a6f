// PNG pictures of surfaces: the exact pixels of the asked rectangle, read back through the image decoder.
#include "platform/image/image_decoder.h"
#include "platform/image/png_writer.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using namespace testsupport;

// Surfaces with known pixels are written by WriteSurfacePng and read back through ReadPng, so the
// tests compare pixels and do not depend on how the file is compressed. TempPath puts the process
// id in the name, which keeps runs at the same time apart. Each surface is released by its test
// before the device holder goes out of scope.
std::string TempPath(const char *name)
{
    return std::string(testing::TempDir()) + "/eggcatch_" + std::to_string(getpid()) + "_" + name;
}

bool ReadPng(const std::string &path, DecodedImage *image)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second byte of a PNG signature is 'P', so another picture format that the decoder might
    // read does not pass. The size is tested first, because a file that could not be opened gives
    // no bytes to index.
    return bytes.size() > 8 && bytes[1] == 'P' && DecodeImage(bytes.data(), bytes.size(), image);
}

TEST(PngWriterTest, WritesExactlyTheRectangle)
{
    CNullDeviceHolder holder;
    IDirect3DSurface8 *sheet = MakeSheet(holder.device, 1);
    const std::string path = TempPath("lcd.png");
    // The right and bottom edges are exclusive, which makes this 314 by 198 pixels.
    const RECT lcd = {0, 0, 314, 198};
    ASSERT_TRUE(WriteSurfacePng(sheet, &lcd, path.c_str()));
    DecodedImage image;
    ASSERT_TRUE(ReadPng(path, &image));
    ASSERT_EQ(image.width, 314u);
    ASSERT_EQ(image.height, 198u);
    EXPECT_FALSE(image.hasAlpha);
    for (int y = 0; y < 198; y += 7)
        for (int x = 0; x < 314; x += 5)
            ASSERT_EQ(image.argb[y * 314 + x], 0xff000000u | SheetPixel(1, x, y)) << x << "," << y;

    // A rectangle away from the corner shows that its offset is applied: index 2 of its single row
    // is x = 100 + 2, y = 200. The path is used again, so the small picture has to replace the
    // larger one.
    const RECT inner = {100, 200, 103, 201};
    ASSERT_TRUE(WriteSurfacePng(sheet, &inner, path.c_str()));
    ASSERT_TRUE(ReadPng(path, &image));
    ASSERT_EQ(image.width, 3u);
    EXPECT_EQ(image.argb[2], 0xff000000u | SheetPixel(1, 102, 200));
    sheet->Release();
    std::remove(path.c_str());
}

TEST(PngWriterTest, SixteenBitSurfacesAreWidenedToFullScale)
{
    CNullDeviceHolder holder;
    IDirect3DSurface8 *surface = nullptr;
    ASSERT_EQ(holder.device->CreateImageSurface(2, 1, D3DFMT_R5G6B5, &surface), D3D_OK);
    D3DLOCKED_RECT locked = {};
    surface->LockRect(&locked, nullptr, 0);
    static_cast<WORD *>(locked.pBits)[0] = 0xffff;
    static_cast<WORD *>(locked.pBits)[1] = 0xf800;
    surface->UnlockRect();
    const std::string path = TempPath("r5g6b5.png");
    ASSERT_TRUE(WriteSurfacePng(surface, nullptr, path.c_str()));
    DecodedImage image;
    ASSERT_TRUE(ReadPng(path, &image));
    // Full scale means that 31 of 31 and 63 of 63 both become 255; shifting alone would give 248
    // and 252.
    EXPECT_EQ(image.argb[0], 0xffffffffu);
    EXPECT_EQ(image.argb[1], 0xffff0000u);
    surface->Release();
    std::remove(path.c_str());
}

TEST(PngWriterTest, RefusesRectanglesOutsideAndLeavesNoFile)
{
    CNullDeviceHolder holder;
    IDirect3DSurface8 *surface = MakeBlank(holder.device, 16, 16);
    const std::string path = TempPath("refused.png");
    // A file left by an earlier run would make the fopen check below fail.
    std::remove(path.c_str());
    // In turn: one column past the width of 16, a negative left edge, no width, and edges in
    // reversed order.
    const RECT bad[] = {{0, 0, 17, 16}, {-1, 0, 4, 4}, {4, 4, 4, 8}, {8, 8, 4, 4}};
    for (const RECT &r : bad)
        EXPECT_FALSE(WriteSurfacePng(surface, &r, path.c_str()));
    EXPECT_FALSE(WriteSurfacePng(nullptr, nullptr, path.c_str()));
    EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
    surface->Release();
}

} // namespace

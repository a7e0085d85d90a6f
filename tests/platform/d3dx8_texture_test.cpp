// Textures from files and bitmap resources: size and mip chain from the picture, the format asked for with
// its pixel conversion, scaling to an asked size, and damaged or missing pictures refused.
#include "platform/d3d8/pixel_format.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/win32/resource_table.h"
#include "platform/win32/resources.h"
#include "support/bmp_builder.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using namespace testsupport;

// Pictures made by MakeBmp are saved as temporary files or registered as bitmap resources, turned
// into textures on a null device, and read back pixel by pixel through TexturePixel. Pattern makes
// the colour depend on position; its channels stay within their bytes for x below 16 and y below
// 8, which holds for every picture whose pixels are compared. Files are removed at the end of each
// test that writes them, and resource overrides are cleared by the fixture. The last test checks
// the D3DX buffer and needs no device.
uint32_t Pattern(int x, int y) { return static_cast<uint32_t>((x * 16) << 16 | (y * 32) << 8 | (255 - x * 8)); }

std::string TempPath(const char *name)
{
    // The process id keeps test processes running side by side from overwriting each other's
    // files.
    return std::string(testing::TempDir()) + "/eggcatch_" + std::to_string(getpid()) + "_" + name;
}

void WriteFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    // A failed assertion leaves only this helper; the calling test carries on and then fails on
    // the missing file.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Returns the pixel as 32-bit ARGB whatever the texture's format, so one expected value can serve
// several formats.
DWORD TexturePixel(IDirect3DTexture8 *texture, UINT level, int x, int y)
{
    D3DSURFACE_DESC desc = {};
    texture->GetLevelDesc(level, &desc);
    D3DLOCKED_RECT locked = {};
    // Zero matches none of the values expected in these tests, so a failed lock shows up as a
    // wrong pixel.
    if (texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return 0;
    // Rows are stepped by the pitch, which may be larger than the width times the pixel size.
    const DWORD value = D3DReadPixel(static_cast<const BYTE *>(locked.pBits) + y * locked.Pitch +
                                         x * D3DFormatBytesPerPixel(desc.Format),
                                     desc.Format);
    texture->UnlockRect(level);
    return value;
}

class D3DXTextureTest : public testing::Test {
protected:
    // Overrides are not tied to the fixture object, so without this a later test could find a
    // sheet set by an earlier one.
    void TearDown() override { ClearResourceOverrides(); }
    CNullDeviceHolder holder;
};

TEST_F(D3DXTextureTest, FromFileTakesSizeAndFullMipChainFromThePictureInTheManagedPool)
{
    const std::string path = TempPath("pattern.bmp");
    WriteFile(path, MakeBmp({8, 4, 24, false, true}, Pattern));
    IDirect3DTexture8 *texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(holder.device, path.c_str(), &texture), D3D_OK);
    // The chain halves down to one pixel: 8x4, 4x2, 2x1, 1x1.
    EXPECT_EQ(texture->GetLevelCount(), 4u);
    D3DSURFACE_DESC desc = {};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 8u);
    EXPECT_EQ(desc.Height, 4u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(TexturePixel(texture, 0, x, y), 0xff000000u | Pattern(x, y));
    // Level 1 pixel (1,0) averages pixels (2..3, 0..1) of level 0, channel by channel.
    const DWORD expectedRed = ((2 * 16 + 3 * 16) * 2 + 2) / 4;
    // Red is 32 and 48, each on two rows, so (80 * 2 + 2) / 4 gives 40; the added 2 rounds to
    // nearest.
    EXPECT_EQ((TexturePixel(texture, 1, 1, 0) >> 16) & 0xff, expectedRed);
    texture->Release();
    std::remove(path.c_str());
}

TEST_F(D3DXTextureTest, FormatAskedForIsUsedWithConvertedPixels)
{
    const std::string path = TempPath("convert.bmp");
    // Each channel is either 0 or 255, values that survive reduction to 5 or 6 bits and expansion
    // back, so the comparison can be exact in every format.
    WriteFile(path, MakeBmp({2, 2, 24, true, true}, [](int x, int y) {
                  const uint32_t colors[4] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
                  return colors[y * 2 + x];
              }));
    struct Case {
        D3DFORMAT format;
        DWORD expected[4];
    };
    // Formats without alpha must read back as opaque, and the one with alpha must have been filled
    // with 0xff, since the picture carries none.
    const Case cases[] = {
        {D3DFMT_R5G6B5, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff}},
        {D3DFMT_X1R5G5B5, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff}},
        {D3DFMT_A8R8G8B8, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff}},
        {D3DFMT_X8R8G8B8, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff}},
    };
    for (const Case &c : cases) {
        IDirect3DTexture8 *texture = nullptr;
        // The default sizes take the picture's own, and the 1 asks for a single mip level.
        ASSERT_EQ(D3DXCreateTextureFromFileExA(holder.device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, c.format,
                                               D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr,
                                               &texture),
                  D3D_OK);
        D3DSURFACE_DESC desc = {};
        texture->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.Format, c.format);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TexturePixel(texture, 0, i % 2, i / 2), c.expected[i]) << "format " << c.format << " " << i;
        texture->Release();
    }
    std::remove(path.c_str());
}

TEST_F(D3DXTextureTest, AskedSizeScalesThePictureAndInfoDescribesTheSource)
{
    const std::string path = TempPath("scale.bmp");
    WriteFile(path, MakeBmp({4, 2, 24, false, true}, Pattern));
    IDirect3DTexture8 *texture = nullptr;
    D3DXIMAGE_INFO info = {};
    ASSERT_EQ(D3DXCreateTextureFromFileExA(holder.device, path.c_str(), 8, 4, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                           D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr, &texture),
              D3D_OK);
    // The info keeps the file's 4 by 2 size and 24-bit format, although the texture is 8 by 4 with
    // 32-bit pixels.
    EXPECT_EQ(info.Width, 4u);
    EXPECT_EQ(info.Height, 2u);
    EXPECT_EQ(info.Format, D3DFMT_R8G8B8);
    D3DSURFACE_DESC desc = {};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 8u);
    // Each source pixel becomes a 2 by 2 block, so (7, 3) comes from (3, 1) and (2, 0) from (1,
    // 0). The match is exact, so blending with neighbouring pixels would fail here.
    EXPECT_EQ(TexturePixel(texture, 0, 7, 3), 0xff000000u | Pattern(3, 1));
    EXPECT_EQ(TexturePixel(texture, 0, 2, 0), 0xff000000u | Pattern(1, 0));
    texture->Release();
    std::remove(path.c_str());
}

TEST_F(D3DXTextureTest, FromResourceReadsFilesAndBareDibsByNameInAnyCase)
{
    for (bool fileHeader : {true, false}) {
        const std::vector<uint8_t> bmp = MakeBmp({3, 5, 24, false, fileHeader}, Pattern);
        // Registered in capitals and looked up in small letters below. The second pass registers
        // the same name again, this time without the file header, the form in which Windows keeps
        // bitmap resources.
        SetResourceOverride(RT_BITMAP, "PROBESHEET", bmp.data(), static_cast<DWORD>(bmp.size()));
        IDirect3DTexture8 *texture = nullptr;
        ASSERT_EQ(D3DXCreateTextureFromResourceExA(holder.device, nullptr, "probesheet", D3DX_DEFAULT, D3DX_DEFAULT,
                                                   D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                                   D3DX_DEFAULT, 0, nullptr, nullptr, &texture),
                  D3D_OK);
        // The last pixel of the bottom row. Rows of 9 bytes are padded to 12, so a mistake in
        // padding or row order would miss it.
        EXPECT_EQ(TexturePixel(texture, 0, 2, 4), 0xff000000u | Pattern(2, 4));
        texture->Release();
    }
}

TEST_F(D3DXTextureTest, MissingOrDamagedPicturesLeaveNoTexture)
{
    const std::string garbage = TempPath("garbage.bmp");
    WriteFile(garbage, std::vector<uint8_t>(300, 0x42));
    std::vector<uint8_t> cut = MakeBmp({16, 16, 24, false, true}, Pattern);
    // A row of 16 pixels is 48 bytes and has no padding, so the missing byte is part of a pixel.
    cut.resize(cut.size() - 1);
    const std::string truncated = TempPath("truncated.bmp");
    WriteFile(truncated, cut);

    const std::string paths[] = {garbage, truncated, TempPath("missing.bmp")};
    for (const std::string &path : paths) {
        // Starts as a non-null marker, so the null check below proves that the failing call
        // cleared it. The marker is not an object and must never be released.
        IDirect3DTexture8 *texture = reinterpret_cast<IDirect3DTexture8 *>(1);
        EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileA(holder.device, path.c_str(), &texture))) << path;
        EXPECT_EQ(texture, nullptr);
    }
    IDirect3DTexture8 *texture = nullptr;
    EXPECT_TRUE(FAILED(D3DXCreateTextureFromResourceExA(holder.device, nullptr, "NO_SUCH_SHEET", D3DX_DEFAULT,
                                                        D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                        D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &texture)));
    EXPECT_EQ(texture, nullptr);
    // Only two files need removing; the third path was never created.
    std::remove(garbage.c_str());
    std::remove(truncated.c_str());
}

TEST(D3DXBufferTest, ZeroedBlockOfTheAskedSize)
{
    ID3DXBuffer *buffer = nullptr;
    ASSERT_EQ(D3DXCreateBuffer(64, &buffer), D3D_OK);
    EXPECT_EQ(buffer->GetBufferSize(), 64u);
    // This memory belongs to the buffer, so it is read before Release.
    const auto *bytes = static_cast<const unsigned char *>(buffer->GetBufferPointer());
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(bytes[i], 0);
    buffer->Release();
    // With nowhere to store the result, the call must report an error instead of writing through
    // the null pointer.
    EXPECT_EQ(D3DXCreateBuffer(4, nullptr), D3DERR_INVALIDCALL);
}

} // namespace

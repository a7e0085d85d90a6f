// Memory textures: the mip chain, level surfaces, locking rules and the change report a GPU backend reads.
#include "platform/d3d8/memory_texture.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CNullDeviceHolder;

// Builds textures and image surfaces on a null device and checks how they are sized, locked and
// shared. Writable locks leave a changed area and a higher version number on the level they
// touched, and clearing the area starts the next report. Locks on a texture name a level, while a
// surface taken from it reaches the same pixels by itself.
TEST(MemoryTextureTest, LevelsHalveDownToOnePixel)
{
    CNullDeviceHolder holder;
    struct Case {
        UINT width, height, levels;
        UINT expectedLevels;
        UINT lastWidth, lastHeight;
    };
    // A level count of 0 asks for the full chain, and a count that is too large is cut to it, so
    // 8x8 with 20 asked gives 4. Each side halves, rounding down and stopping at 1: 640 goes 320,
    // 160, 80, 40, 20, 10, 5, 2, 1, which makes ten levels with the first.
    const Case cases[] = {
        {512, 512, 0, 10, 1, 1},    {640, 480, 0, 10, 1, 1}, {256, 128, 0, 9, 1, 1},
        {512, 512, 1, 1, 512, 512}, {64, 16, 3, 3, 16, 4},   {8, 8, 20, 4, 1, 1},
    };
    for (const Case &c : cases) {
        IDirect3DTexture8 *texture = nullptr;
        ASSERT_EQ(
            holder.device->CreateTexture(c.width, c.height, c.levels, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture),
            D3D_OK);
        EXPECT_EQ(texture->GetLevelCount(), c.expectedLevels) << c.width << "x" << c.height;
        D3DSURFACE_DESC desc = {};
        ASSERT_EQ(texture->GetLevelDesc(c.expectedLevels - 1, &desc), D3D_OK);
        EXPECT_EQ(desc.Width, c.lastWidth);
        EXPECT_EQ(desc.Height, c.lastHeight);
        EXPECT_EQ(texture->GetLevelDesc(c.expectedLevels, &desc), D3DERR_INVALIDCALL);
        texture->Release();
    }
}

TEST(MemoryTextureTest, UnknownFormatsAndEmptySizesAreRefused)
{
    CNullDeviceHolder holder;
    IDirect3DTexture8 *texture = nullptr;
    EXPECT_EQ(holder.device->CreateTexture(0, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(holder.device->CreateTexture(4, 4, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
}

TEST(MemoryTextureTest, LevelSurfaceSharesThePixelsAndOutlivesTheTexture)
{
    CNullDeviceHolder holder;
    IDirect3DTexture8 *texture = nullptr;
    ASSERT_EQ(holder.device->CreateTexture(16, 8, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked = {};
    ASSERT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3D_OK);
    // Level 1 of a 16x8 texture is 8x4, and a pixel takes two bytes, so a row is 16 bytes. The
    // write below lands in row 3, column 5.
    EXPECT_EQ(locked.Pitch, 8 * 2);
    static_cast<WORD *>(locked.pBits)[3 * 8 + 5] = 0xf81f;
    texture->UnlockRect(1);

    IDirect3DSurface8 *level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(1, &level), D3D_OK);
    // The surface keeps the pixels alive from here on, so the read below must not depend on the
    // texture.
    texture->Release();
    D3DLOCKED_RECT part = {};
    // Right and bottom are exclusive, so this is the single pixel at column 5, row 3, and the
    // returned pointer must address it directly.
    const RECT rect = {5, 3, 6, 4};
    ASSERT_EQ(level->LockRect(&part, &rect, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(*static_cast<WORD *>(part.pBits), 0xf81f);
    level->UnlockRect();
    level->Release();
}

TEST(MemoryTextureTest, LocksMustFitAndNotNest)
{
    CNullDeviceHolder holder;
    IDirect3DSurface8 *surface = nullptr;
    ASSERT_EQ(holder.device->CreateImageSurface(10, 10, D3DFMT_X8R8G8B8, &surface), D3D_OK);
    D3DLOCKED_RECT locked = {};
    // In turn: one column too wide, a negative left edge, one row too low, and a right edge left
    // of the left edge.
    const RECT outside[] = {{0, 0, 11, 1}, {-1, 0, 2, 2}, {0, 9, 1, 11}, {5, 5, 4, 6}};
    for (const RECT &r : outside)
        EXPECT_EQ(surface->LockRect(&locked, &r, 0), D3DERR_INVALIDCALL);
    // The refused locks must not have left the surface locked, so there is nothing to unlock.
    EXPECT_EQ(surface->UnlockRect(), D3DERR_INVALIDCALL);
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(surface->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(surface->UnlockRect(), D3D_OK);
    surface->Release();
}

TEST(MemoryTextureTest, WritableLocksReportTheirAreaAndReadOnlyLocksNothing)
{
    CNullDeviceHolder holder;
    IDirect3DTexture8 *texture = nullptr;
    ASSERT_EQ(holder.device->CreateTexture(32, 32, 2, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    CMemorySurface *level0 = static_cast<CMemoryTexture *>(texture)->Level(0);
    CMemorySurface *level1 = static_cast<CMemoryTexture *>(texture)->Level(1);
    EXPECT_FALSE(level0->IsDirty());
    D3DLOCKED_RECT locked = {};

    const RECT first = {2, 3, 5, 9};
    texture->LockRect(0, &locked, &first, 0);
    texture->UnlockRect(0);
    const uint64_t afterFirst = level0->Version();
    const RECT second = {20, 1, 21, 2};
    texture->LockRect(0, &locked, &second, 0);
    texture->UnlockRect(0);
    EXPECT_GT(level0->Version(), afterFirst);
    ASSERT_TRUE(level0->IsDirty());
    // The area is the bounding box of both locks: left 2 and bottom 9 come from the first, top 1
    // and right 21 from the second.
    EXPECT_EQ(level0->DirtyRect().left, 2);
    EXPECT_EQ(level0->DirtyRect().top, 1);
    EXPECT_EQ(level0->DirtyRect().right, 21);
    EXPECT_EQ(level0->DirtyRect().bottom, 9);
    EXPECT_FALSE(level1->IsDirty());

    level0->ClearDirty();
    const uint64_t cleared = level0->Version();
    texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    texture->UnlockRect(0);
    EXPECT_FALSE(level0->IsDirty());
    EXPECT_EQ(level0->Version(), cleared);
    texture->Release();
}

} // namespace

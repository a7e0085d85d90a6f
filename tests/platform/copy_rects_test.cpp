// CopyRects between memory surfaces: exact, rectangle by rectangle in order, one format, and a call with
// any rectangle outside either surface refused without writing anything.
#include "platform/d3d8/memory_surface.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// The fixture gives each test a fresh patterned sheet and a blank 64 by 32 target, both made on a
// null device. Tests call CopyRects, read the surface back and compare it with pixels computed
// independently by Expected, with SheetPixel or with the untouched fill. The surfaces are released
// in TearDown, while the holder that supplies the device is still alive.
class CopyRectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Borrowed from the holder, so TearDown does not release it.
        device = holder.device;
        sheet = MakeSheet(device, 1);
        target = MakeBlank(device, 64, 32);
    }
    void TearDown() override
    {
        SAFE_RELEASE(sheet);
        SAFE_RELEASE(target);
    }

    // What the target must hold after copying the given rectangles to the given points, computed pixel by pixel.
    std::vector<uint32_t> Expected(const std::vector<RECT> &rects, const std::vector<POINT> &points) const
    {
        // Starting from the untouched fill means a stray write outside the rectangles also fails
        // the comparison.
        std::vector<uint32_t> pixels(64 * 32, kUntouched);
        // Later rectangles overwrite earlier ones, as the real copy must. An empty one such as {0,
        // 0, 0, 5} adds nothing because its x loop never runs. Nothing is clipped, so the
        // rectangles must fit the target.
        for (size_t i = 0; i < rects.size(); ++i)
            for (LONG y = rects[i].top; y < rects[i].bottom; ++y)
                for (LONG x = rects[i].left; x < rects[i].right; ++x)
                    pixels[(points[i].y + y - rects[i].top) * 64 + points[i].x + x - rects[i].left] = SheetPixel(1, x,
                                                                                                                 y);
        return pixels;
    }

    CNullDeviceHolder holder;
    IDirect3DDevice8 *device = nullptr;
    IDirect3DSurface8 *sheet = nullptr;
    IDirect3DSurface8 *target = nullptr;
};

TEST_F(CopyRectsTest, CopiesEachRectangleUnscaledToItsPointInOrder)
{
    // The second rectangle overlaps the first one's destination: order decides which pixels win.
    const std::vector<RECT> rects = {{10, 200, 30, 220}, {100, 300, 110, 305}, {511, 511, 512, 512}, {0, 0, 0, 5}};
    // The second copy covers x 15 to 24 and y 10 to 14, overwriting the first where x is 15 to 19.
    // The third moves the sheet's last pixel to the target's last, and the empty fourth must not
    // make the call fail.
    const std::vector<POINT> points = {{0, 0}, {15, 10}, {63, 31}, {5, 5}};
    ASSERT_EQ(device->CopyRects(sheet, rects.data(), 4, target, points.data()), D3D_OK);
    EXPECT_EQ(ReadPixels(target), Expected(rects, points));
}

TEST_F(CopyRectsTest, AnyRectangleOutsideRefusesTheWholeCall)
{
    struct Case {
        const char *what;
        RECT rect;
        POINT point;
    };
    // Several cases miss by a single pixel: 513 against a width of 512, 57 + 8 = 65 against 64, 29
    // + 4 = 33 against 32. In the last one the point plus 8 exceeds a signed 32-bit value, so a
    // wrapped sum would look negative and pass a simple comparison.
    const Case cases[] = {
        {"source past the right edge", {500, 0, 513, 4}, {0, 0}},
        {"source past the bottom", {0, 510, 4, 513}, {0, 0}},
        {"negative source", {-1, 0, 4, 4}, {0, 0}},
        {"inverted source", {8, 0, 4, 4}, {0, 0}},
        {"destination past the right edge", {0, 0, 8, 4}, {57, 0}},
        {"destination past the bottom", {0, 0, 8, 4}, {0, 29}},
        {"negative destination", {0, 0, 8, 4}, {-1, 0}},
        {"destination wrapping around", {0, 0, 8, 4}, {0x7ffffffe, 0}},
    };
    const RECT good = {0, 0, 16, 16};
    const POINT goodPoint = {0, 0};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A valid rectangle first: it must not be written either.
        const RECT rects[2] = {good, c.rect};
        const POINT points[2] = {goodPoint, c.point};
        EXPECT_EQ(device->CopyRects(sheet, rects, 2, target, points), D3DERR_INVALIDCALL);
        EXPECT_EQ(ReadPixels(target), std::vector<uint32_t>(64 * 32, kUntouched));
    }
}

TEST_F(CopyRectsTest, FormatsMustMatchAndSurfacesMustBeUnlocked)
{
    IDirect3DSurface8 *other = nullptr;
    // The same size as the target, so only the format can be the reason for refusal.
    ASSERT_EQ(device->CreateImageSurface(64, 32, D3DFMT_R5G6B5, &other), D3D_OK);
    const RECT rect = {0, 0, 4, 4};
    const POINT point = {0, 0};
    EXPECT_EQ(device->CopyRects(sheet, &rect, 1, other, &point), D3DERR_INVALIDCALL);
    other->Release();

    D3DLOCKED_RECT locked = {};
    ASSERT_EQ(target->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(device->CopyRects(sheet, &rect, 1, target, &point), D3DERR_INVALIDCALL);
    target->UnlockRect();
    // The target is unlocked again by now, so this refusal comes from the null source alone.
    EXPECT_EQ(device->CopyRects(nullptr, &rect, 1, target, &point), D3DERR_INVALIDCALL);
    // The same arguments that failed under the lock now succeed, which shows the lock was the
    // cause.
    EXPECT_EQ(device->CopyRects(sheet, &rect, 1, target, &point), D3D_OK);
}

TEST_F(CopyRectsTest, NullPointsKeepEachRectanglesOwnPlace)
{
    // Made with a different number from the fixture's sheet, so copied and kept pixels can be told
    // apart.
    IDirect3DSurface8 *second = MakeSheet(device, 2);
    const RECT rects[] = {{3, 4, 9, 8}, {40, 40, 41, 60}};
    ASSERT_EQ(device->CopyRects(sheet, rects, 2, second, nullptr), D3D_OK);
    const std::vector<uint32_t> pixels = ReadPixels(second);
    // Right and bottom are exclusive: {3, 4, 9, 8} ends at pixel (8, 7), so (8, 8) and (9, 4)
    // below still belong to the second sheet.
    EXPECT_EQ(pixels[4 * 512 + 3], SheetPixel(1, 3, 4));
    EXPECT_EQ(pixels[7 * 512 + 8], SheetPixel(1, 8, 7));
    EXPECT_EQ(pixels[59 * 512 + 40], SheetPixel(1, 40, 59));
    EXPECT_EQ(pixels[8 * 512 + 8], SheetPixel(2, 8, 8));
    EXPECT_EQ(pixels[4 * 512 + 9], SheetPixel(2, 9, 4));
    second->Release();
}

TEST_F(CopyRectsTest, OverlappingCopyWithinOneSurfaceIsExact)
{
    const RECT rect = {0, 0, 20, 20};
    const POINT point = {5, 3};
    // Source rows 3 to 19 are also destination rows. Copying straight from the top would overwrite
    // row 3 with row 0 before row 3 had been read.
    ASSERT_EQ(device->CopyRects(sheet, &rect, 1, sheet, &point), D3D_OK);
    const std::vector<uint32_t> pixels = ReadPixels(sheet);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(pixels[(y + 3) * 512 + x + 5], SheetPixel(1, x, y)) << x << "," << y;
}

TEST_F(CopyRectsTest, DestinationReportsTheChangedArea)
{
    auto *memory = dynamic_cast<CMemorySurface *>(target);
    ASSERT_NE(memory, nullptr);
    // Cleared first so that the area reported below comes from this copy alone.
    memory->ClearDirty();
    const uint64_t before = memory->Version();
    const RECT rects[] = {{0, 0, 4, 4}, {0, 0, 2, 3}};
    const POINT points[] = {{10, 2}, {30, 20}};
    ASSERT_EQ(device->CopyRects(sheet, rects, 2, target, points), D3D_OK);
    EXPECT_GT(memory->Version(), before);
    ASSERT_TRUE(memory->IsDirty());
    const RECT dirty = memory->DirtyRect();
    // One rectangle encloses both destinations: (10, 2)-(14, 6) and (30, 20)-(32, 23) give (10,
    // 2)-(32, 23), including pixels between them that were not written.
    EXPECT_EQ(dirty.left, 10);
    EXPECT_EQ(dirty.top, 2);
    EXPECT_EQ(dirty.right, 32);
    EXPECT_EQ(dirty.bottom, 23);
}

} // namespace

// An LCD sprite's afterglow: after SwitchOff it is drawn once from the first afterglow sheet, three times from
// the palest one, then not at all; a second SwitchOff does not lengthen it.
#include "display/lcd_sprite.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testsupport;

enum Action { On, Off, Draw };

// On and Off steps leave sheet at 0; the test reads it for Draw steps alone.
struct Step {
    Action action;
    int sheet; // for Draw: the sheet the sprite's pixels come from, 0 for none
};

struct AfterglowCase {
    const char *what;
    std::vector<Step> steps;
};

class LcdSpriteTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Sheet numbers are the index plus one, so sheets[0] holds the pixels SheetPixel(1, ...)
        // gives and 0 stays free to mean nothing drawn.
        for (int i = 0; i < 3; ++i)
            sheets[i] = MakeSheet(holder.device, i + 1);
        target = MakeBlank(holder.device, 512, 512);
        blank = MakeBlank(holder.device, 512, 512);
    }
    void TearDown() override
    {
        for (IDirect3DSurface8 *&s : sheets)
            SAFE_RELEASE(s);
        SAFE_RELEASE(target);
        SAFE_RELEASE(blank);
    }

    // Which sheet both rectangles of the sprite came from this tick: 1..3, 0 for none, -1 for a mixture.
    int DrawnSheet()
    {
        // Probes two opposite corners of the 4x4 rectangle, (10, 20) and (13, 23), and the single
        // pixel of the other. Both source rectangles lie 200 rows below their targets, so target
        // (10, 20) must equal sheet pixel (10, 220). A colour that is neither untouched nor from a
        // sheet counts as -1.
        const std::vector<uint32_t> pixels = ReadPixels(target);
        // -2 means no probe has been read yet; it differs from every result a probe can give.
        int found = -2;
        for (const POINT p : {POINT{10, 20}, POINT{13, 23}, POINT{40, 5}}) {
            const uint32_t v = pixels[p.y * 512 + p.x];
            const int sy = p.y + 200;
            int sheet = v == kUntouched ? 0 : -1;
            for (int s = 1; s <= 3; ++s)
                if (v == SheetPixel(s, p.x, sy))
                    sheet = s;
            if (found != -2 && found != sheet)
                return -1;
            found = sheet;
        }
        return found;
    }

    CNullDeviceHolder holder;
    IDirect3DSurface8 *sheets[3] = {};
    IDirect3DSurface8 *target = nullptr;
    IDirect3DSurface8 *blank = nullptr;
};

TEST_F(LcdSpriteTest, AfterglowSequences)
{
    // In "switched off twice" the second Off comes after one afterglow draw: sheet 3 still follows
    // three times, then nothing, where a restarted afterglow would show sheet 2 again.
    const AfterglowCase cases[] = {
        {"lit for one tick",
         {{On, 0}, {Draw, 1}, {Off, 0}, {Draw, 2}, {Draw, 3}, {Draw, 3}, {Draw, 3}, {Draw, 0}, {Draw, 0}}},
        {"switched off twice", {{On, 0}, {Off, 0}, {Draw, 2}, {Off, 0}, {Draw, 3}, {Draw, 3}, {Draw, 3}, {Draw, 0}}},
        {"switched off while dark", {{Off, 0}, {Draw, 0}, {Off, 0}, {Draw, 0}}},
        {"switched on while fading", {{On, 0}, {Off, 0}, {Draw, 2}, {Draw, 3}, {On, 0}, {Draw, 1}, {Draw, 1}}},
        {"on and off between draws", {{On, 0}, {Off, 0}, {On, 0}, {Off, 0}, {Draw, 2}, {Draw, 3}}},
        {"never lit", {{Draw, 0}, {Draw, 0}}},
    };
    for (const AfterglowCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new sprite for each case, so no afterglow carries over from the case before.
        CLcdSprite sprite(2, sheets[0], sheets[1], sheets[2], target);
        sprite.rects[0] = {10, 220, 14, 224};
        sprite.points[0] = {10, 20};
        sprite.rects[1] = {40, 205, 41, 206};
        sprite.points[1] = {40, 5};
        int tick = 0;
        for (const Step &step : c.steps) {
            if (step.action == On) {
                sprite.SwitchOn();
                EXPECT_TRUE(sprite.IsLit());
            } else if (step.action == Off) {
                sprite.SwitchOff();
                EXPECT_FALSE(sprite.IsLit());
            } else {
                // Wipes the target before each draw. Without it the last draw's pixels would stay,
                // and a sprite that drew nothing would still seem to show its old sheet.
                holder.device->CopyRects(blank, nullptr, 0, target, nullptr);
                sprite.Draw(holder.device);
                EXPECT_EQ(DrawnSheet(), step.sheet) << "draw " << tick;
                ++tick;
            }
        }
    }
}

TEST_F(LcdSpriteTest, RebindMovesTheSourcesAndTarget)
{
    IDirect3DSurface8 *other = MakeBlank(holder.device, 512, 512);
    CLcdSprite sprite(1, sheets[0], sheets[1], sheets[2], target);
    sprite.rects[0] = {10, 220, 14, 224};
    sprite.points[0] = {10, 20};
    // The rectangles and points are set before Rebind and must survive it. The lit picture now
    // comes from sheet 3 and the first afterglow from sheet 1; the old binding would give 1 and 2.
    sprite.Rebind(sheets[2], sheets[0], sheets[1], other);
    sprite.SwitchOn();
    sprite.Draw(holder.device);
    EXPECT_EQ(PixelAt(other, 10, 20), SheetPixel(3, 10, 220));
    EXPECT_EQ(PixelAt(target, 10, 20), kUntouched);
    sprite.SwitchOff();
    sprite.Draw(holder.device);
    EXPECT_EQ(PixelAt(other, 10, 20), SheetPixel(1, 10, 220));
    // This surface is local to the test, so TearDown does not release it.
    other->Release();
}

} // namespace

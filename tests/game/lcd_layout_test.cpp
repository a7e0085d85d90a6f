// The LCD layout table: the same as the machine-readable copy in tools/tables.json, every rectangle inside the
// lit zone of the sheets and, at its point, inside the LCD picture; egg and wolf slot numbering.
#include "game/lcd_layout.h"
#include "support/tables_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The layout written the way tables.json writes it (without whitespace).
std::string LayoutAsJson()
{
    // The result is compared as plain text, so the order of slots and keys, and the lack of
    // whitespace, must match the file exactly.
    std::string out = "\"sprites\":[";
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const LcdSpriteLayout &s = kLcdLayout[slot];
        // The comma goes before each entry except the first, which leaves none after the last.
        out += (slot ? ",{" : "{");
        out += "\"slot\":" + std::to_string(slot) + ",\"name\":\"" + s.name + "\",\"rects\":[";
        for (int i = 0; i < s.count; ++i) {
            const LcdCell &c = s.cells[i];
            out += (i ? ",{" : "{");
            out += "\"x\":" + std::to_string(c.x) + ",\"y\":" + std::to_string(c.y) + ",\"w\":" + std::to_string(c.w) +
                   ",\"h\":" + std::to_string(c.h) + "}";
        }
        out += "]}";
    }
    return out + "]";
}

TEST(LcdLayoutTest, MatchesTheTablesFile)
{
    const std::string expected = testsupport::TablesJsonSection("sprites");
    // An empty section means there is nothing to compare with, so the test stops here instead of
    // printing the whole layout as a difference.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(LayoutAsJson(), expected);
}

TEST(LcdLayoutTest, EveryRectangleLiesInTheLitZoneAndTheLcdPicture)
{
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const LcdSpriteLayout &s = kLcdLayout[slot];
        // A slot without rectangles would pass the loop below unchecked, and a count above the
        // maximum would read past the cells, so both end the test.
        ASSERT_GE(s.count, 1) << s.name;
        ASSERT_LE(s.count, kLcdMaxSpriteRects) << s.name;
        for (int i = 0; i < s.count; ++i) {
            const LcdCell &c = s.cells[i];
            EXPECT_GT(c.w, 0) << s.name << " " << i;
            EXPECT_GT(c.h, 0) << s.name << " " << i;
            EXPECT_GE(c.x, 0) << s.name;
            EXPECT_GE(c.y, 0) << s.name;
            // Right and bottom edges are exclusive: a cell at x 300 may be at most 14 wide, as 300
            // + 14 = 314.
            EXPECT_LE(c.x + c.w, 314) << s.name << " " << i;
            EXPECT_LE(c.y + c.h, 198) << s.name << " " << i;
            // The same cell is also checked moved down by the sheet offset, where its bottom edge
            // may not pass 398.
            EXPECT_LE(c.y + kLcdSheetOffsetY + c.h, 398) << s.name << " " << i;
        }
    }
}

TEST(LcdLayoutTest, EggAndWolfSlots)
{
    for (int chute = 0; chute < kLcdChutes; ++chute)
        for (int step = 0; step < kLcdChuteSteps; ++step) {
            // Chute 3, step 4 must map to the slot named "Egg[3][4]", which fixes the order of the
            // two indices.
            const std::string name = "Egg[" + std::to_string(chute) + "][" + std::to_string(step) + "]";
            EXPECT_EQ(kLcdLayout[LcdEggSlot(chute, step)].name, name);
        }
    // Wolf positions go clockwise from the upper left, so position 2 is the lower right and not
    // the lower left.
    const char *wolfNames[4] = {"WolfUpperLeft", "WolfUpperRight", "WolfLowerRight", "WolfLowerLeft"};
    for (int pos = 0; pos < 4; ++pos)
        EXPECT_STREQ(kLcdLayout[LcdWolfSlot(pos)].name, wolfNames[pos]);
    EXPECT_STREQ(kLcdLayout[LcdSlot::AlarmBell].name, "AlarmBell");
    EXPECT_STREQ(kLcdLayout[LcdSlot::ChickRight4].name, "ChickRight4");
}

} // namespace

// The LCD panel: sprites built from the layout, Rebind and AllOff, and the alarm settings in x04.dat
// (defaults for a fresh folder or a damaged file, written back when the panel goes).
#include "display/lcd_panel.h"
#include "support/game_session.h"
#include "support/memory_sheets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace testsupport;

// Checks the panel as keeper of the alarm settings and as holder of the sprites. Each test has its
// own scratch folder, so x04.dat is absent until a panel or WriteText makes it. A panel reads the
// file when it is built and writes it when it is destroyed, so a test puts text there before
// building one. Tests that draw nothing pass null surfaces. FileText gives an empty string for a
// file that cannot be opened.
std::string FileText(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the text is complete on disk before
// a panel reads it. Earlier contents are replaced, and no line end is added.
void WriteText(const char *path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class LcdPanelTest : public testing::Test {
protected:
    CScratchFolder folder;
    CNullDeviceHolder holder;
};

TEST_F(LcdPanelTest, FreshFolderGivesMidnightAlarmOnAndWritesTheFileAtOnce)
{
    CLcdPanel panel(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(panel.alarmHour, 0);
    EXPECT_EQ(panel.alarmMinute, 0);
    EXPECT_TRUE(panel.alarmOn);
    EXPECT_EQ(panel.ringCount, 0);
    // The panel is still alive, so this text comes from its construction and not from its
    // destructor.
    EXPECT_EQ(FileText("x04.dat"), "0 0 1");
}

TEST_F(LcdPanelTest, SettingsAreWrittenWhenThePanelGoes)
{
    {
        // The inner block ends this panel's life, so the file already holds the changed settings
        // when it is read and when the second panel is built.
        CLcdPanel panel(nullptr, nullptr, nullptr, nullptr);
        panel.alarmHour = 7;
        panel.alarmMinute = 5;
        panel.alarmOn = false;
    }
    EXPECT_EQ(FileText("x04.dat"), "7 5 0");
    CLcdPanel again(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(again.alarmHour, 7);
    EXPECT_EQ(again.alarmMinute, 5);
    EXPECT_FALSE(again.alarmOn);
}

TEST_F(LcdPanelTest, FileContentsAndWhatTheyGive)
{
    struct Case {
        const char *text;
        int hour;
        int minute;
        bool on;
    };
    // Hours run from 0 to 23 and minutes from 0 to 59. One missing, unreadable or out-of-range
    // value discards the whole file and not just that field: "-1 0 0" gives an alarm that is on
    // although its flag is 0.
    const Case cases[] = {
        {"13 45 0", 13, 45, false},
        {"23 59 1", 23, 59, true},
        {"6 30 2", 6, 30, true}, // any nonzero flag is on
        {"6\n30\n1\n", 6, 30, true},
        {"", 0, 0, true},
        {"7", 0, 0, true},
        {"7 5", 0, 0, true},
        {"seven five one", 0, 0, true},
        {"24 0 1", 0, 0, true},
        {"7 60 1", 0, 0, true},
        {"-1 0 0", 0, 0, true},
        {"7 -5 0", 0, 0, true},
        {"99999999999999999999 5 0", 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The panel of the previous pass wrote the file again as it went, so each case has to put
        // its own text there first.
        WriteText("x04.dat", c.text);
        CLcdPanel panel(nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(panel.alarmHour, c.hour);
        EXPECT_EQ(panel.alarmMinute, c.minute);
        EXPECT_EQ(panel.alarmOn, c.on);
    }
}

TEST_F(LcdPanelTest, SpritesComeFromTheLayoutTwoHundredPixelsLowerInTheSheets)
{
    IDirect3DSurface8 *sheets[3] = {MakeSheet(holder.device, 1), MakeSheet(holder.device, 2),
                                    MakeSheet(holder.device, 3)};
    IDirect3DSurface8 *target = MakeBlank(holder.device, 512, 512);
    CLcdPanel panel(sheets[0], sheets[1], sheets[2], target);
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const CLcdSprite *sprite = panel.Sprite(slot);
        const LcdSpriteLayout &layout = kLcdLayout[slot];
        ASSERT_EQ(sprite->count, layout.count);
        EXPECT_FALSE(sprite->lit);
        EXPECT_EQ(sprite->fade, 0);
        EXPECT_EQ(sprite->onSurface, sheets[0]);
        EXPECT_EQ(sprite->fadeSurface1, sheets[1]);
        EXPECT_EQ(sprite->fadeSurface2, sheets[2]);
        EXPECT_EQ(sprite->target, target);
        for (int i = 0; i < layout.count; ++i) {
            const LcdCell &c = layout.cells[i];
            EXPECT_EQ(sprite->rects[i].left, c.x);
            EXPECT_EQ(sprite->rects[i].top, c.y + 200);
            EXPECT_EQ(sprite->rects[i].right, c.x + c.w);
            EXPECT_EQ(sprite->rects[i].bottom, c.y + 200 + c.h);
            EXPECT_EQ(sprite->points[i].x, c.x);
            EXPECT_EQ(sprite->points[i].y, c.y);
        }
    }
    EXPECT_EQ(panel.Egg(2, 3), panel.Sprite(LcdEggSlot(2, 3)));

    // The sheets swap roles so that no checked surface keeps its old value. The panel must update
    // its own pointers as well as those of its sprites.
    panel.Rebind(sheets[2], sheets[0], sheets[1], sheets[0]);
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        EXPECT_EQ(panel.Sprite(slot)->onSurface, sheets[2]);
        EXPECT_EQ(panel.Sprite(slot)->fadeSurface2, sheets[1]);
        EXPECT_EQ(panel.Sprite(slot)->target, sheets[0]);
    }
    EXPECT_EQ(panel.onSurface, sheets[2]);
    EXPECT_EQ(panel.target, sheets[0]);
    for (IDirect3DSurface8 *s : sheets)
        s->Release();
    target->Release();
}

TEST_F(LcdPanelTest, AllOffLetsLitSpritesFadeAndLeavesDarkOnesDark)
{
    CLcdPanel panel(nullptr, nullptr, nullptr, nullptr);
    panel.Sprite(LcdSlot::Hare)->SwitchOn();
    panel.Egg(3, 4)->SwitchOn();
    panel.AllOff();
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const bool wasLit = slot == LcdSlot::Hare || slot == LcdEggSlot(3, 4);
        EXPECT_FALSE(panel.Sprite(slot)->IsLit());
        // IsLit turns false at once, but a sprite that was lit begins its afterglow at 5. One that
        // was dark must stay at 0, or figures that were never lit would glow.
        EXPECT_EQ(panel.Sprite(slot)->fade, wasLit ? 5 : 0) << kLcdLayout[slot].name;
    }
}

} // namespace

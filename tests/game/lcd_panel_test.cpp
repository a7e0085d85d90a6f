// The LCD panel: AllOff, the figures a picture holds, and the alarm settings in x04.dat (defaults for a fresh
// folder or a damaged file, written back when the panel goes).
#include "game/lcd_panel.h"
#include "support/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace testsupport;

std::string FileText(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const char *path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

class LcdPanelTest : public testing::Test {
protected:
    CScratchFolder folder;
};

TEST_F(LcdPanelTest, FreshFolderGivesMidnightAlarmOnAndWritesTheFileAtOnce)
{
    CLcdPanel panel;
    EXPECT_EQ(panel.alarmHour, 0);
    EXPECT_EQ(panel.alarmMinute, 0);
    EXPECT_TRUE(panel.alarmOn);
    EXPECT_EQ(panel.ringCount, 0);
    EXPECT_EQ(FileText("x04.dat"), "0 0 1");
}

TEST_F(LcdPanelTest, SettingsAreWrittenWhenThePanelGoes)
{
    {
        CLcdPanel panel;
        panel.alarmHour = 7;
        panel.alarmMinute = 5;
        panel.alarmOn = false;
    }
    EXPECT_EQ(FileText("x04.dat"), "7 5 0");
    CLcdPanel again;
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
        WriteText("x04.dat", c.text);
        CLcdPanel panel;
        EXPECT_EQ(panel.alarmHour, c.hour);
        EXPECT_EQ(panel.alarmMinute, c.minute);
        EXPECT_EQ(panel.alarmOn, c.on);
    }
}

TEST_F(LcdPanelTest, AllOffPutsOutLitFiguresOnceAndLeavesDarkOnesAlone)
{
    CLcdPanel panel;
    panel.SwitchOn(LcdSlot::Hare);
    panel.SwitchOn(LcdEggSlot(3, 4));
    panel.AllOff();
    panel.AllOff();
    panel.TakePicture();
    for (int slot = 0; slot < LcdSlot::Count; ++slot) {
        const bool wasLit = slot == LcdSlot::Hare || slot == LcdEggSlot(3, 4);
        EXPECT_FALSE(panel.IsLit(slot));
        // Each going out starts one afterglow in the picture; a second AllOff starts none.
        EXPECT_EQ(panel.pictureFigures[slot].switchedOff, wasLit ? 1u : 0u) << kLcdLayout[slot].name;
    }
}

// The picture holds the figures as they were when it was taken: the marks the clock's digits light show from the
// next picture on, as the original composed the sprites before it chose the digits.
TEST_F(LcdPanelTest, MarksTheDigitsLightShowFromTheNextPicture)
{
    CLcdPanel panel;
    panel.alarmOn = false;
    panel.TakePicture();
    panel.ShowNumber(-5);
    EXPECT_EQ(panel.readout.kind, LcdReadout::Number);
    EXPECT_EQ(panel.readout.number, 0);
    panel.TakePicture();
    EXPECT_EQ(panel.readout.kind, LcdReadout::None);
    panel.alarmHour = 13;
    panel.alarmMinute = 7;
    panel.ShowAlarmTime();
    EXPECT_EQ(panel.readout.kind, LcdReadout::Time);
    EXPECT_EQ(panel.readout.hour, 1);
    EXPECT_EQ(panel.readout.minute, 7);
    EXPECT_FALSE(panel.pictureFigures[LcdSlot::PmMark].lit);
    EXPECT_TRUE(panel.IsLit(LcdSlot::PmMark));
    panel.TakePicture();
    EXPECT_TRUE(panel.pictureFigures[LcdSlot::PmMark].lit);
    EXPECT_EQ(panel.pictures, 3u);
}

} // namespace

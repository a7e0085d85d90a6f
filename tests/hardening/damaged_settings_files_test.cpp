// Damaged settings files: a short or malformed x04.dat gives 0:00 with the alarm on and is mended at once,
// so a run that never ends cleanly does not leave the damage behind; numbers too large for an int in x05.dat
// and setup.cfg count as malformed, never as some other value.
#include "game/lcd_panel.h"
#include "shell/setup_file.h"
#include "tests/game/game_harness.h"
#include "tests/support/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using testsupport::CScratchFolder;

// Binary mode hands back the bytes as they lie on disk; a file that cannot be opened gives "".
std::string ReadText(const char *name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DamagedAlarmFile, DefaultsAndTheFileIsRewrittenBeforeThePanelEnds)
{
    // The explicit length of 3 keeps the zero bytes; built from the literal alone, that string
    // would be empty like the first.
    const std::string damaged[] = {"",
                                   "7",
                                   "7 5",
                                   "24 0 1",
                                   "7 60 0",
                                   "-1 5 0",
                                   "x y z",
                                   "99999999999999999999 5 0",
                                   std::string("\0\0\0", 3),
                                   "7 5 \xff"};
    for (const std::string &text : damaged) {
        SCOPED_TRACE("'" + text + "'");
        CScratchFolder folder;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the panel reads them.
        std::ofstream("x04.dat", std::ios::binary) << text;
        CLcdPanel panel;
        EXPECT_EQ(panel.alarmHour, 0);
        EXPECT_EQ(panel.alarmMinute, 0);
        EXPECT_TRUE(panel.alarmOn);
        // The panel is still alive here, so its destructor cannot be what wrote this.
        EXPECT_EQ(ReadText("x04.dat"), "0 0 1");
    }
}

TEST(DamagedAlarmFile, WholeFileIsLeftAsItIs)
{
    CScratchFolder folder;
    std::ofstream("x04.dat", std::ios::binary) << "7\n5\n0\n";
    CLcdPanel panel;
    EXPECT_EQ(panel.alarmHour, 7);
    EXPECT_EQ(panel.alarmMinute, 5);
    EXPECT_FALSE(panel.alarmOn);
    // The line breaks betray a rewrite: saving the same values would put spaces between them.
    EXPECT_EQ(ReadText("x04.dat"), "7\n5\n0\n");
}

struct GameSettingsCase {
    // The text put into x05.dat, not a file name.
    const char *file;
    int level;
    int detail;
};

class DamagedGameSettings : public testsupport::GameHarness {
protected:
    void BeforeGame() override { WriteFile("x05.dat", text); }
    // Written by the SetUp that runs ahead of the test body.
    std::string text = "0 1";
};

TEST_F(DamagedGameSettings, NumbersTooLargeForAnIntKeepTheDefaults)
{
    // Reading stops at the first number that does not fit: "99999999999 0" leaves detail at 1, not
    // 0, while "2 99999999999" keeps the 2. The last case holds the two ends of the int range,
    // which still fit.
    const GameSettingsCase cases[] = {
        {"99999999999 0", 0, 1},
        {"2 99999999999", 2, 1},
        {"-99999999999 0", 0, 1},
        {"2147483647 -2147483648", 2147483647, -2147483647 - 1},
    };
    for (const GameSettingsCase &c : cases) {
        SCOPED_TRACE(c.file);
        // The framework has already started one game; text must change before SetUp, which writes
        // it out.
        TearDown();
        text = c.file;
        SetUp();
        EXPECT_EQ(game->level, c.level);
        EXPECT_EQ(game->detail, c.detail);
        // The menu still runs with whatever was read.
        ReachMenu();
    }
}

TEST(DamagedSetupFile, NumbersStopAtTheFirstThatDoesNotFitAnInt)
{
    CScratchFolder folder;
    std::ofstream(kSetupFileName) << "0 1 99999999999 1 1 1";
    // Sevens show which fields were left alone.
    SetupChoice choice = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(ReadSetupFile(kSetupFileName, &choice), 2);
    EXPECT_EQ(choice.adapter, 0);
    EXPECT_EQ(choice.device, 1);
    EXPECT_EQ(choice.mode, 7);
    int32_t language = 5, mail = 5;
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give language 1.
    std::ofstream(kSetupFileName) << "0 1 2 1 4294967297 1";
    ReadSetupGameSettings(kSetupFileName, &language, &mail);
    EXPECT_EQ(language, 5);
    EXPECT_EQ(mail, 5);
    // The first four fields are passed over and need not be numbers.
    std::ofstream(kSetupFileName) << "a b c d 1 0";
    ReadSetupGameSettings(kSetupFileName, &language, &mail);
    EXPECT_EQ(language, 1);
    EXPECT_EQ(mail, 0);
}

} // namespace

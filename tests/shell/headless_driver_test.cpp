// Whole-game runs of `eggcatch --headless`: scripts from the intro to a game's end, quitting, setting the alarm,
// the scripted clock, LCD pictures, setup.cfg, determinism, and refused scripts and options.
#include "game/menu_stages.h"
#include "tests/support/headless_run.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HeadlessRun;
using testsupport::kToClock;
using testsupport::kToMenu;

TEST_F(HeadlessRun, GameAPlayedToItsEnd)
{
    const Result r = Run(std::string(kToClock) + "2 F1\n20000\n", "--seed 7");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(Number(r.state, "ticks"), 1 + 60 + 1 + 100 + 2 + 20000);
    EXPECT_EQ(Member(r.state, "quit"), "false");
    EXPECT_EQ(Number(r.state, "gameKind"), 0);
    EXPECT_EQ(Number(r.state, "misses"), 6);
    // Three whole misses end the game; a fresh table takes any score above 0, so the name is asked for.
    EXPECT_EQ(Number(r.state, "gameState"), Number(r.state, "score") > 0 ? 6 : 3);
    EXPECT_EQ(Number(r.state, "eggsInPlay"), 0);
    for (const char *sprite : {"MissMark1", "MissMark2", "MissMark3", "GameALabel"})
        EXPECT_TRUE(IsLit(r.state, sprite)) << sprite;
    EXPECT_EQ(Member(r.state, "lit").find("Egg["), std::string::npos);
    // The wolf stayed where F1 put him: upper right.
    EXPECT_EQ(Number(r.state, "wolfPos"), 1);
    EXPECT_TRUE(IsLit(r.state, "WolfUpperRight"));
    EXPECT_EQ(Read("x04.dat"), "0 0 1");
    EXPECT_EQ(Read("x05.dat"), "0 1");
    for (const char *table : {"x1a.dat", "x2a.dat", "x3a.dat", "x1b.dat", "x2b.dat", "x3b.dat"})
        EXPECT_TRUE(Exists(table)) << table;
}

TEST_F(HeadlessRun, EscapeHeldQuits)
{
    // Esc has no latch: held from a game it leaves for the menu and, back at its top level, goes on to quit.
    const struct {
        const char *before;
        long beforeTicks;
    } cases[] = {{kToMenu, 61}, {"1 RETURN\n60\n1 RETURN\n100\n2 F1\n50\n", 214}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        const Result r = Run(std::string(c.before) + "3000 ESCAPE\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(Member(r.state, "quit"), "true");
        EXPECT_GT(Number(r.state, "ticks"), c.beforeTicks);
        EXPECT_LT(Number(r.state, "ticks"), c.beforeTicks + 3000);
        EXPECT_EQ(Number(r.state, "gameState"), 5);
        EXPECT_EQ(Number(r.state, "menuStep"), QuitDone);
        EXPECT_EQ(Read("x04.dat"), "0 0 1");
    }
}

TEST_F(HeadlessRun, AlarmSetToFivePastSevenAndSwitchedOff)
{
    const std::string script = std::string(kToClock) + "1 F4\n1\n" + Presses("LSHIFT", 7) + Presses("K", 5) +
                               "1 F3\n10\n";
    const Result r = Run(script);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(Number(r.state, "gameState"), 1);
    EXPECT_EQ(Number(r.state, "alarmHour"), 7);
    EXPECT_EQ(Number(r.state, "alarmMinute"), 5);
    EXPECT_EQ(Member(r.state, "alarmOn"), "false");
    EXPECT_EQ(Read("x04.dat"), "7 5 0");
}

TEST_F(HeadlessRun, ScriptedClockRingsTheAlarmAtItsMinute)
{
    const struct {
        const char *start;
        bool rings;
    } cases[] = {{"2026-03-01T06:29:55", true}, {"2026-03-01T06:30:05", false}, {"2026-03-01T18:29:55", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        Write("x04.dat", "6 30 1");
        // The clock is reached within five seconds; 200 more ticks pass 6:30:00.
        const Result r = Run(std::string(kToClock) + "200\n", std::string("--clock ") + c.start);
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(Number(r.state, "gameState"), 1);
        const long ring = Number(r.state, "ringCount");
        EXPECT_EQ(ring > 0, c.rings) << ring;
        if (c.rings) {
            EXPECT_LT(ring, 999);
            // The hare swings the bell: one of its arms is always up or down while it rings.
            EXPECT_TRUE(IsLit(r.state, "HareArmUp") || IsLit(r.state, "HareArmDown"));
        }
    }
}

TEST_F(HeadlessRun, LcdPicturesEveryNTicksAndAfterTheLast)
{
    // The folder is made when missing.
    const Result r = Run("25\n", "--lcd-out lcd --lcd-every 10");
    ASSERT_EQ(r.status, 0) << r.errors;
    for (const char *name : {"lcd/lcd-000010.png", "lcd/lcd-000020.png", "lcd/lcd-000025.png"}) {
        const std::string png = Read(name);
        ASSERT_GT(png.size(), 24u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // The IHDR chunk: width 314, height 198.
        const auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(be32(16), 314u);
        EXPECT_EQ(be32(20), 198u);
    }
    EXPECT_FALSE(Exists("lcd/lcd-000005.png"));
    EXPECT_FALSE(Exists("lcd/lcd-000030.png"));
}

TEST_F(HeadlessRun, SetupFileGivesLanguageAndScoreMailAfterTheFirstTick)
{
    const struct {
        const char *file; // null: none
        long language;
        long sendScoreSetting;
    } cases[] = {{nullptr, 0, 0}, {"1 2 3 4 1 0", 1, 0}, {"0 0 0 1 0 1", 0, 1}};
    for (const auto &c : cases) {
        std::filesystem::remove(folder.path / "setup.cfg");
        if (c.file)
            Write("setup.cfg", c.file);
        const Result r = Run("3\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(Number(r.state, "language"), c.language);
        EXPECT_EQ(Number(r.state, "sendScoreSetting"), c.sendScoreSetting);
    }
}

TEST_F(HeadlessRun, SameSeedSameRun)
{
    const std::string script = std::string(kToClock) + "1 F2\n700 RCONTROL\n300 LSHIFT\n";
    const Result first = Run(script, "--seed 42 --clock 2026-05-05T12:00:00");
    const Result second = Run(script, "--seed 42 --clock 2026-05-05T12:00:00");
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.state, second.state);
    EXPECT_EQ(Number(first.state, "gameKind"), 1);
}

// Drawing the 3D frame is the window's business; the game must run the same with it, on either device.
TEST_F(HeadlessRun, DrawingEveryFrameLeavesTheRunUnchanged)
{
    const std::string script = std::string(kToClock) + "1 F1\n40\n20 LEFT\n30 RIGHT RSHIFT\n25 UP\n15\n";
    const char kFixed[] = "--seed 7 --clock 2026-05-05T12:00:00 ";
    const Result plain = Run(script, kFixed);
    ASSERT_EQ(plain.status, 0) << plain.errors;
    for (const char *options : {"--draw-every 1", "--renderer gl --draw-every 3"}) {
        SCOPED_TRACE(options);
        const Result drawn = Run(script, kFixed + std::string(options));
        ASSERT_EQ(drawn.status, 0) << drawn.errors;
        EXPECT_EQ(drawn.state, plain.state);
    }
}

// A reset makes the game prepare its device objects again, which brings a fresh, fully covering fade overlay.
TEST_F(HeadlessRun, DeviceResetsPrepareTheGamesDeviceObjectsAgain)
{
    const int clockTicks = 1 + 60 + 1 + 100;
    const Result plain = Run(kToClock, "--draw-every 1");
    ASSERT_EQ(plain.status, 0) << plain.errors;
    EXPECT_EQ(Number(plain.state, "fadeLevel"), 0);
    for (const char *renderer : {"", "--renderer gl "}) {
        SCOPED_TRACE(renderer);
        const Result reset = Run(kToClock, renderer + std::string("--draw-every 1 --reset-every ") +
                                               std::to_string(clockTicks / 2));
        ASSERT_EQ(reset.status, 0) << reset.errors;
        EXPECT_EQ(Number(reset.state, "fadeLevel"), 39);
        EXPECT_EQ(Number(reset.state, "ticks"), clockTicks);
    }
}

TEST_F(HeadlessRun, RefusedScriptsAndOptionsRunNothing)
{
    const struct {
        const char *script;
        const char *options;
        const char *message;
    } cases[] = {
        {"1 RETURN\n\n5 FOO\n", "", "script.txt:3:"},       {"abc\n", "", "script.txt:1:"},
        {"10\n", "--lcd-every 0", "--lcd-every"},           {"10\n", "--reset-every -3", "--reset-every"},
        {"10\n", "--draw-every 1x", "--draw-every"},        {"10\n", "--random-keys 100", "--random-keys"},
        {"10\n", "--clock 2026-13-01T00:00:00", "--clock"}, {"10\n", "--seed x", "--seed"},
        {"10\n", "--frobnicate", "--frobnicate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        const Result r = Run(c.script, c.options);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_FALSE(Exists("state.json"));
        EXPECT_FALSE(Exists("x05.dat"));
        EXPECT_FALSE(Exists("x04.dat"));
    }
}

} // namespace

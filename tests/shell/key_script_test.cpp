// Key scripts: names, counts, comments, errors that name their line, and playback as key levels.
#include "shell/key_script.h"

#include "platform/dinput8/dinput8_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

namespace {

// Names match in either case, as the lower-case lshift shows. A name with its DIK_ prefix, an
// empty one or one that doesn't say which Shift is meant gives -1.
TEST(KeyScript, KeyNamesAreDirectInputNamesWithoutPrefix)
{
    const struct {
        const char *name;
        int code;
    } cases[] = {
        {"ESCAPE", DIK_ESCAPE},
        {"RETURN", DIK_RETURN},
        {"SPACE", DIK_SPACE},
        {"UP", DIK_UP},
        {"DOWN", DIK_DOWN},
        {"LEFT", DIK_LEFT},
        {"RIGHT", DIK_RIGHT},
        {"LSHIFT", DIK_LSHIFT},
        {"RSHIFT", DIK_RSHIFT},
        {"LCONTROL", DIK_LCONTROL},
        {"RCONTROL", DIK_RCONTROL},
        {"A", DIK_A},
        {"Z", DIK_Z},
        {"0", DIK_0},
        {"9", DIK_9},
        {"F1", DIK_F1},
        {"F4", DIK_F4},
        {"SUBTRACT", DIK_SUBTRACT},
        {"ADD", DIK_ADD},
        {"BACK", DIK_BACK},
        {"lshift", DIK_LSHIFT},
        {"DIK_A", -1},
        {"", -1},
        {"SHIFT", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyCodeOf(c.name), c.code) << c.name;
}

TEST(KeyScript, EntriesCommentsAndBlankLines)
{
    std::istringstream in("# intro\n\n1 RETURN\n  60   \n2 LSHIFT RCONTROL # both\n0 A\n");
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(in, "s", script, error)) << error;
    ASSERT_EQ(script.entries.size(), 4u);
    EXPECT_EQ(script.entries[0].line, 3);
    EXPECT_EQ(script.entries[0].ticks, 1);
    EXPECT_EQ(script.entries[0].keys, std::vector<uint8_t>{DIK_RETURN});
    EXPECT_EQ(script.entries[1].ticks, 60);
    EXPECT_TRUE(script.entries[1].keys.empty());
    EXPECT_EQ(script.entries[2].keys, (std::vector<uint8_t>{DIK_LSHIFT, DIK_RCONTROL}));
    // A count of 0 is valid and stays in the parsed script; it is playback that gives it no tick.
    EXPECT_EQ(script.entries[3].ticks, 0);
}

// Each error must hold both the place, as the given script name and a line counted from 1, and the
// offending word. The count has to be a whole number in full: 1.5 is not read as 1, and negative
// or oversized counts are refused too.
TEST(KeyScript, ErrorsNameTheLine)
{
    const struct {
        const char *text;
        const char *where;
        const char *what;
    } cases[] = {
        {"1 RETURN\n5 FOO\n", "script:2:", "FOO"}, {"abc\n", "script:1:", "abc"},
        {"\n\n-3 LEFT\n", "script:3:", "-3"},      {"2 LEFT\n# c\n1.5\n", "script:3:", "1.5"},
        {"RETURN 1\n", "script:1:", "RETURN"},     {"1 RETURN\n99999999999 A\n", "script:2:", "99999999999"},
    };
    for (const auto &c : cases) {
        std::istringstream in(c.text);
        KeyScript script;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(in, "script", script, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

TEST(KeyScript, PlaybackHoldsExactlyTheScriptedKeys)
{
    // Traced through: A and B are held for two ticks, C gets none because its count is 0, then
    // comes one tick with nothing held and one with LSHIFT, four in all.
    std::istringstream in("2 A B\n0 C\n1\n1 LSHIFT\n");
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(in, "s", script, error));
    CKeyScriptPlayer player(script);
    int32_t levels[256];
    std::vector<std::vector<int>> held;
    // Next fills the levels for one tick and returns false once the script is used up. The array
    // starts uninitialised, so each call must write all 256 levels, zeros included, or released
    // keys would seem held.
    while (player.Next(levels)) {
        std::vector<int> down;
        for (int k = 0; k < 256; ++k)
            if (levels[k])
                down.push_back(k);
        held.push_back(down);
    }
    const std::vector<std::vector<int>> expected = {{DIK_A, DIK_B}, {DIK_A, DIK_B}, {}, {DIK_LSHIFT}};
    EXPECT_EQ(held, expected);
}

// Long unattended runs play random keys; they must last exactly as asked, repeat from the same seed, and never
// press Escape, which quits from the menu and would end the run early.
TEST(KeyScript, RandomScriptsLastAsLongAsAskedAndRepeatFromTheirSeed)
{
    // The lengths sit around the longest entry allowed, 20 ticks: 20 may fit in one entry, while
    // 21 needs at least two, the last cut to fit.
    for (long ticks : {1L, 20L, 21L, 5000L}) {
        SCOPED_TRACE(ticks);
        const KeyScript script = RandomKeyScript(ticks, 7);
        long total = 0;
        std::set<uint8_t> pressed;
        for (const KeyScriptEntry &entry : script.entries) {
            EXPECT_GE(entry.ticks, 1);
            EXPECT_LE(entry.ticks, 20);
            EXPECT_LE(entry.keys.size(), 3u);
            total += entry.ticks;
            pressed.insert(entry.keys.begin(), entry.keys.end());
        }
        EXPECT_EQ(total, ticks);
        EXPECT_EQ(pressed.count(DIK_ESCAPE), 0u);
        // Only the long run is asked for variety, as a script of one tick has a single entry and
        // so at most three keys.
        if (ticks == 5000) {
            EXPECT_GT(pressed.size(), 20u);
        }
    }
    const KeyScript script = RandomKeyScript(600, 7), same = RandomKeyScript(600, 7), other = RandomKeyScript(600, 8);
    CKeyScriptPlayer first(script), second(same), third(other);
    int32_t a[256], b[256], c[256];
    bool differs = false;
    // The three scripts last 600 ticks each, so the second and third players must still have a
    // tick whenever the first has one.
    while (first.Next(a)) {
        ASSERT_TRUE(second.Next(b));
        ASSERT_TRUE(third.Next(c));
        ASSERT_EQ(0, std::memcmp(a, b, sizeof a));
        // One differing tick is enough, since two seeds may well hold the same keys, or none, at
        // some ticks.
        differs = differs || std::memcmp(a, c, sizeof a) != 0;
    }
    EXPECT_TRUE(differs);
}

} // namespace

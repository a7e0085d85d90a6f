// Name entry: one character per press by key position, the six-character limit, Backspace, confirming with
// Enter or Esc into the right table, and the prompt on the text screen.
#include "game_harness.h"

#include "game/score_table.h"

#include <vector>

using namespace testsupport;

namespace {

class NameEntryTest : public GameHarness {
protected:
    void StartEntry(GameKind kind, int32_t ofLevel, int32_t withScore)
    {
        game->gameState = NameEntry;
        game->eggGame.gameKind = kind;
        game->level = ofLevel;
        game->eggGame.score = withScore;
        game->nameEntry.playerName[0] = '\0';
        game->nameEntry.playerNameLength = 0;
    }
};

struct TypingCase {
    const char *what;
    std::vector<std::vector<int>> presses; // keys held together for one tick, then all keys up for one tick
    const char *name;
};

const TypingCase kTyping[] = {
    {"letters", {{DIK_B}, {DIK_R}, {DIK_I}}, "BRI"},
    {"digits", {{DIK_0}, {DIK_9}, {DIK_5}}, "095"},
    {"seventh key ignored", {{DIK_A}, {DIK_B}, {DIK_C}, {DIK_D}, {DIK_E}, {DIK_F}, {DIK_G}}, "ABCDEF"},
    {"backspace", {{DIK_A}, {DIK_B}, {DIK_BACK}}, "A"},
    {"backspace on empty", {{DIK_BACK}, {DIK_BACK}, {DIK_Q}}, "Q"},
    {"backspace at the limit frees a place",
     {{DIK_1}, {DIK_2}, {DIK_3}, {DIK_4}, {DIK_5}, {DIK_6}, {DIK_BACK}, {DIK_7}},
     "123457"},
    {"two keys take the earlier in A..Z, 0..9", {{DIK_M, DIK_C}, {DIK_1, DIK_Z}, {DIK_0, DIK_9}}, "CZ0"},
    {"key positions, not labels", {{DIK_Y}, {DIK_Z}}, "YZ"},
    {"a key that is no character still needs a release", {{DIK_F5, DIK_K}}, "K"},
};

TEST_F(NameEntryTest, OneCharacterPerPress)
{
    for (const TypingCase &c : kTyping) {
        TearDown();
        SetUp();
        StartEntry(GameA, 0, 10);
        for (const std::vector<int> &keys : c.presses) {
            INT levels[CGame::KeyCount] = {};
            for (int key : keys)
                levels[key] = 1;
            game->SetKeys(levels);
            game->Step();
            scene->Update(*game, holder.device);
            Tick();
        }
        EXPECT_STREQ(game->nameEntry.playerName, c.name) << c.what;
        EXPECT_EQ(game->nameEntry.playerNameLength, static_cast<int>(std::string(c.name).size())) << c.what;
        EXPECT_EQ(game->gameState, NameEntry) << c.what;
    }
}

TEST_F(NameEntryTest, HeldKeyTakesOneCharacterUntilAllKeysAreUp)
{
    StartEntry(GameA, 0, 10);
    Ticks(20, {DIK_A});
    EXPECT_STREQ(game->nameEntry.playerName, "A");
    // Another key joins while A is still held: nothing, since not all keys were released.
    Ticks(5, {DIK_A, DIK_B});
    Ticks(5, {DIK_B});
    EXPECT_STREQ(game->nameEntry.playerName, "A");
    Tick();
    Tick({DIK_B});
    EXPECT_STREQ(game->nameEntry.playerName, "AB");
}

struct ConfirmCase {
    int key;
    GameKind kind;
    int32_t level;
    const char *typed; // keys A..Z as letters
    const char *file;
    const char *stored;
    int state;
};

const ConfirmCase kConfirms[] = {
    {DIK_RETURN, GameA, 0, "AB", "x1a.dat", "AB", GameOver},
    {DIK_RETURN, GameA, 1, "", "x2a.dat", "<>", GameOver},
    {DIK_RETURN, GameB, 2, "Z", "x3b.dat", "Z", GameOver},
    {DIK_RETURN, GameB, 0, "", "x1b.dat", "<>", GameOver},
    // Esc confirms and, in the same tick, takes the game to the menu.
    {DIK_ESCAPE, GameA, 2, "Q", "x3a.dat", "Q", Menu},
    {DIK_ESCAPE, GameB, 1, "", "x2b.dat", "<>", Menu},
};

TEST_F(NameEntryTest, ConfirmStoresTheScoreInTheTableOfLevelAndGame)
{
    for (const ConfirmCase &c : kConfirms) {
        TearDown();
        SetUp();
        SCOPED_TRACE(c.file);
        StartEntry(c.kind, c.level, 321);
        for (const char *p = c.typed; *p; ++p) {
            const int codes[] = {DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I,
                                 DIK_J, DIK_K, DIK_L, DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R,
                                 DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z};
            Tick({codes[*p - 'A']});
            Tick();
        }
        Tick({c.key});
        EXPECT_EQ(game->gameState, c.state);
        const CScoreTable *table = game->scoreTables[(c.kind == GameA ? 0 : 3) + c.level].get();
        EXPECT_EQ(table->entries[0].name, c.stored);
        EXPECT_EQ(table->entries[0].score, 321);
        const std::string text = ReadFile(c.file);
        EXPECT_EQ(text.compare(0, std::string(c.stored).size() + 5, std::string(c.stored) + "\t321\n"), 0) << text;
        // The other five tables stay empty.
        for (int i = 0; i < CGame::ScoreTableCount; ++i)
            if (game->scoreTables[i].get() != table) {
                EXPECT_EQ(game->scoreTables[i]->entries[0].score, 0) << i;
            }
        // The saved table loads back.
        CScoreTable reloaded(c.file, 5);
        EXPECT_EQ(reloaded.entries[0].name, c.stored);
    }
}

TEST_F(NameEntryTest, LevelWithoutATableStoresNothing)
{
    StartEntry(GameA, 4, 50);
    Tick({DIK_A});
    Tick({DIK_RETURN});
    EXPECT_EQ(game->gameState, GameOver);
    for (int i = 0; i < CGame::ScoreTableCount; ++i)
        EXPECT_EQ(game->scoreTables[i]->entries[0].score, 0) << i;
}

TEST_F(NameEntryTest, PromptAndNameLightOnBlack)
{
    for (int language : {0, 1}) {
        TearDown();
        SetUp();
        game->language = language;
        StartEntry(GameA, 0, 10);
        Tick({DIK_W});
        EXPECT_EQ(ScreenPixel(0, 0), SheetPixel(3, 480, 0));
        EXPECT_EQ(ScreenPixel(511, 255), SheetPixel(3, 511, 31));
        // "ENTER YOUR NAME: " starts with E, "ZADEJ SVé JMéNO: " with Z.
        EXPECT_EQ(ScreenPixel(100, 190), language == 0 ? SheetPixel(3, 162, 0) : SheetPixel(3, 446, 0));
        EXPECT_EQ(ScreenPixel(360, 190), SheetPixel(3, 397, 0));
        EXPECT_EQ(ScreenPixel(360 + 22, 190), SheetPixel(3, 480 + (360 + 22) % 32, 190 % 32));
    }
}

TEST_F(NameEntryTest, CzechPromptUsesTheLowerCaseAccent)
{
    game->language = 1;
    StartEntry(GameA, 0, 10);
    Tick();
    // Z A D E J, a blank, S V, then é (glyph 47) at the pen.
    const int advance = (12 + 1) + (18 + 1) + (18 + 1) + (14 + 1) + (10 + 1) + 12 + (14 + 1) + (12 + 1);
    EXPECT_EQ(ScreenPixel(100 + advance, 190), SheetPixel(3, 359, 405));
}

} // namespace

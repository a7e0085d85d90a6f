// The menu: cursor and values with the menu latch, x05.dat rewriting, and the picture sequences reached from
// the top level (start, help, credits, high scores, return from a game, quit), step by step.
#include "game_harness.h"

#include "game/lcd_panel.h"
#include "game/plate_pictures.h"
#include "game/score_table.h"

#include <dirent.h>
#include <vector>

using namespace testsupport;

namespace {

constexpr int kFadeTicks = 39 + 1; // 39 fade steps and the tick that sees the end

class MenuTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        ReachMenu();
    }
    // One press: the key for one tick, then all keys up for one tick.
    void Press(int key)
    {
        Tick({key});
        Tick();
    }
    void MoveCursorTo(int line)
    {
        while (game->menu.menuCursor < line)
            Press(DIK_DOWN);
    }
    // Runs idle ticks while menuStep stays; the ticks until it changed.
    int TicksInStep()
    {
        const int step = game->menu.menuStep;
        return TicksUntil([&] { return game->menu.menuStep != step || game->gameState != Menu; });
    }
    DWORD Filter(D3DTEXTURESTAGESTATETYPE type) const
    {
        DWORD value = 0;
        holder.device->GetTextureStageState(0, type, &value);
        return value;
    }
};

struct CursorCase {
    const char *what;
    std::vector<std::pair<int, int>> presses; // key, ticks held (followed by one tick with no key)
    int cursor;
};

const CursorCase kCursorCases[] = {
    {"one press down", {{DIK_DOWN, 1}}, 1},
    {"down held long moves once", {{DIK_DOWN, 60}}, 1},
    {"seven presses stop at the last line",
     {{DIK_DOWN, 1}, {DIK_DOWN, 1}, {DIK_DOWN, 1}, {DIK_DOWN, 1}, {DIK_DOWN, 1}, {DIK_DOWN, 1}, {DIK_DOWN, 1}},
     5},
    {"down, down, up", {{DIK_DOWN, 1}, {DIK_DOWN, 1}, {DIK_UP, 1}}, 1},
    {"up at the first line", {{DIK_UP, 1}}, 0},
    {"left and right leave the cursor", {{DIK_LEFT, 1}, {DIK_RIGHT, 1}}, 0},
};

// Where each English menu line lands, and where it comes from.
const int kLineTop[6] = {0, 36, 72, 108, 144, 180};
const int kLineSourceTop[6] = {0, 36, 72, 108, 144, 175};

TEST_F(MenuTest, CursorMovesOncePerPress)
{
    for (const CursorCase &c : kCursorCases) {
        TearDown();
        SetUp();
        for (const auto &[key, ticks] : c.presses) {
            Ticks(ticks, {key});
            Tick();
        }
        EXPECT_EQ(game->menu.menuCursor, c.cursor) << c.what;
        EXPECT_EQ(game->menu.menuStep, MenuTop) << c.what;
        // The selected line is drawn from the highlight sheet, line 0 otherwise from the normal one.
        EXPECT_EQ(ScreenPixel(168, kLineTop[c.cursor]), SheetPixel(3, 0, kLineSourceTop[c.cursor])) << c.what;
        if (c.cursor != 0) {
            EXPECT_EQ(ScreenPixel(168, 0), SheetPixel(2, 0, 0)) << c.what;
        }
    }
}

TEST_F(MenuTest, TwoKeysTogetherTakeDownFirst)
{
    MoveCursorTo(2);
    Tick({DIK_DOWN, DIK_UP});
    EXPECT_EQ(game->menu.menuCursor, 3);
}

struct ValueCase {
    int line;
    int key;
    int level, detail;       // before
    int newLevel, newDetail; // after
};

// Values move by one and stop at the ends; values read from a hand-edited x05.dat move from where they are.
// clang-format off
const ValueCase kValueCases[] = {
    {1, DIK_RIGHT, 0, 1, 1, 1},  {1, DIK_RIGHT, 1, 1, 2, 1},  {1, DIK_RIGHT, 2, 1, 2, 1},
    {1, DIK_LEFT, 2, 0, 1, 0},   {1, DIK_LEFT, 0, 0, 0, 0},   {1, DIK_LEFT, 5, 1, 4, 1},
    {1, DIK_RIGHT, 5, 1, 2, 1},  {1, DIK_LEFT, -3, 1, 0, 1},  {1, DIK_RIGHT, -3, 1, -2, 1},
    {1, DIK_LEFT, INT32_MIN, 1, 0, 1}, {1, DIK_RIGHT, INT32_MAX, 1, 2, 1},
    {2, DIK_LEFT, 0, 1, 0, 0},   {2, DIK_LEFT, 0, 0, 0, 0},   {2, DIK_RIGHT, 0, 0, 0, 1},
    {2, DIK_RIGHT, 0, 1, 0, 1},  {2, DIK_RIGHT, 0, 7, 0, 1},  {2, DIK_LEFT, 1, INT32_MIN, 1, 0},
};
// clang-format on

TEST_F(MenuTest, LevelAndDetailRewriteTheSettingsFile)
{
    for (const ValueCase &c : kValueCases) {
        TearDown();
        SetUp();
        SCOPED_TRACE(testing::Message() << "line " << c.line << " key " << c.key << " from " << c.level << " "
                                        << c.detail);
        MoveCursorTo(c.line);
        game->level = c.level;
        game->detail = c.detail;
        std::remove("x05.dat");
        Ticks(30, {c.key});
        Tick();
        EXPECT_EQ(game->level, c.newLevel);
        EXPECT_EQ(game->detail, c.newDetail);
        // Written once per press, also when the value stayed.
        EXPECT_EQ(ReadFile("x05.dat"), std::to_string(c.newLevel) + " " + std::to_string(c.newDetail));
        if (c.line == 2) {
            const DWORD filter = c.newDetail != 0 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
            EXPECT_EQ(Filter(D3DTSS_MINFILTER), filter);
            EXPECT_EQ(Filter(D3DTSS_MAGFILTER), filter);
        }
    }
}

TEST_F(MenuTest, SettingsAreWrittenThroughANewFile)
{
    MoveCursorTo(1);
    for (int n = 0; n < 5; ++n) {
        Press(DIK_RIGHT);
        Press(DIK_LEFT);
    }
    EXPECT_EQ(ReadFile("x05.dat"), "0 1");
    // Each write went to a new file that was renamed over the old one; none is left behind.
    DIR *d = opendir(".");
    int leftovers = 0;
    while (dirent *e = readdir(d))
        leftovers += std::string(e->d_name).rfind("x05.dat.", 0) == 0;
    closedir(d);
    EXPECT_EQ(leftovers, 0);
}

TEST_F(MenuTest, OtherLinesDoNotTouchTheSettingsFile)
{
    for (int line : {0, 3, 4, 5}) {
        MoveCursorTo(line);
        std::remove("x05.dat");
        Press(DIK_LEFT);
        Press(DIK_RIGHT);
        EXPECT_EQ(ReadFile("x05.dat"), "") << line;
        EXPECT_EQ(game->level, 0);
        EXPECT_EQ(game->detail, 1);
    }
}

TEST_F(MenuTest, StartFadesIntoTheClockWithTheNameScreenAndFreshSheets)
{
    game->eggGame.wolfPos = 2;
    Tick({DIK_RETURN});
    EXPECT_EQ(game->menu.menuStep, StartCovering);
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    ASSERT_EQ(game->menu.menuStep, StartUncovering);
    EXPECT_EQ(FadeLevel(), CVeil::kLevels - 1);
    EXPECT_FLOAT_EQ(game->menu.plateWobble, 0);
    ExpectCorners(scene->plateQuad.get(), kFullPlate, "plate");
    const QuadCorners nameScreen = {{{-0.7f, 5.4f, -0.7f}, {-0.7f, 5.4f, 0}, {0.7f, 5.4f, -0.7f}, {0.7f, 5.4f, 0}}};
    ExpectCorners(scene->screenQuad.get(), nameScreen, "text screen");
    // The prompt, light on black, from the sheet the font was made with.
    EXPECT_EQ(ScreenPixel(0, 0), SheetPixel(3, 480, 0));
    EXPECT_EQ(ScreenPixel(100, 190), SheetPixel(3, 162, 0));
    EXPECT_TRUE(game->IsLit(LcdWolfSlot(2)));
    EXPECT_EQ(scene->lcd->Sprite(0)->onSurface, scene->sheetSurface[Display1]);

    for (int slot : {LcdSlot::GameALabel, LcdSlot::GameBLabel, LcdSlot::MissMark3})
        game->SwitchOn(slot);
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    EXPECT_EQ(game->gameState, Clock);
    for (int slot :
         {LcdSlot::GameALabel, LcdSlot::GameBLabel, LcdSlot::MissMark3, LcdSlot::MissMark2, LcdSlot::MissMark1})
        EXPECT_FALSE(game->IsLit(slot)) << slot;
}

TEST_F(MenuTest, EnterHeldOnTheStartLineStartsOnce)
{
    for (int n = 0; n < 3 * kFadeTicks && game->gameState == Menu; ++n) {
        Tick({DIK_RETURN});
        EXPECT_GE(game->menu.menuStep, 1);
    }
    EXPECT_EQ(game->gameState, Clock);
}

TEST_F(MenuTest, HelpStaysUntilAKeyClosesIt)
{
    MoveCursorTo(5);
    Tick({DIK_SPACE});
    EXPECT_EQ(game->menu.menuStep, HelpCovering);
    Tick();
    EXPECT_EQ(TicksInStep(), kFadeTicks - 1);
    ASSERT_EQ(game->menu.menuStep, HelpUncovering);
    EXPECT_EQ(PlatePicture(), "HELP");
    const QuadCorners help = {{{-9.2f, -10, -4.3f}, {-9.2f, -10, 4.3f}, {9.2f, -10, -4.3f}, {9.2f, -10, 4.3f}}};
    ExpectCorners(scene->plateQuad.get(), help, "help plate");
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    ASSERT_EQ(game->menu.menuStep, HelpShown);
    EXPECT_EQ(game->tickCounter, 1001);
    Ticks(3000);
    EXPECT_EQ(game->menu.menuStep, HelpShown);
    EXPECT_EQ(FadeLevel(), 0);

    Tick({DIK_ESCAPE});
    EXPECT_EQ(game->tickCounter, 11);
    EXPECT_EQ(game->menu.menuLatch, 1);
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    ASSERT_EQ(game->menu.menuStep, HelpBackToMenu);
    EXPECT_EQ(PlatePicture(), "T5");
    ExpectCorners(scene->plateQuad.get(), kUpperPlate, "upper plate");
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    EXPECT_EQ(game->menu.menuStep, MenuTop);
    EXPECT_EQ(game->gameState, Menu);
}

TEST_F(MenuTest, EnterHeldThroughTheHelpOpensItAgain)
{
    MoveCursorTo(5);
    bool backAtTop = false;
    for (int n = 0; n < 400; ++n) {
        Tick({DIK_RETURN});
        if (game->menu.menuStep == MenuTop)
            backAtTop = true;
        if (backAtTop && game->menu.menuStep == HelpCovering)
            break;
    }
    EXPECT_TRUE(backAtTop);
    EXPECT_EQ(game->menu.menuStep, HelpCovering);
}

TEST_F(MenuTest, CreditsShowThreePicturesInTurn)
{
    MoveCursorTo(4);
    Tick({DIK_RETURN});
    ASSERT_EQ(game->menu.menuStep, CreditsCovering);
    struct Expect {
        int step, ticks;
        const char *picture; // on the plate when the step is reached
    };
    const Expect steps[] = {{100, kFadeTicks, "T5"},         {101, kFadeTicks, "1CR"},
                            {102, 200 + kFadeTicks, "1CR"},  {103, kFadeTicks, "2CR"},
                            {104, 200 + kFadeTicks, "2CR"},  {105, kFadeTicks, "3CR"},
                            {106, 1000 + kFadeTicks, "3CR"}, {107, kFadeTicks, "T5"}};
    for (const Expect &e : steps) {
        ASSERT_EQ(game->menu.menuStep, e.step);
        EXPECT_EQ(PlatePicture(), e.picture) << e.step;
        if (e.step == 101)
            ExpectCorners(scene->plateQuad.get(), kFullPlate, "credits plate");
        EXPECT_EQ(TicksInStep(), e.ticks) << e.step;
    }
    EXPECT_EQ(game->menu.menuStep, MenuTop);
    ExpectCorners(scene->plateQuad.get(), kUpperPlate, "menu plate");
}

TEST_F(MenuTest, AKeyClosesTheCredits)
{
    MoveCursorTo(4);
    Tick({DIK_RETURN});
    Tick();
    ASSERT_GT(TicksUntil([&] { return game->menu.menuStep == Credits2Uncovering; }), 0);
    Ticks(10);
    const int level = FadeLevel();
    Tick({DIK_SPACE});
    EXPECT_EQ(game->menu.menuStep, Credits3Shown);
    EXPECT_EQ(game->tickCounter, 1001);
    // The pressing tick still uncovered one step; from there straight back up to covered.
    EXPECT_EQ(TicksInStep(), (CVeil::kLevels - 1 - (level - 1)) + 1);
    EXPECT_EQ(game->menu.menuStep, CreditsBackToMenu);
    EXPECT_EQ(PlatePicture(), "T5");
}

TEST_F(MenuTest, HighScorePageShowsBothTablesOfTheLevel)
{
    game->level = 1;
    game->scoreTables[1]->Insert("ANNA", 50); // Game A, HARD
    game->scoreTables[4]->Insert("BOB", 7);   // Game B, HARD
    game->scoreTables[0]->Insert("ZED", 99);  // Game A, ORIGINAL: not shown
    MoveCursorTo(3);
    Tick({DIK_RETURN});
    ASSERT_EQ(game->menu.menuStep, ScoresCovering);
    Tick();
    EXPECT_EQ(TicksInStep(), kFadeTicks - 1);
    ASSERT_EQ(game->menu.menuStep, ScoresUncovering);
    EXPECT_EQ(ScreenPixel(40, 20), SheetPixel(2, 217, 0));     // I of "IGRA A"
    EXPECT_EQ(ScreenPixel(306, 20), SheetPixel(2, 217, 0));    // I of "IGRA B"
    EXPECT_EQ(ScreenPixel(40, 70), SheetPixel(2, 100, 0));     // A of ANNA
    EXPECT_EQ(ScreenPixel(180, 70), SheetPixel(2, 163, 405));  // 5 of 50
    EXPECT_EQ(ScreenPixel(306, 70), SheetPixel(2, 118, 0));    // B of BOB
    EXPECT_EQ(ScreenPixel(446, 70), SheetPixel(2, 191, 405));  // 7
    EXPECT_EQ(ScreenPixel(40, 100), SheetPixel(2, 268, 405));  // < of <EMPTY>
    EXPECT_EQ(ScreenPixel(180, 100), SheetPixel(2, 100, 405)); // 0
    // The score picture: rows 64 to 127 cleared, " HARD" written at (80, 64): a blank, then H.
    EXPECT_EQ(PixelAt(scene->scoreSurface, 0, 64), SheetPixel(2, 480, 0));
    EXPECT_EQ(PixelAt(scene->scoreSurface, 255, 127), SheetPixel(2, 511, 31));
    EXPECT_EQ(PixelAt(scene->scoreSurface, 80, 64), SheetPixel(2, 480 + 80 % 32, 0));
    EXPECT_EQ(PixelAt(scene->scoreSurface, 92, 64), SheetPixel(2, 201, 0));
    EXPECT_EQ(PixelAt(scene->scoreSurface, 0, 63), kUntouched);

    EXPECT_EQ(TicksInStep(), kFadeTicks);
    ASSERT_EQ(game->menu.menuStep, ScoresShown);
    Ticks(500);
    EXPECT_EQ(game->menu.menuStep, ScoresShown);
    Tick({DIK_RETURN});
    EXPECT_EQ(game->menu.menuStep, ScoresClosing);
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    ASSERT_EQ(game->menu.menuStep, ScoresBackToMenu);
    EXPECT_EQ(ScreenPixel(168, 108), SheetPixel(3, 0, 108)); // the menu again, high scores selected
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    EXPECT_EQ(game->menu.menuStep, MenuTop);
}

// Names from hand-edited score files may be long: they run to the edge of the text screen and stop there.
TEST_F(MenuTest, LongNamesOnTheHighScorePageStopAtTheEdge)
{
    game->scoreTables[0]->entries[0].name = std::string(300, 'W');
    game->scoreTables[3]->entries[4].name = std::string(100000, 'M');
    MoveCursorTo(3);
    Tick({DIK_RETURN});
    Tick();
    ASSERT_GT(TicksUntil([&] { return game->menu.menuStep == ScoresUncovering; }), 0);
    EXPECT_EQ(ScreenPixel(40, 70), SheetPixel(2, 397, 0));
    // W is 22 wide and advances 23: the twentieth W at 477 ends at 498, the next one at 500 would not fit.
    EXPECT_EQ(ScreenPixel(40 + 19 * 23, 70), SheetPixel(2, 397, 0));
    EXPECT_EQ(ScreenPixel(511, 70), SheetPixel(2, 480 + 511 % 32, 70 % 32));
    EXPECT_EQ(ScreenPixel(306, 190), SheetPixel(2, 253, 0));
}

TEST_F(MenuTest, LevelNamesOnTheScorePicture)
{
    struct Case {
        int language, level, x;
        RECT glyph; // first glyph drawn
    };
    const Case cases[] = {
        {0, 0, 80, {291, 0, 306, 31}}, // ORIGINAL
        {0, 2, 80, {162, 0, 176, 31}}, // EXTREME
        {1, 0, 80, {291, 0, 306, 31}}, // ORIGINáL
        {1, 1, 80, {361, 0, 370, 31}}, // TěžKý
        {1, 2, 75, {162, 0, 176, 31}}, // EXTRéMNí
    };
    for (const Case &c : cases) {
        TearDown();
        SetUp();
        game->language = c.language;
        game->level = c.level;
        MoveCursorTo(3);
        Tick({DIK_RETURN});
        Tick();
        ASSERT_GT(TicksUntil([&] { return game->menu.menuStep == ScoresUncovering; }), 0);
        EXPECT_EQ(PixelAt(scene->scoreSurface, c.x, 64), SheetPixel(2, c.glyph.left, 0)) << c.language << c.level;
    }
}

TEST_F(MenuTest, HighScorePageWithoutATableShowsOnlyTheHeadings)
{
    game->level = 7;
    MoveCursorTo(3);
    Tick({DIK_RETURN});
    Tick();
    ASSERT_GT(TicksUntil([&] { return game->menu.menuStep == ScoresUncovering; }), 0);
    EXPECT_EQ(ScreenPixel(40, 20), SheetPixel(2, 217, 0));
    EXPECT_EQ(ScreenPixel(40, 70), SheetPixel(2, 480 + 40 % 32, 70 % 32));
    EXPECT_EQ(PixelAt(scene->scoreSurface, 80, 64), SheetPixel(2, 480 + 80 % 32, 0));
}

TEST_F(MenuTest, HighScorePageSkipKeepsTheFadeWhereItWas)
{
    MoveCursorTo(3);
    Tick({DIK_RETURN});
    Tick();
    Ticks(9);
    const int level = FadeLevel();
    Tick({DIK_ESCAPE});
    EXPECT_EQ(game->menu.menuStep, ScoresShown);
    EXPECT_EQ(game->tickCounter, 902);
    Ticks(100);
    EXPECT_EQ(FadeLevel(), level + 1);
    EXPECT_EQ(game->menu.menuStep, ScoresShown);
}

TEST_F(MenuTest, EscHeldInTheHighScorePageGoesOnIntoTheQuit)
{
    MoveCursorTo(3);
    Tick({DIK_RETURN});
    Tick();
    ASSERT_GT(TicksUntil([&] { return game->menu.menuStep == ScoresShown; }), 0);
    // Held on, Esc leaves the page and fades back to the menu, and the tick that reaches the top level also starts
    // the quit sequence: no tick ends at step 0.
    std::vector<int32_t> steps;
    for (int n = 0; n < 4 * kFadeTicks && game->menu.menuStep >= -2; ++n) {
        Tick({DIK_ESCAPE});
        if (steps.empty() || steps.back() != game->menu.menuStep)
            steps.push_back(game->menu.menuStep);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{203, 204, -10}));
    EXPECT_EQ(FadeLevel(), 0);
    EXPECT_EQ(game->menu.menuLatch, 1);
}

TEST_F(MenuTest, EscFromTheClockReturnsToTheMenu)
{
    game->gameState = Clock;
    game->menu.menuStep = StartUncovering;
    Tick({DIK_ESCAPE});
    EXPECT_EQ(game->gameState, Menu);
    EXPECT_EQ(game->menu.menuStep, ReturnCovering);
    const QuadCorners menuScreen = {
        {{-7.5f, -9.5f, -6.5f}, {-7.5f, -9.5f, 0.5f}, {6.5f, -9.5f, -6.5f}, {6.5f, -9.5f, 0.5f}}};
    ExpectCorners(scene->screenQuad.get(), menuScreen, "menu screen");
    EXPECT_EQ(ScreenPixel(168, 0), SheetPixel(3, 0, 0));
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    ASSERT_EQ(game->menu.menuStep, ReturnUncovering);
    EXPECT_EQ(PlatePicture(), "T5");
    ExpectCorners(scene->plateQuad.get(), kUpperPlate, "menu plate");
    EXPECT_EQ(TicksInStep(), kFadeTicks);
    EXPECT_EQ(game->menu.menuStep, MenuTop);
}

// The quit sequence, with a key pressed (after a release) on the first tick of one of its steps.
struct QuitCase {
    int pressAt; // 0: no key
    std::vector<int> steps;
    bool endLogo;
};

const QuitCase kQuitCases[] = {
    {0, {-10, -9, -8, -7, -4, -3}, true}, {-10, {-10, -6, -3}, false},           {-9, {-10, -9, -5, -3}, true},
    {-8, {-10, -9, -8, -5, -3}, true},    {-7, {-10, -9, -8, -7, -4, -3}, true},
};

TEST_F(MenuTest, QuitSequenceEndsTheProgram)
{
    for (const QuitCase &c : kQuitCases) {
        TearDown();
        SetUp();
        SCOPED_TRACE(testing::Message() << "key at " << c.pressAt);
        EXPECT_FALSE(Tick({DIK_ESCAPE}));
        ASSERT_EQ(game->menu.menuStep, QuitCovering);
        std::vector<int> steps = {-10};
        bool quit = false;
        bool pressed = false;
        bool t2 = false;
        int ticks = 0;
        for (; ticks < 2000 && !quit; ++ticks) {
            const bool press = !pressed && game->menu.menuStep == c.pressAt && ticks > 0;
            pressed |= press;
            quit = press ? Tick({DIK_RETURN}) : Tick();
            if (game->menu.menuStep != steps.back())
                steps.push_back(game->menu.menuStep);
            t2 |= PlatePicture() == "T2";
            if (!quit) {
                EXPECT_NE(game->menu.menuStep, QuitDone);
            }
        }
        EXPECT_TRUE(quit);
        EXPECT_EQ(game->menu.menuStep, QuitDone);
        EXPECT_EQ(steps, c.steps);
        // The end logo on the score picture and the strip on the text screen.
        const bool logo = PixelAt(scene->scoreSurface, 30, 40) == SheetPixel(1, 222, 418);
        EXPECT_EQ(logo, c.endLogo);
        if (c.endLogo) {
            EXPECT_EQ(ScreenPixel(178, 180), SheetPixel(1, 0, 470));
            EXPECT_EQ(PixelAt(scene->scoreSurface, 0, 0), SheetPixel(2, 480, 0));
            const QuadCorners score = {{{-4, -9.5f, -1}, {-4, -9.5f, 3}, {4, -9.5f, -1}, {4, -9.5f, 3}}};
            ExpectCorners(scene->scoreQuad.get(), score, "score picture");
        }
        EXPECT_EQ(t2, c.pressAt == 0 || c.pressAt == -7);
    }
}

TEST_F(MenuTest, QuitWithoutKeysTakesItsWaits)
{
    Tick({DIK_ESCAPE});
    const int waits[] = {kFadeTicks, kFadeTicks, 80 + kFadeTicks, kFadeTicks, 100 + kFadeTicks};
    for (int wait : waits)
        EXPECT_EQ(TicksInStep(), wait) << game->menu.menuStep;
    EXPECT_EQ(game->menu.menuStep, QuitDone);
}

} // namespace

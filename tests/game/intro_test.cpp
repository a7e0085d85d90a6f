// The intro: step timing between fades, the texts and pictures it shows, and the skip.
#include "game_harness.h"

#include "game/plate_pictures.h"

using namespace testsupport;

namespace {

class IntroTest : public GameHarness {};

// Each step ends on the tick after the overlay reached its end: 39 fade steps, once the step's wait is over.
constexpr int kFadeTicks = 39 + 1;
const int kIntroWaits[13] = {0, 50, 0, 50, 0, 50, 0, 50, 0, 50, 0, 500, 0};

TEST_F(IntroTest, StepsLastTheirWaitAndOneFade)
{
    for (int step = 0; step <= 12; ++step) {
        ASSERT_EQ(game->intro.introStep, step);
        ASSERT_EQ(game->gameState, Intro);
        const int ticks = TicksUntil([&] { return game->intro.introStep != step || game->gameState != Intro; });
        EXPECT_EQ(ticks, kIntroWaits[step] + kFadeTicks) << "step " << step;
    }
    EXPECT_EQ(game->gameState, Menu);
    EXPECT_EQ(game->menu.menuStep, MenuTop);
    EXPECT_EQ(FadeLevel(), 0);
}

// Without the plate pictures the plate has no texture, and the intro keeps its timing.
class IntroWithoutPicturesTest : public GameHarness {
protected:
    void BeforeGame() override
    {
        for (const char *name : kPlatePictures)
            RemoveResourceOverride(RT_BITMAP, name, true);
    }
};

TEST_F(IntroWithoutPicturesTest, MissingPicturesKeepTheTiming)
{
    int total = 0;
    for (int step = 0; step <= 12; ++step)
        total += kIntroWaits[step] + kFadeTicks;
    EXPECT_EQ(TicksUntil([&] { return game->gameState == Menu; }), total);
    EXPECT_EQ(scene->plateTexture, nullptr);
    EXPECT_EQ(ScreenPixel(168, 0), SheetPixel(3, 0, 0));
}

struct IntroText {
    int language;
    int afterStep; // the text is on the screen once this step has finished
    int x;         // where its first glyph lands
    RECT glyph;    // that glyph's cell in the sheet
};

const IntroText kIntroTexts[] = {
    {0, 1, 235, {217, 0, 222, 31}},      // "IS BACK"
    {1, 1, 235, {222, 0, 232, 31}},      // "JE ZPěT"
    {0, 3, 120, {100, 0, 118, 31}},      // "AND IN COOPERATION WITH..."
    {1, 3, 160, {100, 0, 118, 31}},      // "A V KOOPERACI S..."
    {0, 7, 180 + 24, {306, 0, 321, 31}}, // "  PRESENTS...": two blanks, then P
    {1, 7, 180 + 48, {370, 0, 385, 31}}, // "    UVáDí...": four blanks, then U
};

TEST_F(IntroTest, TextsAreWrittenOnTheClearedScreen)
{
    // The constructor's screen: white tiles and the logo at (230, 0).
    EXPECT_EQ(ScreenPixel(230, 0), SheetPixel(1, 0, 434));
    for (const IntroText &text : kIntroTexts) {
        SCOPED_TRACE(testing::Message() << "language " << text.language << " step " << text.afterStep);
        TearDown();
        SetUp();
        game->language = text.language;
        ASSERT_GT(TicksUntil([&] { return game->intro.introStep == text.afterStep + 1; }), 0);
        EXPECT_EQ(ScreenPixel(text.x, 0), SheetPixel(2, text.glyph.left, 0));
        EXPECT_EQ(ScreenPixel(text.x + text.glyph.right - text.glyph.left - 1, 30),
                  SheetPixel(2, text.glyph.right - 1, 30));
        EXPECT_EQ(ScreenPixel(0, 0), SheetPixel(2, 480, 0));
        EXPECT_EQ(ScreenPixel(511, 255), SheetPixel(2, 511, 31));
    }
}

TEST_F(IntroTest, PicturesFollowTheSteps)
{
    struct Seen {
        int step;
        const char *picture;
    };
    // The plate changes only where a step says so: "t3" from the start, "t4" after step 9, "t5" after 11.
    const Seen seen[] = {{0, "T3"}, {5, "T3"}, {9, "T3"}, {10, "T4"}, {11, "T4"}, {12, "T5"}};
    for (const Seen &s : seen) {
        ASSERT_GT(game->intro.introStep == s.step ? 1 : TicksUntil([&] { return game->intro.introStep == s.step; }), 0);
        EXPECT_EQ(PlatePicture(), s.picture) << "step " << s.step;
    }
    ExpectCorners(scene->plateQuad.get(), kUpperPlate, "plate with the menu");
    // The menu page: the selected start line from the highlight sheet.
    EXPECT_EQ(ScreenPixel(168, 0), SheetPixel(3, 0, 0));
}

TEST_F(IntroTest, NeverQuitsAndEscOnlySkips)
{
    for (int n = 0; n < 30; ++n) {
        EXPECT_FALSE(Tick({DIK_ESCAPE}));
        if (game->gameState != Intro)
            break;
        EXPECT_EQ(game->menu.menuStep, MenuTop);
    }
}

struct SkipCase {
    int atStep;
    int jumpsTo;
    bool tuneHeard; // step 9 (the tune and "t4") finished before the skip
};

const SkipCase kSkips[] = {
    {0, 13, false}, {1, 13, false}, {2, 13, false}, {3, 13, false}, {4, 13, false}, {5, 13, false},
    {6, 11, false}, {7, 11, false}, {8, 13, false}, {9, 13, false}, {10, 11, true}, {11, 11, true},
};

TEST_F(IntroTest, SkipCoversAtOnceAndShowsTheMenu)
{
    const int keys[3] = {DIK_ESCAPE, DIK_SPACE, DIK_RETURN};
    for (const SkipCase &c : kSkips) {
        // Each of the three keys skips; they take turns over the cases.
        {
            const int key = keys[c.atStep % 3];
            SCOPED_TRACE(testing::Message() << "skip at step " << c.atStep << " with key " << key);
            TearDown();
            SetUp();
            bool t4Shown = false;
            if (c.atStep > 0) {
                ASSERT_GT(TicksUntil([&] {
                              t4Shown |= PlatePicture() == "T4";
                              return game->intro.introStep == c.atStep;
                          }),
                          0);
            }
            Tick({key});
            EXPECT_EQ(game->intro.introStep, c.jumpsTo);
            // Set to 600 by the skip, then counted by the tick.
            EXPECT_EQ(game->tickCounter, 601);
            const int toMenu = TicksUntil([&] {
                t4Shown |= PlatePicture() == "T4";
                return game->gameState == Menu;
            });
            // At most one cover and one uncover.
            EXPECT_GT(toMenu, 0);
            EXPECT_LE(toMenu, 2 * kFadeTicks);
            EXPECT_EQ(t4Shown, c.tuneHeard);
            EXPECT_EQ(PlatePicture(), "T5");
            EXPECT_EQ(ScreenPixel(168, 0), SheetPixel(3, 0, 0));
        }
    }
}

TEST_F(IntroTest, SkipAfterStepElevenDoesNothing)
{
    ASSERT_GT(TicksUntil([&] { return game->intro.introStep == IntroMenuShown; }), 0);
    const int level = FadeLevel();
    Tick({DIK_SPACE});
    EXPECT_EQ(game->intro.introStep, IntroMenuShown);
    EXPECT_EQ(FadeLevel(), level - 1);
}

} // namespace

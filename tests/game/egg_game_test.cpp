// The egg game's rules: speed table, egg count, bonus, misses with and without the hare, the miss sequence,
// game over, judging on the chute's next beat, new games and the demo.
#include "tests/support/game_session.h"

#include "platform/dinput8/dinput8_keys.h"

#include <vector>

using testsupport::GameSession;

namespace {

// The helpers build a board by hand, so a test must keep eggsInPlay in step itself: it has to
// equal LitEggs plus PendingEggs, the rule that EggsInPlayCountsWaitingAndRollingEggs checks in
// running games.
class EggGame : public GameSession {
protected:
    // The wolf at `wolf`, one egg at the end of chute `chute`, and the next tick a beat on that chute.
    void PrepareBeat(int chute, int wolf)
    {
        game->eggGame.ShowWolf(*game, wolf);
        // Step 4 is the last of the five steps 0 to 4, so the coming beat decides between a catch
        // and a miss.
        LightEgg(chute, 4);
        game->eggGame.eggsInPlay = 1;
        game->eggGame.chuteCursor = chute;
        // Zero is a multiple of every stepTicks, so the next tick is a beat at whatever speed the
        // game runs.
        game->tickCounter = 0;
    }
    int LitEggs() const
    {
        int n = 0;
        for (int c = 0; c < 4; ++c)
            for (int s = 0; s < 5; ++s)
                n += EggLit(c, s);
        return n;
    }
    // A chute counts as one waiting egg whenever its entry is not 0, whatever the value.
    int PendingEggs() const
    {
        int n = 0;
        for (uint8_t pending : game->eggGame.spawnPending)
            n += pending != 0;
        return n;
    }
};

struct SpeedCase {
    GameKind kind;
    int32_t level;
    int32_t scoreAfterCatch;
    int32_t stepTicks; // kUnchanged: the rule does not apply
    int32_t maxEggs;
};
// Used both as the speed before the catch and as the expected speed where no rule applies, so a
// rule that yielded 5 could not be told from no change.
constexpr int32_t kUnchanged = 5; // a stepTicks no rule yields at these scores

// For GameA at the original level the rows fit 17 less one per full hundred and one per 22 points
// within the hundred: 189 gives 17 - 1 - 4 = 12. Reaching a new hundred slows the game again, as
// from 13 at 89 to 16 at 100. The GameB rows step at 15, 32, 50, 68 and 86 within the hundred, and
// also set maxEggs to 4 at 50 and 3 at 100.
const SpeedCase kSpeedCases[] = {
    {GameA, LevelOriginal, 22, kUnchanged, 1},
    {GameA, LevelOriginal, 23, 16, 1},
    {GameA, LevelOriginal, 45, 15, 1},
    {GameA, LevelOriginal, 67, 14, 1},
    {GameA, LevelOriginal, 89, 13, 1},
    {GameA, LevelOriginal, 100, 16, 1},
    {GameA, LevelOriginal, 189, 12, 1},
    {GameA, LevelOriginal, 200, 15, 1},
    {GameA, LevelOriginal, 1000, 7, 1},
    {GameA, LevelHard, 1, kUnchanged, 1},
    {GameA, LevelHard, 100, 12, 1},
    {GameA, LevelExtreme, 23, 9, 1},
    {GameB, LevelOriginal, 23, kUnchanged, 1},
    {GameB, LevelOriginal, 15, 16, 1},
    {GameB, LevelOriginal, 32, 15, 1},
    {GameB, LevelOriginal, 50, 14, 4},
    {GameB, LevelOriginal, 68, 13, 1},
    {GameB, LevelOriginal, 86, 12, 1},
    {GameB, LevelOriginal, 100, 16, 3},
    {GameB, LevelExtreme, 50, 7, 4},
    // Where the rule would give 0 or less ticks per beat, a beat still takes one tick.
    {GameA, LevelOriginal, 1389, 1, 1},
    {GameA, LevelOriginal, 1489, 1, 1},
    {GameB, LevelExtreme, 586, 1, 1},
    {GameB, LevelHard, 886, 1, 1},
};

TEST_F(EggGame, SpeedRuleOnTheBeatOfACatch)
{
    for (const SpeedCase &c : kSpeedCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level << " score " << c.scoreAfterCatch);
        game->level = c.level;
        EnterPlay(c.kind);
        PrepareBeat(2, 2);
        // The catch on the coming beat adds the missing point, so the rule sees exactly the score
        // of the row.
        game->eggGame.score = c.scoreAfterCatch - 1;
        game->eggGame.stepTicks = kUnchanged;
        // 15 is still a beat at 5 ticks per beat, but unlike the 0 from PrepareBeat it tells a
        // restarted count, 1 after the tick, from one that ran on to 16. It must therefore be set
        // after PrepareBeat.
        game->tickCounter = 3 * kUnchanged;
        Tick();
        EXPECT_EQ(game->eggGame.score, c.scoreAfterCatch);
        EXPECT_EQ(game->eggGame.stepTicks, c.stepTicks);
        EXPECT_EQ(game->eggGame.maxEggs, c.maxEggs);
        // Each speed change restarts the beat count.
        EXPECT_EQ(game->tickCounter, c.stepTicks == kUnchanged ? 3 * kUnchanged + 1 : 1);
        // Rows such as 200 and 1000 are also bonus scores; with no misses to clear, play simply
        // goes on.
        EXPECT_EQ(game->eggGame.playPhase, 0);
    }
}

TEST_F(EggGame, MoreEggsAtFiveAndTenPoints)
{
    const struct {
        int32_t score;
        int32_t maxEggs;
    } cases[] = {{4, 1}, {5, 2}, {9, 2}, {10, 3}};
    for (const auto &c : cases) {
        EnterPlay(GameA);
        // The row for 10 starts at 1 and must end at 3, so reaching ten points sets the maximum
        // and does not just add one egg.
        game->eggGame.maxEggs = c.score >= 5 && c.score < 10 ? 2 : 1;
        PrepareBeat(1, 1);
        game->eggGame.score = c.score - 1;
        Tick();
        EXPECT_EQ(game->eggGame.maxEggs, c.maxEggs) << "score " << c.score;
    }
}

TEST_F(EggGame, StartingSpeedByLevel)
{
    const struct {
        int32_t level;
        int key;
        int32_t kind;
        int32_t stepTicks;
    } cases[] = {{LevelOriginal, DIK_F1, GameA, 17},
                 {LevelHard, DIK_F2, GameB, 13},
                 {LevelExtreme, DIK_F1, GameA, 11},
                 {7, DIK_F2, GameB, 11}};
    for (const auto &c : cases) {
        game->level = c.level;
        EnterClock();
        Tick({c.key});
        EXPECT_EQ(game->gameState, Play);
        EXPECT_EQ(game->eggGame.gameKind, c.kind);
        EXPECT_EQ(game->eggGame.stepTicks, c.stepTicks);
        EXPECT_TRUE(Lit(c.kind == GameA ? LcdSlot::GameALabel : LcdSlot::GameBLabel));
        EXPECT_EQ(game->eggGame.score, 0);
        EXPECT_EQ(game->eggGame.misses, 0);
        EXPECT_EQ(game->eggGame.maxEggs, 1);
    }
}

TEST_F(EggGame, BothStartKeysStartGameB)
{
    EnterClock();
    Tick({DIK_F1, DIK_F2});
    EXPECT_EQ(game->gameState, Play);
    EXPECT_EQ(game->eggGame.gameKind, GameB);
}

TEST_F(EggGame, StartKeyAlsoMovesTheWolfUpperRight)
{
    EnterClock();
    // The wolf starts at the lower left, so that its move shows. The first tick with the key
    // starts the game from the clock, and the position is checked after a second tick with the key
    // still held.
    game->eggGame.ShowWolf(*game, 3);
    Tick({DIK_F1});
    Tick({DIK_F1});
    EXPECT_EQ(game->eggGame.wolfPos, 1);
    EXPECT_TRUE(Lit(LcdSlot::WolfUpperRight));
    EXPECT_FALSE(Lit(LcdSlot::WolfLowerLeft));
}

// Misses are counted in half points: 2 for a whole miss, 1 while hareTimer runs, and 6 ends the
// game. halfMiss marks the cheaper kind for the sequence that follows.
struct MissCase {
    int32_t hareTimer;
    int32_t missesBefore;
    int32_t missesAfter;
    uint8_t halfMiss;
};
// The count stops at 6, so 5 with a whole miss does not become 7. The last row reaches 6 by a half
// point, yet halfMiss stays 0 because that miss ends the game.
const MissCase kMissCases[] = {
    {0, 0, 2, 0}, {40, 0, 1, 1}, {0, 3, 5, 0}, {40, 3, 4, 1}, {0, 4, 6, 0}, {0, 5, 6, 0}, {40, 5, 6, 0},
};

TEST_F(EggGame, MissCostsTwoHalfPointsOrOneWithTheHare)
{
    for (const MissCase &c : kMissCases) {
        SCOPED_TRACE(testing::Message() << "hare " << c.hareTimer << " misses " << c.missesBefore);
        EnterPlay(GameA);
        PrepareBeat(0, 2);
        // The miss clears the whole board, also other chutes and eggs still to come.
        LightEgg(2, 1);
        game->eggGame.spawnPending[3] = 1;
        game->eggGame.eggsInPlay = 3;
        game->eggGame.maxEggs = 3;
        game->eggGame.hareTimer = c.hareTimer;
        game->eggGame.misses = c.missesBefore;
        Tick();
        EXPECT_EQ(game->eggGame.misses, c.missesAfter);
        EXPECT_EQ(game->eggGame.halfMiss, c.halfMiss);
        EXPECT_EQ(game->eggGame.playPhase, 1);
        EXPECT_EQ(LitEggs(), 0);
        EXPECT_EQ(PendingEggs(), 0);
        EXPECT_EQ(game->eggGame.eggsInPlay, 0);
        EXPECT_EQ(game->tickCounter, 1);
        EXPECT_EQ(game->eggGame.chuteCursor, 0);
        EXPECT_TRUE(Lit(LcdSlot::SplatLeft));
        EXPECT_TRUE(Lit(LcdSlot::ShellsLeft));
        EXPECT_FALSE(Lit(LcdSlot::SplatRight));
    }
}

TEST_F(EggGame, HalfMissRunsTheChickThenMarksNothing)
{
    EnterPlay(GameA);
    PrepareBeat(1, 0);
    game->eggGame.hareTimer = 140;
    Tick();
    ASSERT_EQ(game->eggGame.misses, 1);
    ASSERT_TRUE(Lit(LcdSlot::SplatRight));
    // The pictures change every 17 ticks: the splat still shows after 16, the first chick after
    // 17, and the fourth from 68 until the sequence ends at 85.
    const struct {
        int ticks; // after the miss
        int lit;
        int dark;
    } frames[] = {{16, LcdSlot::SplatRight, LcdSlot::ChickRight1},
                  {17, LcdSlot::ChickRight1, LcdSlot::SplatRight},
                  {34, LcdSlot::ChickRight2, LcdSlot::ChickRight1},
                  {51, LcdSlot::ChickRight3, LcdSlot::ChickRight2},
                  {68, LcdSlot::ChickRight4, LcdSlot::ChickRight3}};
    int done = 0;
    for (const auto &f : frames) {
        // The table counts from the miss, so only the difference to the previous row is run, for
        // example 1 tick from 16 to 17.
        Ticks(f.ticks - done);
        done = f.ticks;
        EXPECT_TRUE(Lit(f.lit)) << "after " << f.ticks;
        EXPECT_FALSE(Lit(f.dark)) << "after " << f.ticks;
        EXPECT_EQ(game->eggGame.playPhase, 1);
    }
    Ticks(85 - done);
    EXPECT_EQ(game->eggGame.playPhase, 0);
    // One half point is on the count by now, but it lights no mark by itself.
    for (int slot : {LcdSlot::ChickRight4, LcdSlot::ShellsRight, LcdSlot::SplatRight, LcdSlot::MissMark1})
        EXPECT_FALSE(Lit(slot));
}

TEST_F(EggGame, WholeMissLightsItsMarkAfterTheSequence)
{
    EnterPlay(GameA);
    PrepareBeat(3, 0);
    Tick();
    ASSERT_EQ(game->eggGame.misses, 2);
    // The sequence lasts 85 ticks here as well. The mark must stay dark through the first 84 and
    // light on the tick that returns play to phase 0.
    Ticks(84);
    EXPECT_EQ(game->eggGame.playPhase, 1);
    EXPECT_FALSE(Lit(LcdSlot::MissMark1));
    EXPECT_FALSE(Lit(LcdSlot::ChickLeft1)); // a whole miss shows no chick
    Tick();
    EXPECT_EQ(game->eggGame.playPhase, 0);
    EXPECT_TRUE(Lit(LcdSlot::MissMark1));
    EXPECT_FALSE(Lit(LcdSlot::SplatLeft));
    EXPECT_FALSE(Lit(LcdSlot::ShellsLeft));
}

// The sixth half point does not end the game at once: the state stays Play through the 84 ticks of
// the miss sequence and changes on the next. A score of 0 leads to GameOver, while 3 earns a place
// in the table and leads to NameEntry with an empty name.
TEST_F(EggGame, SixthHalfPointEndsTheGame)
{
    const struct {
        int32_t score;
        int32_t state;
    } cases[] = {{0, GameOver}, {3, NameEntry}};
    for (const auto &c : cases) {
        EnterPlay(GameA);
        PrepareBeat(0, 1);
        game->eggGame.misses = 4;
        game->eggGame.score = c.score;
        Tick();
        ASSERT_EQ(game->eggGame.misses, 6);
        Ticks(84);
        EXPECT_EQ(game->gameState, Play);
        Tick();
        EXPECT_EQ(game->gameState, c.state) << "score " << c.score;
        EXPECT_TRUE(Lit(LcdSlot::MissMark3));
        EXPECT_FALSE(Lit(LcdSlot::Hare));
        EXPECT_EQ(game->nameEntry.playerNameLength, 0);
        EXPECT_EQ(LitEggs(), 0);
    }
}

TEST_F(EggGame, EggIsJudgedOnItsChutesNextBeat)
{
    for (bool wolfComes : {false, true}) {
        SCOPED_TRACE(wolfComes ? "wolf comes" : "wolf stays");
        EnterPlay(GameA);
        game->eggGame.ShowWolf(*game, 1);
        LightEgg(0, 3);
        game->eggGame.eggsInPlay = 1;
        game->eggGame.chuteCursor = 0;
        Tick(); // beat on chute 0: the egg reaches the last step
        EXPECT_TRUE(EggLit(0, 4));
        Ticks(18); // chute 3's beat (nothing there) passes; the wolf may still come
        // Counting the first beat, 1 + 18 + 5 + 10 = 34 ticks pass before the egg is judged, two
        // beats of 17. The wolf reaches chute 0 in between and stays there after the key is
        // released, which is enough for the catch.
        Ticks(5, wolfComes ? std::initializer_list<int>{DIK_LSHIFT} : std::initializer_list<int>{});
        Ticks(10);
        EXPECT_TRUE(EggLit(0, 4));
        EXPECT_EQ(game->eggGame.misses, 0);
        EXPECT_EQ(game->eggGame.score, 0);
        Tick(); // the next beat of chute 0
        EXPECT_FALSE(EggLit(0, 4));
        EXPECT_EQ(game->eggGame.score, wolfComes ? 1 : 0);
        EXPECT_EQ(game->eggGame.misses, wolfComes ? 0 : 2);
    }
}

TEST_F(EggGame, BonusClearsTheMissesAfterSixTunes)
{
    EnterPlay(GameA);
    PrepareBeat(2, 2);
    game->eggGame.score = 199;
    // Three half points show as two marks during the bonus, the odd half counting as a whole mark.
    game->eggGame.misses = 3;
    Tick();
    ASSERT_EQ(game->eggGame.score, 200);
    ASSERT_EQ(game->eggGame.playPhase, 3);
    // Without sound the tune never holds the sequence up: one play per tick, marks of the misses lit at each.
    for (int play = 1; play <= 6; ++play) {
        Tick();
        EXPECT_EQ(game->eggGame.bonusPlays, play);
        EXPECT_EQ(game->eggGame.playPhase, 3);
        EXPECT_TRUE(Lit(LcdSlot::MissMark1));
        EXPECT_TRUE(Lit(LcdSlot::MissMark2));
        EXPECT_FALSE(Lit(LcdSlot::MissMark3));
    }
    // The seventh start ends the sequence. It clears the misses and leaves bonusPlays at 1, which
    // keeps the bonus from starting again at the same score.
    Tick();
    EXPECT_EQ(game->eggGame.playPhase, 0);
    EXPECT_EQ(game->eggGame.misses, 0);
    EXPECT_EQ(game->eggGame.bonusPlays, 1); // the seventh start
    EXPECT_FALSE(Lit(LcdSlot::MissMark1));
    EXPECT_FALSE(Lit(LcdSlot::MissMark2));
}

// The bonus starts at 200, 500 or 1000 only with a miss to clear and bonusPlays at 0. At 502 with
// a miss the counter goes back to 0, ready for the next bonus; at 1002 without a miss it stays 1.
// A score of 300 starts nothing.
TEST_F(EggGame, BonusNeedsAMissAndIsReArmedTwoPointsLater)
{
    const struct {
        int32_t scoreAfterCatch;
        int32_t misses;
        int32_t bonusPlaysBefore;
        int32_t playPhase;
        int32_t bonusPlaysAfter;
    } cases[] = {
        {200, 0, 0, 0, 0}, {500, 1, 0, 3, 0},  {1000, 2, 0, 3, 0}, {500, 1, 1, 0, 1},
        {502, 1, 1, 0, 0}, {1002, 0, 1, 0, 1}, {300, 2, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.scoreAfterCatch << " misses " << c.misses);
        EnterPlay(GameA);
        PrepareBeat(2, 2);
        game->eggGame.score = c.scoreAfterCatch - 1;
        game->eggGame.misses = c.misses;
        game->eggGame.bonusPlays = c.bonusPlaysBefore;
        Tick();
        EXPECT_EQ(game->eggGame.playPhase, c.playPhase);
        EXPECT_EQ(game->eggGame.bonusPlays, c.bonusPlaysAfter);
    }
}

TEST_F(EggGame, EggsInPlayCountsWaitingAndRollingEggs)
{
    // The demo in the clock and a game left to itself until it ends.
    EnterClock();
    for (int i = 0; i < 1500; ++i) {
        Tick();
        // Checked after every tick, so a failure names the first tick on which the count drifted
        // from the board.
        ASSERT_EQ(game->eggGame.eggsInPlay, PendingEggs() + LitEggs()) << "clock tick " << i;
        ASSERT_EQ(game->eggGame.score, 0);
        ASSERT_EQ(game->eggGame.misses, 0);
    }
    EnterPlay(GameB);
    // Nobody moves the wolf, so the misses add up until the game ends. The limit stops the loop if
    // it never does, and the checks after it then fail.
    for (int i = 0; i < 20000 && game->gameState == Play; ++i) {
        Tick();
        ASSERT_EQ(game->eggGame.eggsInPlay, PendingEggs() + LitEggs()) << "game tick " << i;
        ASSERT_LE(game->eggGame.eggsInPlay, game->eggGame.maxEggs);
    }
    // A fresh table takes any score above 0.
    EXPECT_EQ(game->gameState, game->eggGame.score > 0 ? NameEntry : GameOver);
    EXPECT_EQ(game->eggGame.misses, 6);
}

TEST_F(EggGame, GameOverKeys)
{
    const struct {
        int key;
        int32_t state;
        int32_t kind;
    } cases[] = {{DIK_F1, Play, GameA}, {DIK_F2, Play, GameB}, {DIK_F3, Clock, -1}};
    // The state, score and marks are set by hand, without playing a game to its end. A kind of -1
    // means that the key starts no game, so the row checks that the label goes dark instead. The
    // marks must go out on all three ways out of GameOver.
    for (const auto &c : cases) {
        EnterPlay(GameA);
        game->gameState = GameOver;
        game->eggGame.score = 7;
        for (int mark : {LcdSlot::MissMark1, LcdSlot::MissMark2, LcdSlot::MissMark3})
            game->SwitchOn(mark);
        Tick({c.key});
        EXPECT_EQ(game->gameState, c.state);
        if (c.kind >= 0) {
            EXPECT_EQ(game->eggGame.gameKind, c.kind);
            EXPECT_EQ(game->eggGame.score, 0);
        } else {
            EXPECT_FALSE(Lit(LcdSlot::GameALabel));
        }
        for (int mark : {LcdSlot::MissMark1, LcdSlot::MissMark2, LcdSlot::MissMark3})
            EXPECT_FALSE(Lit(mark));
    }
}

} // namespace

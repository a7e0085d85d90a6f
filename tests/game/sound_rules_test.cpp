// Which game event plays which sound, and the waits on a sound's end, with the real sounds mixed one tick at the
// end of every tick: each case is checked against what the rules and the clips' lengths in ticks predict.
#include "tests/support/game_session.h"

#include "display/fade_overlay.h"
#include "platform/dinput8/dinput8_keys.h"
#include "platform/win32/resource_table.h"
#include "support/wave_bytes.h"

#include <vector>

using namespace testsupport;

namespace {

class SoundRules : public GameSession {
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        HearSounds();
    }
    void TearDown() override
    {
        GameSession::TearDown();
        ClearResourceOverrides();
    }

    // The tick that runs next, numbered as the sound log numbers them.
    long NextTick() const { return tickSounds->ticks + 1; }
    const std::vector<PlayedSound> &Played() const { return tickSounds->played; }
    std::vector<long> TicksOf(int index) const { return tickSounds->TicksOf(index); }

    // One egg at `step` of `chute`, the wolf at `wolf`, and the next tick a beat on that chute.
    void PrepareBeat(int chute, int step, int wolf)
    {
        game->eggGame.ShowWolf(*game, wolf);
        LightEgg(chute, step);
        game->eggGame.eggsInPlay = 1;
        game->eggGame.chuteCursor = chute;
        game->tickCounter = 0;
    }
    // A sound of the game made `frames` frames long; the sound set is made again to take it.
    void LengthenSound(int index, size_t frames)
    {
        const Bytes wave = PcmWave(Constant(frames, 1000));
        SetResourceOverride("WAVE", kGameSounds[index].resource, wave.data(), static_cast<DWORD>(wave.size()));
        HearSounds();
    }
    // Holds Enter for a tick in the intro and waits for the menu's top level with the view clear.
    void ReachMenu()
    {
        Tick({DIK_RETURN});
        for (int n = 0;
             n < 2000 && !(game->gameState == Menu && game->menu.menuStep == MenuTop && game->fade.Level() == 0); ++n)
            Tick();
        ASSERT_EQ(game->gameState, Menu);
        ASSERT_EQ(game->menu.menuStep, MenuTop);
    }
};

// Each sound, played through the real mixer, is heard for as many ticks as its frames fill at 240 a tick: the
// lengths the other cases count on through the tests' table of the sounds.
TEST_F(SoundRules, EachSoundIsHeardForItsLengthInTicks)
{
    const long expected[CSoundSet::Count] = {134, 1, 1, 1, 1, 134, 4, 6, 24, 71, 34, 28};
    for (int i = 0; i < CSoundSet::Count; ++i) {
        ASSERT_EQ(game->sounds->PlayEffect(i), S_OK) << CSoundSet::Name(i);
        long heard = 0;
        while (game->sounds->IsEffectPlaying(i) && heard <= 1000) {
            tickSounds->EndTick();
            ++heard;
        }
        EXPECT_EQ(heard, expected[i]) << CSoundSet::Name(i);
        EXPECT_EQ(ClipTicks(i), expected[i]) << CSoundSet::Name(i) << " in the tests' table";
    }
}

struct EggStepCase {
    int chute;
    int step;
    int wolf;
    bool caught;
};

const EggStepCase kEggSteps[] = {
    {0, 0, 1, false}, {1, 2, 0, false}, {2, 3, 2, false}, {3, 1, 3, false},
    {0, 4, 0, true},  {1, 4, 1, true},  {2, 4, 2, true},  {3, 4, 3, true},
};

TEST_F(SoundRules, EachChuteHasItsSoundOnAMoveAndACatchAndGoodFollowsACatch)
{
    for (const EggStepCase &c : kEggSteps) {
        SCOPED_TRACE(testing::Message() << "chute " << c.chute << " step " << c.step);
        EnterPlay(GameA);
        PrepareBeat(c.chute, c.step, c.wolf);
        tickSounds->played.clear();
        const long beat = NextTick();
        Ticks(2);
        std::vector<PlayedSound> expected = {{beat, CSoundSet::V1 + c.chute, 0}};
        // Every chute sound is shorter than a tick, so Good waits only until the tick after the catch.
        if (c.caught)
            expected.push_back({beat + 1, CSoundSet::Good, 0});
        EXPECT_EQ(Played(), expected);
        EXPECT_EQ(game->eggGame.score, c.caught ? 1 : 0);
        // Over before the next case, which expects its sounds on free buffers.
        Ticks(ClipTicks(CSoundSet::Good));
    }
}

TEST_F(SoundRules, BeatWithoutAnEggOnItsChuteIsSilent)
{
    EnterPlay(GameA);
    game->eggGame.chuteCursor = 1;
    game->tickCounter = 0;
    Tick();
    EXPECT_EQ(game->eggGame.eggsInPlay, 1); // an egg was sent for another chute
    EXPECT_EQ(Played(), std::vector<PlayedSound>{});
}

struct GoodWaitCase {
    int lengthened;        // the sound made longer, or -1
    size_t frames;         // its new length
    bool playedBeforeBeat; // played in the beat's tick before the game's step, as another chute's sound would be
};

const GoodWaitCase kGoodWaits[] = {
    {-1, 0, false},
    {CSoundSet::V3, 1000, false}, // the catch's own chute sound
    {CSoundSet::V3, 240, false},  // exactly one tick long: over in the tick's mix
    {CSoundSet::V1, 2000, true},  // another chute's sound
    {CSoundSet::V4, 241, true},
};

TEST_F(SoundRules, GoodWaitsUntilNoChuteSoundPlays)
{
    for (const GoodWaitCase &c : kGoodWaits) {
        SCOPED_TRACE(testing::Message() << "sound " << c.lengthened << " of " << c.frames << " frames");
        if (c.lengthened >= 0)
            LengthenSound(c.lengthened, c.frames);
        EnterPlay(GameA);
        PrepareBeat(2, 4, 2);
        const long beat = NextTick();
        if (c.playedBeforeBeat)
            game->sounds->PlayEffect(c.lengthened);
        const long wait = c.lengthened >= 0 ? TicksOfFrames(c.frames) : 1;
        Tick();
        for (long n = 1; n < wait; ++n) {
            Tick();
            EXPECT_TRUE(game->eggGame.goodPending) << "tick " << beat + n;
        }
        Tick();
        EXPECT_FALSE(game->eggGame.goodPending);
        EXPECT_EQ(TicksOf(CSoundSet::Good), std::vector<long>{beat + wait});
        ClearResourceOverrides();
        HearSounds();
    }
}

struct MissCase {
    int32_t hareTimer;
    int32_t missesBefore;
    int sound;
    int32_t missesAfter;
};

const MissCase kMisses[] = {
    {0, 0, CSoundSet::Bad, 2},
    {100, 0, CSoundSet::BadChic, 1},
    {0, 3, CSoundSet::Bad, 5},
    {100, 3, CSoundSet::BadChic, 4},
    // The sixth half point is always reached, never passed, and is never a half miss.
    {0, 5, CSoundSet::Bad, 6},
    {100, 5, CSoundSet::Bad, 6},
};

TEST_F(SoundRules, WholeMissIsBadAndAMissWhileTheHareShowsIsBadChic)
{
    for (const MissCase &c : kMisses) {
        SCOPED_TRACE(testing::Message() << "hare " << c.hareTimer << " misses " << c.missesBefore);
        EnterPlay(GameA);
        game->eggGame.misses = c.missesBefore;
        game->eggGame.hareTimer = c.hareTimer;
        PrepareBeat(1, 4, 3);
        tickSounds->played.clear();
        const long beat = NextTick();
        Tick();
        EXPECT_EQ(game->eggGame.misses, c.missesAfter);
        EXPECT_EQ(Played(), (std::vector<PlayedSound>{{beat, c.sound, 0}}));
        // Each is still heard for its length: the next miss must not start before it ends in a real game.
        for (long n = 1; n < ClipTicks(c.sound); ++n) {
            EXPECT_TRUE(game->sounds->IsEffectPlaying(c.sound)) << "tick " << beat + n;
            Tick();
        }
        EXPECT_FALSE(game->sounds->IsEffectPlaying(c.sound));
    }
}

TEST_F(SoundRules, GameOverPlaysKoheuAtTheEndOfTheMissSequence)
{
    EnterPlay(GameA);
    game->eggGame.misses = 4;
    PrepareBeat(0, 4, 2);
    const long miss = NextTick();
    for (int n = 0; n < 200 && game->gameState == Play; ++n)
        Tick();
    ASSERT_NE(game->gameState, Play);
    EXPECT_EQ(TicksOf(CSoundSet::Bad), std::vector<long>{miss});
    EXPECT_EQ(TicksOf(CSoundSet::Koheu), std::vector<long>{miss + 85});
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(SoundRules, BonusTunePlaysSixTimesEachAfterTheLastEndedAndASeventhAsTheGameGoesOn)
{
    EnterPlay(GameA);
    PrepareBeat(2, 4, 2);
    game->eggGame.score = 199;
    game->eggGame.misses = 3;
    const long beat = NextTick();
    Tick();
    ASSERT_EQ(game->eggGame.playPhase, 3);
    const long length = ClipTicks(CSoundSet::H200);
    std::vector<long> expected;
    for (long play = 0; play < 7; ++play)
        expected.push_back(beat + 1 + play * length);
    while (tickSounds->ticks < expected.back()) {
        Tick();
        // The sequence holds the game until the sixth tune has ended.
        if (tickSounds->ticks < expected.back()) {
            ASSERT_EQ(game->eggGame.playPhase, 3) << "tick " << tickSounds->ticks;
        }
    }
    EXPECT_EQ(game->eggGame.playPhase, 0);
    EXPECT_EQ(game->eggGame.misses, 0);
    EXPECT_EQ(game->eggGame.bonusPlays, 1);
    EXPECT_EQ(TicksOf(CSoundSet::H200), expected);
    // The catch's Good is due during the sequence, which never plays it and drops it at the end.
    Ticks(10);
    EXPECT_EQ(TicksOf(CSoundSet::Good), std::vector<long>{});
    for (const PlayedSound &p : Played())
        EXPECT_EQ(p.buffer, 0u) << p;
}

TEST_F(SoundRules, RingingClockPlaysBudikEverySixtyTicks)
{
    LocalClockSetFixed(LocalTime(6, 30, 0));
    game->lcd->alarmHour = 6;
    game->lcd->alarmMinute = 30;
    game->lcd->alarmOn = 1;
    EnterClock();
    for (int n = 1; n <= 1100; ++n) {
        Tick();
        // The first check sets the counter to 1000 and lowers it, so tick n leaves 1000 - n.
        if (n < 1000) {
            ASSERT_EQ(game->lcd->ringCount, 1000 - n);
        }
    }
    // The bell rings where the counter is 30 past a multiple of 60: 990 after tick 10, then every 60 ticks down
    // to 30 after tick 970; at 0 the ringing has ended.
    const std::vector<long> expected = {10,  70,  130, 190, 250, 310, 370, 430, 490,
                                        550, 610, 670, 730, 790, 850, 910, 970};
    EXPECT_EQ(TicksOf(CSoundSet::Budik), expected);
    EXPECT_EQ(Played().size(), expected.size()) << "the demo plays nothing";
}

TEST_F(SoundRules, DemoPlaysNothing)
{
    EnterClock();
    int eggsSeen = 0;
    for (int n = 0; n < 600; ++n) {
        Tick();
        for (int chute = 0; chute < 4; ++chute)
            eggsSeen += EggLit(chute, 4);
    }
    EXPECT_GT(eggsSeen, 0);
    EXPECT_EQ(Played(), std::vector<PlayedSound>{});
}

TEST_F(SoundRules, QuitSequencePlaysZaverWhenTheViewIsCovered)
{
    ReachMenu();
    tickSounds->played.clear();
    Tick({DIK_ESCAPE});
    ASSERT_EQ(game->menu.menuStep, QuitCovering);
    long covered = 0;
    bool quit = false;
    for (int n = 0; n < 1000 && !quit; ++n) {
        quit = Tick();
        if (game->menu.menuStep == QuitLogoUncovering && covered == 0)
            covered = tickSounds->ticks;
    }
    ASSERT_TRUE(quit);
    ASSERT_GT(covered, 0);
    EXPECT_EQ(Played(), (std::vector<PlayedSound>{{covered, CSoundSet::Zaver, 0}}));
}

struct IntroSkipCase {
    int32_t skipAt; // the intro step in which Enter is held; -1: never
    bool uvod;
};

const IntroSkipCase kIntroSkips[] = {{-1, true}, {1, false}, {7, false}, {9, false}, {10, true}, {11, true}};

TEST_F(SoundRules, IntroPlaysUvodOnlyWhenItsStepCompletedBeforeASkip)
{
    for (const IntroSkipCase &c : kIntroSkips) {
        SCOPED_TRACE(testing::Message() << "skip in step " << c.skipAt);
        HearSounds();
        long stepTen = 0;
        bool skipped = false;
        for (int n = 0; n < 3000 && game->gameState == Intro; ++n) {
            const bool skip = !skipped && game->intro.introStep == c.skipAt;
            Tick(skip ? std::initializer_list<int>{DIK_RETURN} : std::initializer_list<int>{});
            skipped = skipped || skip;
            if (stepTen == 0 && game->intro.introStep == IntroTitleShown)
                stepTen = tickSounds->ticks;
        }
        ASSERT_EQ(game->gameState, Menu);
        EXPECT_EQ(skipped, c.skipAt >= 0);
        EXPECT_EQ(TicksOf(CSoundSet::Uvod), c.uvod ? std::vector<long>{stepTen} : std::vector<long>{});
        EXPECT_EQ(Played().size(), c.uvod ? 1u : 0u);
    }
}

} // namespace

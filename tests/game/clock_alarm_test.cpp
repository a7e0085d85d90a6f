// The clock and the alarm: when it rings and for how long, how the hare and bell show it, stopping it, and
// setting the alarm time with its key repeat.
#include "tests/support/game_session.h"

#include "platform/dinput8/dinput8_keys.h"

#include <vector>

using testsupport::GameSession;
using testsupport::LocalTime;

namespace {

class ClockAlarm : public GameSession {
protected:
    void SetAlarm(int hour, int minute, bool on)
    {
        game->lcd->alarmHour = hour;
        game->lcd->alarmMinute = minute;
        game->lcd->alarmOn = on;
    }
};

TEST_F(ClockAlarm, RingsFromTheStartOfItsMinuteForNineHundredNinetyNineTicks)
{
    LocalClockSetFixed(LocalTime(6, 29, 59));
    SetAlarm(6, 30, true);
    EnterClock();
    Ticks(34); // 6:29:59.000 .. 6:29:59.990
    EXPECT_EQ(game->lcd->ringCount, 0);
    EXPECT_FALSE(Shown(LcdSlot::Hare));
    Tick(); // 6:30:00.020
    EXPECT_EQ(game->lcd->ringCount, 999);
    EXPECT_TRUE(Shown(LcdSlot::Hare));
    // The hare swings the bell every 30 ticks.
    Ticks(9);
    EXPECT_EQ(game->lcd->ringCount, 990);
    EXPECT_TRUE(Lit(LcdSlot::HareArmDown));
    EXPECT_FALSE(Lit(LcdSlot::HareArmUp));
    Ticks(30);
    EXPECT_EQ(game->lcd->ringCount, 960);
    EXPECT_TRUE(Lit(LcdSlot::HareArmUp));
    EXPECT_TRUE(Lit(LcdSlot::AlarmBell));
    EXPECT_FALSE(Lit(LcdSlot::HareArmDown));
    Ticks(959);
    EXPECT_EQ(game->lcd->ringCount, 1);
    Tick();
    EXPECT_EQ(game->lcd->ringCount, 0);
    // Run down, it stays silent for the rest of the minute.
    Ticks(500);
    EXPECT_LT(game->lcd->ringCount, 0);
    // Only the demo's own hare may still show.
    EXPECT_EQ(Shown(LcdSlot::Hare), game->eggGame.hareTimer > 0);
    EXPECT_FALSE(Lit(LcdSlot::HareArmDown));
}

TEST_F(ClockAlarm, WhenItRings)
{
    const struct {
        int hour, minute, second;
        bool on;
        bool rings;
    } cases[] = {
        {6, 30, 0, true, true},  {6, 30, 1, true, true},  {6, 29, 59, true, false},
        {6, 30, 5, true, false}, {6, 31, 0, true, false}, {6, 30, 0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second << " on " << c.on);
        LocalClockSetFixed(LocalTime(c.hour, c.minute, c.second));
        SetAlarm(6, 30, c.on);
        game->lcd->ringCount = 0;
        EnterClock();
        Ticks(3);
        EXPECT_EQ(game->lcd->ringCount > 0, c.rings);
    }
}

TEST_F(ClockAlarm, TimeKeyStopsTheRingingForTheMinute)
{
    LocalClockSetFixed(LocalTime(6, 30, 0));
    SetAlarm(6, 30, true);
    EnterClock();
    Ticks(5);
    ASSERT_GT(game->lcd->ringCount, 0);
    Tick({DIK_F3});
    EXPECT_EQ(game->lcd->ringCount, 0);
    // Released within the first two seconds: the counter is 0 there, so the alarm starts anew.
    Tick();
    EXPECT_EQ(game->lcd->ringCount, 999);
    LocalClockSetFixed(LocalTime(6, 30, 3));
    Tick({DIK_F3});
    Ticks(10);
    EXPECT_LT(game->lcd->ringCount, 0);
}

TEST_F(ClockAlarm, RingsSilentlyInAGameAndTheTimeKeyMovesTheWolf)
{
    LocalClockSetFixed(LocalTime(6, 30, 0));
    HearSounds();
    SetAlarm(6, 30, true);
    EnterPlay(GameA);
    game->eggGame.ShowWolf(*game, 3);
    Ticks(10);
    EXPECT_EQ(game->lcd->ringCount, 990);
    EXPECT_TRUE(Lit(LcdSlot::Hare));
    EXPECT_TRUE(Lit(LcdSlot::HareArmDown));
    // The tick that swings the arm down rings the bell in the clock; in a game it stays silent.
    EXPECT_EQ(tickSounds->TicksOf(CSoundSet::Budik), std::vector<long>{});
    Tick({DIK_F3});
    EXPECT_EQ(game->lcd->ringCount, 0);
    EXPECT_EQ(game->eggGame.wolfPos, 1);
    EXPECT_EQ(game->gameState, Play);
}

TEST_F(ClockAlarm, AlarmKeyEntersSettingAndSwitchesOnce)
{
    SetAlarm(0, 0, true);
    EnterClock();
    game->tickCounter = 1; // off the demo's beat, which would bring in an egg after the board was cleared
    Tick({DIK_F4});
    EXPECT_EQ(game->gameState, AlarmSet);
    EXPECT_FALSE(game->lcd->alarmOn);
    EXPECT_TRUE(Lit(LcdSlot::Hare));
    for (int pos = 0; pos < 4; ++pos)
        EXPECT_FALSE(Lit(LcdWolfSlot(pos)));
    EXPECT_EQ(game->eggGame.eggsInPlay, 0);
    // Held on, it does not switch back; each new press switches again.
    Ticks(10, {DIK_F4});
    EXPECT_FALSE(game->lcd->alarmOn);
    Tick();
    Tick({DIK_F4});
    EXPECT_TRUE(game->lcd->alarmOn);
    Tick();
    Tick({DIK_F4});
    EXPECT_FALSE(game->lcd->alarmOn);
    Tick({DIK_F3});
    EXPECT_EQ(game->gameState, Clock);
}

TEST_F(ClockAlarm, SettingKeysRepeatEveryTwentyTicks)
{
    const struct {
        int key;
        int ticks;
        int startHour, startMinute;
        int hour, minute;
    } cases[] = {
        {DIK_LSHIFT, 1, 5, 10, 6, 10},    {DIK_A, 20, 5, 10, 6, 10}, {DIK_Z, 21, 5, 10, 7, 10},
        {DIK_LCONTROL, 41, 5, 10, 8, 10}, {DIK_Y, 1, 23, 10, 0, 10}, {DIK_RSHIFT, 1, 5, 10, 5, 11},
        {DIK_K, 41, 5, 10, 5, 13},        {DIK_M, 1, 5, 59, 6, 0},   {DIK_RCONTROL, 1, 23, 59, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " for " << c.ticks << " ticks");
        game->gameState = AlarmSet;
        game->clockAlarm.alarmRepeat = 0;
        SetAlarm(c.startHour, c.startMinute, true);
        Ticks(c.ticks, {c.key});
        EXPECT_EQ(game->lcd->alarmHour, c.hour);
        EXPECT_EQ(game->lcd->alarmMinute, c.minute);
        // Releasing every key lets the next press act at once.
        Tick();
        Tick({c.key});
        EXPECT_NE(game->lcd->alarmHour * 60 + game->lcd->alarmMinute, c.hour * 60 + c.minute);
    }
}

TEST_F(ClockAlarm, HourAndMinuteKeysTogetherMoveOnlyTheHour)
{
    game->gameState = AlarmSet;
    SetAlarm(5, 10, true);
    Tick({DIK_LSHIFT, DIK_RSHIFT});
    EXPECT_EQ(game->lcd->alarmHour, 6);
    EXPECT_EQ(game->lcd->alarmMinute, 10);
}

} // namespace

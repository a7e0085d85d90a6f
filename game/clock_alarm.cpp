// The console as a clock: the Clock handler with its demo and ringing alarm, and the AlarmSet handler that sets
// the alarm hour and minute and switches the alarm on and off.
#include "game/clock_alarm.h"

#include "game/game.h"
#include "platform/dinput8/dinput8_keys.h"
#include "sound/sound_set.h"

#include <iterator>

namespace {

const uint8_t kHourKeys[] = {DIK_LSHIFT, DIK_LCONTROL, DIK_A, DIK_Z, DIK_Y};
const uint8_t kMinuteKeys[] = {DIK_RSHIFT, DIK_RCONTROL, DIK_K, DIK_M};
// A held alarm key acts again after this many ticks (600 ms).
constexpr int32_t kAlarmRepeatTicks = 20;
// The hare swings the bell every half period; the bell is heard once per period.
constexpr int kRingPeriod = 60;

void NextAlarmHour(int &hour) { hour = hour >= 23 ? 0 : hour + 1; }

} // namespace

void CClockAlarm::ShowAlarm(CGame &game, bool inClock)
{
    const bool timeHeld = game.KeyHeld(DIK_F3);
    if (game.lcd->ringCount <= 0) {
        if (game.IsLit(LcdSlot::HareArmUp) && !timeHeld)
            game.SwitchOff(LcdSlot::HareArmUp);
        if (game.IsLit(LcdSlot::AlarmBell) && !game.lcd->alarmOn)
            game.SwitchOff(LcdSlot::AlarmBell);
        if (game.IsLit(LcdSlot::HareArmDown))
            game.SwitchOff(LcdSlot::HareArmDown);
        // In the clock, F3 shows the alarm time with the hare; in a game only a running hare keeps it.
        if (game.eggGame.hareTimer == 0 && !(inClock && timeHeld))
            game.SwitchOff(LcdSlot::Hare);
        return;
    }
    if (!game.IsLit(LcdSlot::Hare))
        game.SwitchOn(LcdSlot::Hare);
    if (game.lcd->ringCount % kRingPeriod == 0) {
        game.SwitchOn(LcdSlot::HareArmUp);
        game.SwitchOn(LcdSlot::AlarmBell);
        game.SwitchOff(LcdSlot::HareArmDown);
    }
    if ((game.lcd->ringCount + kRingPeriod / 2) % kRingPeriod == 0) {
        game.SwitchOff(LcdSlot::HareArmUp);
        game.SwitchOff(LcdSlot::AlarmBell);
        game.SwitchOn(LcdSlot::HareArmDown);
        // No alarm is heard during a game.
        if (inClock)
            game.PlaySound(CSoundSet::Budik);
    }
}

void CClockAlarm::RunClock(CGame &game)
{
    game.lcd->CheckAlarm();
    ShowAlarm(game, true);
    game.eggGame.DemoWolf(game);
    game.eggGame.RunHare(game);
    if (game.KeyHeld(DIK_F3))
        game.lcd->ringCount = 0;
    if (game.KeyHeld(DIK_F1))
        game.eggGame.NewGame(game, GameA);
    if (game.KeyHeld(DIK_F2))
        game.eggGame.NewGame(game, GameB);
    if (game.KeyHeld(DIK_F4)) {
        game.gameState = AlarmSet;
        game.SwitchOn(LcdSlot::Hare);
        game.lcd->alarmOn = !game.lcd->alarmOn;
        for (int pos = 0; pos < 4; ++pos)
            game.SwitchOff(LcdWolfSlot(pos));
        for (int chute = 0; chute < kLcdChutes; ++chute) {
            for (int step = 0; step < kLcdChuteSteps; ++step)
                game.SwitchOff(LcdEggSlot(chute, step));
            game.eggGame.spawnPending[chute] = 0;
        }
        game.eggGame.eggsInPlay = 0;
        alarmKeyLatch = 1;
        game.SwitchOff(LcdSlot::HareArmDown);
    }
    if (game.tickCounter % 30 == 0)
        game.eggGame.DemoStep(game);
}

void CClockAlarm::RunAlarmSet(CGame &game)
{
    if (!game.KeyHeld(DIK_F4))
        alarmKeyLatch = 0;
    if (game.KeyHeld(DIK_F4) && alarmKeyLatch == 0) {
        game.lcd->alarmOn = !game.lcd->alarmOn;
        alarmKeyLatch = 1;
    }
    const bool hourHeld = game.AnyKeyHeld(kHourKeys, static_cast<int>(std::size(kHourKeys)));
    const bool minuteHeld = game.AnyKeyHeld(kMinuteKeys, static_cast<int>(std::size(kMinuteKeys)));
    if (alarmRepeat == 0 && hourHeld) {
        alarmRepeat = kAlarmRepeatTicks;
        NextAlarmHour(game.lcd->alarmHour);
    }
    // With an hour key held too, the repeat is already running and only the hour moves.
    if (alarmRepeat == 0 && minuteHeld) {
        alarmRepeat = kAlarmRepeatTicks;
        game.lcd->alarmMinute += 1;
        if (game.lcd->alarmMinute >= 60) {
            game.lcd->alarmMinute = 0;
            NextAlarmHour(game.lcd->alarmHour);
        }
    }
    if (!hourHeld && !minuteHeld)
        alarmRepeat = 0;
    if (alarmRepeat > 0)
        alarmRepeat -= 1;
    if (game.KeyHeld(DIK_F3)) {
        game.gameState = Clock;
        game.SwitchOff(LcdSlot::HareArmUp);
    }
}

// The console as a clock: the Clock handler with its demo and ringing alarm, and the AlarmSet handler that sets
// the alarm hour and minute and switches the alarm on and off.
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

void CGame::ShowAlarm(bool inClock)
{
    const bool timeHeld = KeyHeld(DIK_F3);
    if (lcd->ringCount <= 0) {
        if (IsLit(LcdSlot::HareArmUp) && !timeHeld)
            SwitchOff(LcdSlot::HareArmUp);
        if (IsLit(LcdSlot::AlarmBell) && !lcd->alarmOn)
            SwitchOff(LcdSlot::AlarmBell);
        if (IsLit(LcdSlot::HareArmDown))
            SwitchOff(LcdSlot::HareArmDown);
        // In the clock, F3 shows the alarm time with the hare; in a game only a running hare keeps it.
        if (hareTimer == 0 && !(inClock && timeHeld))
            SwitchOff(LcdSlot::Hare);
        return;
    }
    if (!IsLit(LcdSlot::Hare))
        SwitchOn(LcdSlot::Hare);
    if (lcd->ringCount % kRingPeriod == 0) {
        SwitchOn(LcdSlot::HareArmUp);
        SwitchOn(LcdSlot::AlarmBell);
        SwitchOff(LcdSlot::HareArmDown);
    }
    if ((lcd->ringCount + kRingPeriod / 2) % kRingPeriod == 0) {
        SwitchOff(LcdSlot::HareArmUp);
        SwitchOff(LcdSlot::AlarmBell);
        SwitchOn(LcdSlot::HareArmDown);
        // No alarm is heard during a game.
        if (inClock)
            PlaySound(CSoundSet::Budik);
    }
}

void CGame::RunClock()
{
    lcd->CheckAlarm();
    ShowAlarm(true);
    DemoWolf();
    RunHare();
    if (KeyHeld(DIK_F3))
        lcd->ringCount = 0;
    if (KeyHeld(DIK_F1))
        NewGame(GameA);
    if (KeyHeld(DIK_F2))
        NewGame(GameB);
    if (KeyHeld(DIK_F4)) {
        gameState = AlarmSet;
        SwitchOn(LcdSlot::Hare);
        lcd->alarmOn = !lcd->alarmOn;
        for (int pos = 0; pos < 4; ++pos)
            SwitchOff(LcdWolfSlot(pos));
        for (int chute = 0; chute < kLcdChutes; ++chute) {
            for (int step = 0; step < kLcdChuteSteps; ++step)
                SwitchOff(LcdEggSlot(chute, step));
            spawnPending[chute] = 0;
        }
        eggsInPlay = 0;
        alarmKeyLatch = 1;
        SwitchOff(LcdSlot::HareArmDown);
    }
    if (tickCounter % 30 == 0)
        DemoStep();
}

void CGame::RunAlarmSet()
{
    if (!KeyHeld(DIK_F4))
        alarmKeyLatch = 0;
    if (KeyHeld(DIK_F4) && alarmKeyLatch == 0) {
        lcd->alarmOn = !lcd->alarmOn;
        alarmKeyLatch = 1;
    }
    const bool hourHeld = AnyKeyHeld(kHourKeys, static_cast<int>(std::size(kHourKeys)));
    const bool minuteHeld = AnyKeyHeld(kMinuteKeys, static_cast<int>(std::size(kMinuteKeys)));
    if (alarmRepeat == 0 && hourHeld) {
        alarmRepeat = kAlarmRepeatTicks;
        NextAlarmHour(lcd->alarmHour);
    }
    // With an hour key held too, the repeat is already running and only the hour moves.
    if (alarmRepeat == 0 && minuteHeld) {
        alarmRepeat = kAlarmRepeatTicks;
        lcd->alarmMinute += 1;
        if (lcd->alarmMinute >= 60) {
            lcd->alarmMinute = 0;
            NextAlarmHour(lcd->alarmHour);
        }
    }
    if (!hourHeld && !minuteHeld)
        alarmRepeat = 0;
    if (alarmRepeat > 0)
        alarmRepeat -= 1;
    if (KeyHeld(DIK_F3)) {
        gameState = Clock;
        SwitchOff(LcdSlot::HareArmUp);
    }
}

// The console as a clock, as a sub-machine of the game: the Clock state with its demo and ringing alarm, and the
// AlarmSet state that sets the alarm's hour and minute and switches it on and off.
#pragma once

#include <cstdint>

class CGame;

class CClockAlarm {
public:
    void RunClock(CGame &game);
    void RunAlarmSet(CGame &game);
    // The hare and bell while the alarm rings or not; only the clock lets the bell be heard.
    static void ShowAlarm(CGame &game, bool inClock);

    int32_t alarmKeyLatch = 0;
    int32_t alarmRepeat = 0;
};

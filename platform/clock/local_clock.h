// The calendar time the game sees: the system's own, or a scripted clock that starts at a given local time
// and moves only when told to (replays, tests and the headless driver advance it 30 ms per tick).
#pragma once

#include <ctime>

// The current calendar time, as time() gives it.
time_t LocalClockNow();
// The local broken-down time of a calendar time from LocalClockNow; false if it cannot be converted.
bool LocalClockBreakDown(time_t t, struct tm *out);

// From now on the clock reads the given local time and advances only through LocalClockAdvance.
void LocalClockSetFixed(const struct tm &localStart);
void LocalClockAdvance(unsigned milliseconds);
// Back to the system's clock and time zone.
void LocalClockUseSystem();

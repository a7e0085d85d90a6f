// The C library's thread-safe calendar conversions, which POSIX systems and Windows name differently;
// *_posix.cpp serves Linux and the browser, *_windows.cpp Windows.
#pragma once

#include <ctime>

// Breaks `t` down as UTC or as the machine's local time; false when it cannot be.
bool BreakDownUtc(time_t t, struct tm *out);
bool BreakDownLocal(time_t t, struct tm *out);
// The time whose UTC break-down is `calendar` (fields out of range are normalised into it).
time_t TimeFromUtc(struct tm *calendar);

// Calendar conversions in the Windows C runtime, whose secure forms take their arguments the other way round.
#include "platform/clock/calendar.h"

bool BreakDownUtc(time_t t, struct tm *out) { return gmtime_s(out, &t) == 0; }

bool BreakDownLocal(time_t t, struct tm *out) { return localtime_s(out, &t) == 0; }

time_t TimeFromUtc(struct tm *calendar) { return _mkgmtime(calendar); }

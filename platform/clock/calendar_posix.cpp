// Calendar conversions on POSIX systems.
#include "platform/clock/calendar.h"

// Both break-downs turn the C library's null result into false, and timegm reads the fields as
// UTC.
bool BreakDownUtc(time_t t, struct tm *out) { return gmtime_r(&t, out) != nullptr; }

bool BreakDownLocal(time_t t, struct tm *out) { return localtime_r(&t, out) != nullptr; }

time_t TimeFromUtc(struct tm *calendar) { return timegm(calendar); }

// The --clock option's time.
#include "shell/clock_option.h"

#include <cstdio>

bool ParseClock(const std::string &text, struct tm &clock)
{
    int year, month, day, hour, minute, second;
    char tail;
    // Every field has a width of at most four digits, so no conversion can overflow.
    // NOLINTNEXTLINE(cert-err34-c)
    if (sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || year < 1900 ||
        hour < 0 || minute < 0 || second < 0)
        return false;
    clock = {};
    clock.tm_year = year - 1900;
    clock.tm_mon = month - 1;
    clock.tm_mday = day;
    clock.tm_hour = hour;
    clock.tm_min = minute;
    clock.tm_sec = second;
    clock.tm_isdst = -1;
    return true;
}

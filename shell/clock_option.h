// The --clock option's time, YYYY-MM-DDTHH:MM:SS, read alike by every target's command line.
#pragma once

#include <ctime>
#include <string>

// False unless the text is exactly such a time with every field in its range; `clock` is then local time with
// daylight saving left to the calendar.
bool ParseClock(const std::string &text, struct tm &clock);

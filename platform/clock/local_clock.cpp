// System or scripted calendar time. A scripted clock keeps its local time in UTC terms internally,
// so replays give the same pictures whatever time zone the machine is in.
#include "platform/clock/local_clock.h"

#include "platform/clock/calendar.h"

#include <mutex>

namespace {

struct ClockState {
    bool fixed = false;
    time_t start = 0; // the scripted start, as a UTC-encoded local time
    unsigned long long elapsedMs = 0;
};

std::mutex g_clockMutex;
ClockState g_clock;

} // namespace

time_t LocalClockNow()
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (!g_clock.fixed)
        return time(nullptr);
    return g_clock.start + static_cast<time_t>(g_clock.elapsedMs / 1000);
}

bool LocalClockBreakDown(time_t t, struct tm *out)
{
    bool fixed;
    {
        std::lock_guard<std::mutex> lock(g_clockMutex);
        fixed = g_clock.fixed;
    }
    return fixed ? BreakDownUtc(t, out) : BreakDownLocal(t, out);
}

void LocalClockSetFixed(const struct tm &localStart)
{
    struct tm copy = localStart;
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock.fixed = true;
    g_clock.start = TimeFromUtc(&copy);
    g_clock.elapsedMs = 0;
}

void LocalClockAdvance(unsigned milliseconds)
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock.elapsedMs += milliseconds;
}

void LocalClockUseSystem()
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock = ClockState();
}

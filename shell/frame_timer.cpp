// The frame timer over the steady clock.
#include "shell/frame_timer.h"

#include <chrono>

namespace {

// The steady clock always has a fine resolution, so the timer keeps clock ticks and needs no millisecond fallback.
struct TimerState {
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastElapsed{};
    Clock::time_point stopTime{};
    bool stopped = false;
};
TimerState timer;
TimerState::Clock::time_point (*g_clock)() = nullptr;

TimerState::Clock::time_point TimerNow(bool ignoreStop)
{
    if (timer.stopped && !ignoreStop)
        return timer.stopTime;
    return g_clock ? g_clock() : TimerState::Clock::now();
}

} // namespace

HRESULT TimerStart()
{
    timer.stopped = false;
    timer.lastElapsed = TimerNow(true);
    return S_OK;
}

HRESULT TimerStop()
{
    const auto now = TimerNow(false);
    timer.stopTime = now;
    timer.stopped = true;
    timer.lastElapsed = now;
    return S_OK;
}

float TimerElapsed()
{
    const auto now = TimerNow(false);
    const std::chrono::duration<double> elapsed = now - timer.lastElapsed;
    timer.lastElapsed = now;
    return static_cast<float>(elapsed.count());
}

void TimerUseClock(std::chrono::steady_clock::time_point (*now)()) { g_clock = now; }

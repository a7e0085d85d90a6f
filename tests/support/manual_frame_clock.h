// Test support: the frame timer's clock moved by hand, from construction until destruction, so a test says how
// much time passes instead of sleeping and hoping the machine keeps up.
#pragma once

#include "shell/frame_timer.h"

#include <chrono>

namespace testsupport {

class CManualFrameClock {
public:
    using Clock = std::chrono::steady_clock;
    CManualFrameClock() { TimerUseClock(Now); }
    ~CManualFrameClock() { TimerUseClock(nullptr); }
    CManualFrameClock(const CManualFrameClock &) = delete;
    CManualFrameClock &operator=(const CManualFrameClock &) = delete;

    void Advance(std::chrono::milliseconds by) { now += by; }

private:
    static Clock::time_point Now() { return now; }
    static inline Clock::time_point now{std::chrono::hours(1)};
};

} // namespace testsupport

// The frame timer: time while stopped does not count, and each query measures from the last one. Each reading is
// held against the steady clock read around it, so a slow machine moves both alike.
#include "shell/frame_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// Both sides are rounded to floats.
constexpr float kRounding = 1e-6f;

float SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<float>(to - from).count();
}

TEST(FrameTimerTest, StoppedTimeDoesNotCountAfterTheNextStart)
{
    using namespace std::chrono_literals;
    TimerStart();
    std::this_thread::sleep_for(20ms);
    TimerStop();
    TimerElapsed();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(TimerElapsed(), 0.0f) << "stopped: no time passes";
    const Clock::time_point beforeStart = Clock::now();
    TimerStart();
    std::this_thread::sleep_for(10ms);
    const float elapsed = TimerElapsed();
    const Clock::time_point afterQuery = Clock::now();
    EXPECT_GE(elapsed, 0.009f);
    EXPECT_LE(elapsed, SecondsBetween(beforeStart, afterQuery) + kRounding) << "only the time since the start counts";
}

TEST(FrameTimerTest, ElapsedMeasuresFromTheLastQuery)
{
    using namespace std::chrono_literals;
    TimerStart();
    std::this_thread::sleep_for(15ms);
    const Clock::time_point beforeFirst = Clock::now();
    EXPECT_GE(TimerElapsed(), 0.014f);
    const float again = TimerElapsed();
    const Clock::time_point afterSecond = Clock::now();
    EXPECT_LE(again, SecondsBetween(beforeFirst, afterSecond) + kRounding)
        << "only the time since the first query counts";
}

} // namespace

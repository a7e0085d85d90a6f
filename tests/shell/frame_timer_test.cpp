// The frame timer: time while stopped does not count, and each query measures from the last one.
#include "shell/frame_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(FrameTimerTest, StoppedTimeDoesNotCountAfterTheNextStart)
{
    using namespace std::chrono_literals;
    TimerStart();
    std::this_thread::sleep_for(20ms);
    TimerStop();
    TimerElapsed();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(TimerElapsed(), 0.0f) << "stopped: no time passes";
    TimerStart();
    std::this_thread::sleep_for(10ms);
    const float elapsed = TimerElapsed();
    EXPECT_GE(elapsed, 0.009f);
    EXPECT_LT(elapsed, 0.055f) << "only the time since the start counts";
}

TEST(FrameTimerTest, ElapsedMeasuresFromTheLastQuery)
{
    using namespace std::chrono_literals;
    TimerStart();
    std::this_thread::sleep_for(15ms);
    EXPECT_GE(TimerElapsed(), 0.014f);
    const float again = TimerElapsed();
    EXPECT_LT(again, 0.010f);
}

} // namespace

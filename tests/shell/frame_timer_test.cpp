// The frame timer: time while stopped does not count, and each query measures from the last one, read on a clock
// the test moves by hand.
#include "shell/frame_timer.h"
#include "support/manual_frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

TEST(FrameTimerTest, StoppedTimeDoesNotCountAfterTheNextStart)
{
    testsupport::CManualFrameClock clock;
    TimerStart();
    clock.Advance(20ms);
    TimerStop();
    EXPECT_EQ(TimerElapsed(), 0.0f) << "the time before the stop was counted after it";
    clock.Advance(60ms);
    EXPECT_EQ(TimerElapsed(), 0.0f) << "stopped: no time passes";
    TimerStart();
    clock.Advance(10ms);
    EXPECT_FLOAT_EQ(TimerElapsed(), 0.010f) << "only the time since the start counts";
}

TEST(FrameTimerTest, ElapsedMeasuresFromTheLastQuery)
{
    testsupport::CManualFrameClock clock;
    TimerStart();
    clock.Advance(15ms);
    EXPECT_FLOAT_EQ(TimerElapsed(), 0.015f);
    clock.Advance(5ms);
    EXPECT_FLOAT_EQ(TimerElapsed(), 0.005f) << "only the time since the first query counts";
    EXPECT_EQ(TimerElapsed(), 0.0f);
}

} // namespace

// When the frame's loop draws: only while a frame is owed to a change and the window can be seen, and never
// sooner than one display refresh after the last frame, whatever woke the loop.
#include "shell/app_frame.h"

#include <gtest/gtest.h>

namespace {

// Any moment on the loop's clock: the pacing reads only how long ago the last frame was.
constexpr double kNow = 5000.0;

class PacedFrame : public CAppFrame {
public:
    using CAppFrame::lastFrameSeconds;
    using CAppFrame::PaceFrame;
    using CAppFrame::shown;
};

struct PacingCase {
    const char *name;
    BOOL active, ready, shown;
    bool invalidated;
    double secondsSinceLastFrame;
    DWORD wait; // milliseconds, INFINITE to sleep until a message
};

// Without a known display the refresh is 60 Hz: a frame at most every 16.7 ms, the wait rounded up.
const PacingCase kCases[] = {
    {"nothing changed", TRUE, TRUE, TRUE, false, 10, INFINITE},
    {"a change, long after the last frame", TRUE, TRUE, TRUE, true, 10, 0},
    {"a change 20 ms after the last frame", TRUE, TRUE, TRUE, true, 0.020, 0},
    {"a change 2 ms after the last frame", TRUE, TRUE, TRUE, true, 0.002, 15},
    {"a change at once after the last frame", TRUE, TRUE, TRUE, true, 0, 17},
    {"a change while minimised", FALSE, TRUE, TRUE, true, 10, INFINITE},
    {"a change while suspended", TRUE, FALSE, TRUE, true, 10, INFINITE},
    {"a change while hidden", TRUE, TRUE, FALSE, true, 10, INFINITE},
};

class FramePacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacingTest, DrawsOnlyWhatIsOwedAndVisibleAtMostOncePerRefresh)
{
    const PacingCase &c = GetParam();
    PacedFrame frame;
    frame.active = c.active;
    frame.ready = c.ready;
    frame.shown = c.shown;
    if (c.invalidated)
        frame.InvalidatePicture();
    frame.lastFrameSeconds = kNow - c.secondsSinceLastFrame;
    EXPECT_EQ(frame.PaceFrame(kNow), c.wait) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePacingTest, ::testing::ValuesIn(kCases));

} // namespace

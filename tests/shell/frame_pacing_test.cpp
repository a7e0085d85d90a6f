// When the frame's loop draws: only while a frame is owed to a change and the window can be seen, and never
// sooner than one display refresh after the last frame, whatever woke the loop.
#include "shell/app_frame.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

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
    bool sleepsUntilAMessage; // INFINITE
    bool drawsNow;            // 0
};

const PacingCase kCases[] = {
    {"nothing changed", TRUE, TRUE, TRUE, false, 10, true, false},
    {"a change, long after the last frame", TRUE, TRUE, TRUE, true, 10, false, true},
    {"a change within the refresh", TRUE, TRUE, TRUE, true, 0.002, false, false},
    {"a change while minimised", FALSE, TRUE, TRUE, true, 10, true, false},
    {"a change while suspended", TRUE, FALSE, TRUE, true, 10, true, false},
    {"a change while hidden", TRUE, TRUE, FALSE, true, 10, true, false},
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
    frame.lastFrameSeconds = Now() - c.secondsSinceLastFrame;
    const DWORD wait = frame.PaceFrame();
    if (c.sleepsUntilAMessage)
        EXPECT_EQ(wait, INFINITE) << c.name;
    else if (c.drawsNow)
        EXPECT_EQ(wait, 0u) << c.name;
    else
        EXPECT_TRUE(wait > 0 && wait <= 17) << c.name << ": " << wait << " ms";
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePacingTest, ::testing::ValuesIn(kCases));

} // namespace

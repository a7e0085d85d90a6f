// The thread's message queue: Windows' retrieval order and the pacing of timer messages.
#include "platform/win32/message_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a message queue directly, passing the time in as a number, so that retrieval order and
// timer pacing are checked without waiting. The window handles are made-up values with no window
// behind them. Posted messages, a quit request, invalid windows and timers go in by separate calls
// and all come out through one retrieval call, which takes a window filter, a message range, a
// remove flag and the current time.
HWND const WindowA = reinterpret_cast<HWND>(uintptr_t(0x10));
HWND const WindowB = reinterpret_cast<HWND>(uintptr_t(0x20));

MSG Posted(HWND window, UINT message, WPARAM wParam = 0)
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    return msg;
}

// Takes every ready message at `now`, as a loop of PeekMessage(PM_REMOVE) would, validating painted windows.
std::vector<UINT> Drain(CMessageQueue &queue, uint64_t now)
{
    // Validating on WM_PAINT is what lets the loop end, since an invalid window would give another
    // paint message at every call.
    std::vector<UINT> order;
    MSG msg;
    while (queue.Next(&msg, nullptr, 0, 0, true, now)) {
        order.push_back(msg.message);
        if (msg.message == WM_PAINT)
            queue.Validate(msg.hwnd);
    }
    return order;
}

TEST(MessageQueue, TakesPostedThenQuitThenPaintThenTimer)
{
    CMessageQueue queue;
    // The sources are filled in roughly the reverse of the expected order, so the result shows
    // priority and not order of arrival. The two posted messages keep their own order.
    queue.SetTimer(WindowA, 1, 30, 0);
    queue.Invalidate(WindowA);
    queue.PostQuit(7);
    queue.Post(Posted(WindowA, WM_KEYDOWN));
    queue.Post(Posted(WindowB, WM_COMMAND));

    const std::vector<UINT> order = Drain(queue, 30);
    EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_COMMAND, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST(MessageQueue, QuitCarriesItsExitCode)
{
    CMessageQueue queue;
    queue.PostQuit(3);
    MSG msg;
    ASSERT_TRUE(queue.Next(&msg, nullptr, 0, 0, true, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // Taking the quit message uses it up, so it is not reported twice.
    EXPECT_FALSE(queue.Next(&msg, nullptr, 0, 0, true, 0));
}

TEST(MessageQueue, TimerIsNotDueBeforeItsPeriod)
{
    CMessageQueue queue;
    queue.SetTimer(WindowA, 1, 30, 1000);
    MSG msg;
    // Set at 1000 with a period of 30, the timer is due at 1030: not yet at 1029, and 20 ms away
    // at 1010.
    EXPECT_FALSE(queue.Next(&msg, nullptr, 0, 0, true, 1029));
    EXPECT_EQ(queue.MsUntilNextTimer(1010), 20);
    ASSERT_TRUE(queue.Next(&msg, nullptr, 0, 0, true, 1030));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.hwnd, WindowA);
    EXPECT_EQ(msg.wParam, 1u);
}

TEST(MessageQueue, TimerKeepsItsCadenceWhenReadPromptly)
{
    CMessageQueue queue;
    queue.SetTimer(WindowA, 1, 30, 0);
    // Read 5 ms late every time: the next period still counts from when the timer was due.
    const uint64_t readTimes[] = {35, 65, 95, 125};
    // Due at 30 and read at 35, the timer is next due at 60, which is 25 ms away. Counting from
    // the read would give 30 and let the timer drift.
    for (uint64_t t : readTimes) {
        MSG msg;
        ASSERT_TRUE(queue.Next(&msg, nullptr, 0, 0, true, t)) << t;
        EXPECT_EQ(queue.MsUntilNextTimer(t), 25) << t;
    }
}

TEST(MessageQueue, LateTimerGivesOneMessageNotABurst)
{
    CMessageQueue queue;
    queue.SetTimer(WindowA, 1, 30, 0);
    // Ten periods missed (a modal box, a slow frame): one WM_TIMER, then a full period's wait.
    EXPECT_EQ(Drain(queue, 300), (std::vector<UINT>{WM_TIMER}));
    EXPECT_EQ(queue.MsUntilNextTimer(300), 30);
}

TEST(MessageQueue, PeekWithoutRemoveLeavesTheTimerDue)
{
    CMessageQueue queue;
    queue.SetTimer(WindowA, 1, 30, 0);
    MSG msg;
    ASSERT_TRUE(queue.Next(&msg, nullptr, 0, 0, false, 40));
    ASSERT_TRUE(queue.Next(&msg, nullptr, 0, 0, true, 40));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    // The removal at 40 moved the next due time to 60.
    EXPECT_FALSE(queue.Next(&msg, nullptr, 0, 0, true, 40));
}

TEST(MessageQueue, PaintRepeatsUntilValidated)
{
    CMessageQueue queue;
    queue.Invalidate(WindowA);
    MSG msg;
    ASSERT_TRUE(queue.Next(&msg, nullptr, 0, 0, true, 0));
    ASSERT_TRUE(queue.Next(&msg, nullptr, 0, 0, true, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    queue.Validate(WindowA);
    EXPECT_FALSE(queue.Next(&msg, nullptr, 0, 0, true, 0));
}

TEST(MessageQueue, FiltersByWindowAndRange)
{
    CMessageQueue queue;
    queue.Post(Posted(WindowA, WM_KEYDOWN));
    queue.Post(Posted(WindowB, WM_SIZE));
    MSG msg;
    // The window filter passes over the older message for the other window and leaves it queued. A
    // range of 0 to 0 lets every message through.
    ASSERT_TRUE(queue.Next(&msg, WindowB, 0, 0, true, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SIZE));
    EXPECT_FALSE(queue.Next(&msg, nullptr, WM_TIMER, WM_TIMER, true, 0));
    ASSERT_TRUE(queue.Next(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, true, 0));
    EXPECT_EQ(msg.hwnd, WindowA);
}

TEST(MessageQueue, ForgottenWindowLeavesNothingBehind)
{
    CMessageQueue queue;
    queue.Post(Posted(WindowA, WM_CLOSE));
    queue.Invalidate(WindowA);
    queue.SetTimer(WindowA, 1, 30, 0);
    queue.Post(Posted(WindowB, WM_SIZE));
    queue.Forget(WindowA);
    EXPECT_EQ(Drain(queue, 1000), (std::vector<UINT>{WM_SIZE}));
    // With no timer left the answer is -1, which keeps it apart from 0, a timer due now.
    EXPECT_EQ(queue.MsUntilNextTimer(1000), -1);
}

TEST(MessageQueue, KilledOrResetTimer)
{
    CMessageQueue queue;
    queue.SetTimer(WindowA, 1, 30, 0);
    queue.SetTimer(WindowA, 1, 100, 0); // setting again restarts with the new period
    EXPECT_EQ(queue.MsUntilNextTimer(0), 100);
    EXPECT_TRUE(queue.KillTimer(WindowA, 1));
    EXPECT_FALSE(queue.KillTimer(WindowA, 1));
    EXPECT_EQ(queue.MsUntilNextTimer(0), -1);
}

} // namespace

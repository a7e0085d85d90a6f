// The thread's message queue: priorities and timer pacing, independent of where the events come from.
#include "platform/win32/message_queue.h"

#include <algorithm>

namespace {

// Next looks for one message in posted messages, the quit flag, paint requests and timers, in that
// order, and Matches applies the caller's filter to each source. A posted message that fails the
// filter keeps its place for a later call. A paint request is reported until Validate or Forget
// drops it, and while it matches the filter it holds timers back. Callers pass in the time, so
// calls should share one clock.
bool Matches(const MSG &msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (window && msg.hwnd != window)
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

MSG MakeMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam, uint64_t nowMs)
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // The cast keeps the low 32 bits, so the stamp wraps after about 49.7 days.
    msg.time = static_cast<DWORD>(nowMs);
    return msg;
}

} // namespace

void CMessageQueue::Post(const MSG &msg) { posted.push_back(msg); }

void CMessageQueue::PostQuit(int exitCode)
{
    // A flag holds the request, so a second one before delivery only replaces the exit code.
    quitPending = true;
    quitCode = exitCode;
}

void CMessageQueue::Invalidate(HWND window)
{
    // One entry per window is enough; windows are offered in the order they were first
    // invalidated.
    if (std::find(needPaint.begin(), needPaint.end(), window) == needPaint.end())
        needPaint.push_back(window);
}

void CMessageQueue::Validate(HWND window)
{
    needPaint.erase(std::remove(needPaint.begin(), needPaint.end(), window), needPaint.end());
}

void CMessageQueue::Forget(HWND window)
{
    posted.erase(std::remove_if(posted.begin(), posted.end(), [window](const MSG &m) { return m.hwnd == window; }),
                 posted.end());
    Validate(window);
    timers.erase(std::remove_if(timers.begin(), timers.end(), [window](const Timer &t) { return t.window == window; }),
                 timers.end());
}

void CMessageQueue::SetTimer(HWND window, uintptr_t id, UINT periodMs, uint64_t nowMs)
{
    // Setting an existing timer again restarts it with the new period.
    KillTimer(window, id);
    timers.push_back(Timer{window, id, periodMs, nowMs + periodMs});
}

bool CMessageQueue::KillTimer(HWND window, uintptr_t id)
{
    // SetTimer removes any timer with the same window and id first, so at most one can match.
    const auto it = std::find_if(timers.begin(), timers.end(),
                                 [&](const Timer &t) { return t.window == window && t.id == id; });
    if (it == timers.end())
        return false;
    timers.erase(it);
    return true;
}

bool CMessageQueue::Next(MSG *msg, HWND window, UINT filterMin, UINT filterMax, bool remove, uint64_t nowMs)
{
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (!Matches(*it, window, filterMin, filterMax))
            continue;
        *msg = *it;
        if (remove)
            posted.erase(it);
        return true;
    }
    // The probe borrows the filter's own window, so only the message range can hold the quit back.
    // The message delivered has a null window.
    if (quitPending && Matches(MakeMsg(window, WM_QUIT, 0, 0, nowMs), window, filterMin, filterMax)) {
        *msg = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, nowMs);
        if (remove)
            quitPending = false;
        return true;
    }
    // `remove` plays no part here, since taking the message does not clear the request.
    for (HWND w : needPaint) {
        const MSG paint = MakeMsg(w, WM_PAINT, 0, 0, nowMs);
        if (Matches(paint, window, filterMin, filterMax)) {
            *msg = paint;
            return true;
        }
    }
    // The most overdue timer goes first; each timer gives one message however many periods were missed.
    Timer *best = nullptr;
    for (Timer &t : timers) {
        if (t.due > nowMs || !Matches(MakeMsg(t.window, WM_TIMER, t.id, 0, nowMs), window, filterMin, filterMax))
            continue;
        // The strict comparison leaves ties to the timer set earlier.
        if (!best || t.due < best->due)
            best = &t;
    }
    if (!best)
        return false;
    *msg = MakeMsg(best->window, WM_TIMER, best->id, 0, nowMs);
    if (remove) {
        // With period 100 and due 1000, a read at 1030 makes it due at 1100, keeping the rhythm. A
        // read at 1350 finds 1100 already past and restarts from now, at 1450.
        best->due += best->period;
        if (best->due <= nowMs)
            best->due = nowMs + best->period;
    }
    return true;
}

int64_t CMessageQueue::MsUntilNextTimer(uint64_t nowMs) const
{
    int64_t best = -1;
    for (const Timer &t : timers) {
        // The times are unsigned, so an overdue timer must be caught before subtracting.
        const int64_t wait = t.due > nowMs ? static_cast<int64_t>(t.due - nowMs) : 0;
        if (best < 0 || wait < best)
            best = wait;
    }
    return best;
}

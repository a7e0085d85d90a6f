// The thread's message queue as Windows orders it: posted messages first, then the quit request, then paint
// for windows that need it, and timer messages last, one per timer however late the queue is read.
#pragma once

#include "platform/win32/win32_ui.h"

#include <cstdint>
#include <deque>
#include <vector>

class CMessageQueue {
public:
    void Post(const MSG &msg);
    void PostQuit(int exitCode);
    // Paint requests are not messages in the queue but a state of the window, cleared by validating it.
    void Invalidate(HWND window);
    void Validate(HWND window);
    // A destroyed window leaves no messages, paint requests or timers behind.
    void Forget(HWND window);

    // Times are milliseconds of any steady clock; the queue never reads a clock itself.
    void SetTimer(HWND window, uintptr_t id, UINT periodMs, uint64_t nowMs);
    bool KillTimer(HWND window, uintptr_t id);

    // The next message for the filter (null window and 0, 0 take everything) that is ready at nowMs.
    bool Next(MSG *msg, HWND window, UINT filterMin, UINT filterMax, bool remove, uint64_t nowMs);
    // Milliseconds until the earliest timer is due (0 if one is due now), or -1 without timers.
    int64_t MsUntilNextTimer(uint64_t nowMs) const;

private:
    struct Timer {
        HWND window;
        uintptr_t id;
        UINT period;
        uint64_t due;
    };

    std::deque<MSG> posted;
    std::vector<HWND> needPaint;
    std::vector<Timer> timers;
    bool quitPending = false;
    int quitCode = 0;
};

// What a window handle stands for in the SDL implementation of the Win32 subset: top-level windows, dialogs
// and dialog controls share one record; only top-level windows and dialogs own an SDL window.
#pragma once

#include "platform/win32/message_queue.h"
#include "platform/win32/win32_ui.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

struct HWND__ {
    WNDPROC proc = nullptr;
    std::string title;
    DWORD style = 0;
    HMENU menu = nullptr;
    HWND parent = nullptr;
    int id = 0;
    bool enabled = true;
    SDL_Window *sdl = nullptr;
    // Without a display the window keeps its own rectangle.
    RECT bounds = {};
    // A size the program set itself: SDL's report of it is no user resize.
    int expectedWidth = -1, expectedHeight = -1;
    // A user drag or maximise in progress, ended by a pause in SDL's size reports.
    bool inSizeMove = false;
    uint64_t sizeMoveQuietUntil = 0;
    bool minimized = false;
    // Mapped on the screen and not fully covered by another window; the window procedure was last told
    // `visibleTold` through WM_SHOWWINDOW.
    bool mapped = true, covered = false, visibleTold = true;
    // The size changed while the window was disabled (behind a modal box); it is told once enabled again.
    bool sizeChangedWhileDisabled = false;
    void *data = nullptr; // dialog or control state of the dialog implementation
};

namespace win32sdl {

CMessageQueue &Queue();
uint64_t NowMs();
// True once SDL's video is up; without a display everything works except drawing and system boxes.
bool VideoAvailable();
HWND FindWindowOfSdl(Uint32 sdlWindowId);
bool IsLiveWindow(HWND window);
// Every live window, in creation order.
std::vector<HWND> AllWindows();
// Registers or drops a handle made outside CreateWindowEx (dialogs and their controls).
void AddWindowRecord(HWND window);
void RemoveWindowRecord(HWND window);
// The frame's decoration sizes, so that window and client rectangles convert both ways.
RECT NonClientInsets(DWORD style, bool hasMenu);

// Reads SDL's events into the queue; the installed modal hooks see every event first, the innermost first, and
// any of them may consume it.
void PumpEvents();
typedef bool (*EventHook)(const SDL_Event &event, void *context);
// A modal box stacks its hook over those of the boxes already open and removes it when it closes.
void PushModalEventHook(EventHook hook, void *context);
void PopModalEventHook(void *context);
// What every modal loop (a box, the mail's wait) does on each pass: the queue's messages go to their windows, so
// the owner keeps painting and ticking; false when the quit message arrived (it stays for the main loop).
bool DispatchModalMessages();
// Starts the size-move that a disabled window's size change could not start, once the window takes input again.
void BeginDeferredSizeMove(HWND window);
// Waits up to the given milliseconds (-1 for ever) for an SDL event or the next timer.
void WaitForEvents(int64_t timeoutMs);

} // namespace win32sdl

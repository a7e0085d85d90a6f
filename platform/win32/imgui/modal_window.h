// What every modal box of the program shares (the device dialog, the message boxes): the owner disabled while the
// box is up, the queue's messages dispatched on every pass so the owner keeps painting and ticking, and an SDL
// window of the box's own drawn with Dear ImGui.
#pragma once

#include "platform/win32/sdl/window_object.h"

struct ImGuiContext;

// The built-in font's size at 96 dots per inch; denser displays get a larger font and everything grows with it.
constexpr float ModalFontPixels = 13.0f;
// How much larger than at 96 dots per inch a box is drawn on the display its owner is on (1 without an owner).
float ModalScaleFor(HWND owner);

// Disables the owner for input and size changes for its lifetime, as a modal box does; an owner that was
// disabled already (by an outer box) stays so.
class COwnerDisabled {
public:
    explicit COwnerDisabled(HWND owner);
    ~COwnerDisabled();
    COwnerDisabled(const COwnerDisabled &) = delete;
    COwnerDisabled &operator=(const COwnerDisabled &) = delete;

private:
    HWND owner = nullptr;
};

class CModalWindow {
public:
    CModalWindow() = default;
    ~CModalWindow();
    CModalWindow(const CModalWindow &) = delete;
    CModalWindow &operator=(const CModalWindow &) = delete;

    // A window of the given client size, centred on the owner, its font and spacing grown by `scale`; false
    // without a display. Input for every other window is held back while it is open.
    bool Open(const char *caption, int width, int height, HWND owner, float scale);
    // One pass: the queue's messages, then a new ImGui frame covering the window; the caller draws into it and
    // calls EndFrame.
    void BeginFrame();
    void EndFrame();
    // Sleeps until an event, the next timer or at most 50 ms.
    void Wait();

    // The user closed the box's window, or the program is being ended.
    bool closeAsked = false;

private:
    static bool EventHook(const SDL_Event &event, void *context);

    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *font = nullptr;
    ImGuiContext *context = nullptr;
    ImGuiContext *previous = nullptr;
    HWND owner = nullptr;
    bool quitSeen = false;
};

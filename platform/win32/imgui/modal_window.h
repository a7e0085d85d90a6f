// What every modal box of the program shares (the device dialog, the message boxes): the owner disabled while the
// box is up, the queue's messages dispatched on every pass so the owner keeps painting and ticking, and the box
// drawn with Dear ImGui: in an SDL window of its own on the desktop (modal_window_desktop.cpp), over the game's
// one canvas in the browser (modal_window_web.cpp).
#pragma once

#include "platform/win32/sdl/window_object.h"

#include <memory>

struct ImGuiContext;

// The built-in font's size at 96 dots per inch; denser displays get a larger font and everything grows with it.
constexpr float ModalFontPixels = 13.0f;
// On a touch screen no control of a box is smaller than a fingertip: this many of the box's units each way (CSS
// pixels in the browser, about 7 mm).
constexpr float FingerTargetPixels = 44.0f;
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
    CModalWindow();
    ~CModalWindow();
    CModalWindow(const CModalWindow &) = delete;
    CModalWindow &operator=(const CModalWindow &) = delete;

    // A box of the given client size, centred on the owner, its font and spacing grown by `scale`; false
    // without a display. Input for every other window is held back while it is open. A box for fingers (see
    // forFingers) takes the whole picture it is drawn over instead, at a font a phone's player can read.
    bool Open(const char *caption, int width, int height, HWND owner, float scale);
    // One pass: the queue's messages, then a new ImGui frame covering the box; the caller draws into it and
    // calls EndFrame.
    void BeginFrame();
    void EndFrame();
    // Sleeps until an event, the next timer or at most 50 ms.
    void Wait();

    // The user closed the box's window, or the program is being ended.
    bool closeAsked = false;
    // The box is worked by fingers (a touch screen's page in the browser): its controls are laid out in rows of
    // at least FingerTargetPixels, the width of the box, rather than at their template places.
    bool forFingers = false;

private:
    // What the box is drawn with, which differs by target.
    struct Surface;

    static bool EventHook(const SDL_Event &event, void *context);
    // The box's ImGui context, its sizes grown by `scale`, made current; the previous one is kept.
    void CreateContext(float scale);
    // Gives the thread back the previous ImGui context, and the main loop a request to end the program that was
    // held while the box was up.
    void DestroyContext();

    std::unique_ptr<Surface> surface;
    // The box's own window, or in the browser the canvas it is drawn over, whose window events are the owner's.
    SDL_Window *window = nullptr;
    bool ownWindow = false;
    ImGuiContext *context = nullptr;
    ImGuiContext *previous = nullptr;
    HWND owner = nullptr;
    bool quitSeen = false;
};

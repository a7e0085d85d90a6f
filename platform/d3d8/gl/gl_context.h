// An OpenGL 3.3 core context on an SDL window: the application's window, or a hidden one of our own when the
// device is made without a window (headless runs under SDL's offscreen driver).
#pragma once

#include "platform/win32/win32_types.h"

#include <memory>

struct SDL_Window;

// Starts SDL's video for the rest of the run; false when no video driver can be used.
bool OpenVideo();
// Why the display could not be opened or no context made, in plain words for the player ("" while nothing has
// failed): Direct3D's codes alone cannot say that no display was reachable or which OpenGL version the driver
// offered instead of 3.3.
const char *GLFailureReason();

class CGLContext {
public:
    // Null when no context can be made; the reason is in SDL_GetError.
    static std::shared_ptr<CGLContext> Create(HWND window, UINT width, UINT height);
    ~CGLContext();
    CGLContext(const CGLContext &) = delete;
    CGLContext &operator=(const CGLContext &) = delete;

    // Makes this context current on its window when another one is.
    void MakeCurrent();
    void Swap();
    SDL_Window *Window() const { return m_window; }
    // Whether the window is the hidden one of a device made without a window, which nothing ever shows: a frame
    // then needs no copy onto it.
    bool ShowsNothing() const { return m_ownWindow; }
    // The hidden window of a device made without a window follows the back buffer's size.
    void Resize(UINT width, UINT height);

private:
    CGLContext() = default;

    SDL_Window *m_window = nullptr;
    void *m_context = nullptr;
    bool m_ownWindow = false;
};

// Runs GL work of a context (deleting a mirror) and then gives the thread back the context it had.
class CGLContextScope {
public:
    explicit CGLContextScope(CGLContext &context);
    ~CGLContextScope();
    CGLContextScope(const CGLContextScope &) = delete;
    CGLContextScope &operator=(const CGLContextScope &) = delete;

private:
    SDL_Window *m_previousWindow;
    void *m_previousContext;
};

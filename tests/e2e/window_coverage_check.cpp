// The window layer against a real X server (xvfb-run gives one): a window that another covers completely is told
// it is hidden, so the game stops drawing it, and is told it is shown and asked to paint once uncovered; a window
// covered only in part stays shown.
#include "platform/win32/win32_ui.h"

#include <SDL.h>
#include <gtest/gtest.h>
// Last: Xlib's macros (None, Bool, ...) would rename GoogleTest's own names.
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

struct Seen {
    UINT message;
    WPARAM wParam;
};
std::vector<Seen> g_seen;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SHOWWINDOW || message == WM_PAINT)
        g_seen.push_back(Seen{message, wParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowCoverage : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server";
        WNDCLASSA windowClass = {0, RecordingProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Covered"};
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window = CreateWindowExA(0, "Covered", "covered", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 320, 240, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        // As in the game: the loading text shown through the system's drawing once the device's OpenGL context
        // has been asked for. The text's renderer wants another kind of context, so SDL makes the window's X
        // window anew, and the new one must be watched too.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        HDC dc = GetDC(window);
        RECT rect = {0, 0, 320, 240};
        DrawTextA(dc, "Loading...", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ReleaseDC(window, dc);
        // Mapped and painted once before anything covers it.
        ASSERT_TRUE(DispatchUntil([] { return Count(WM_PAINT) > 0; }));
        g_seen.clear();
    }
    void TearDown() override
    {
        if (cover)
            XDestroyWindow(display, cover);
        if (display)
            XCloseDisplay(display);
        if (window)
            DestroyWindow(window);
    }

    static int Count(UINT message, WPARAM wParam = ~WPARAM(0))
    {
        int count = 0;
        for (const Seen &seen : g_seen)
            count += seen.message == message && (wParam == ~WPARAM(0) || seen.wParam == wParam);
        return count;
    }
    // Dispatches the window's messages until the condition holds; false if it did not within thirty seconds,
    // room for a loaded machine: the wait ends as soon as the condition holds.
    bool DispatchUntil(const std::function<bool()> &condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Another client's window over the given part of the screen, raised above everything.
    void Cover(int x, int y, unsigned width, unsigned height)
    {
        XSetWindowAttributes attributes = {};
        attributes.override_redirect = True;
        cover = XCreateWindow(display, DefaultRootWindow(display), x, y, width, height, 0, CopyFromParent, InputOutput,
                              CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(display, cover);
        XSync(display, False);
    }

    Display *display = nullptr;
    ::Window cover = 0;
    HWND window = nullptr;
};

TEST_F(WindowCoverage, FullyCoveredIsHiddenAndUncoveredIsShownAndPainted)
{
    Cover(0, 0, 2000, 2000);
    ASSERT_TRUE(DispatchUntil([] { return Count(WM_SHOWWINDOW) > 0; }));
    EXPECT_EQ(Count(WM_SHOWWINDOW, FALSE), 1);
    EXPECT_EQ(Count(WM_SHOWWINDOW, TRUE), 0);

    g_seen.clear();
    XUnmapWindow(display, cover);
    XSync(display, False);
    ASSERT_TRUE(DispatchUntil([] { return Count(WM_SHOWWINDOW) > 0 && Count(WM_PAINT) > 0; }));
    EXPECT_EQ(Count(WM_SHOWWINDOW, TRUE), 1);
    EXPECT_EQ(Count(WM_SHOWWINDOW, FALSE), 0);
}

TEST_F(WindowCoverage, PartlyCoveredStaysShown)
{
    // A corner of the window, which sits at (100, 100) without a window manager.
    Cover(0, 0, 200, 200);
    // The part uncovered again is repainted, which also shows that the server has told the window everything.
    XUnmapWindow(display, cover);
    XSync(display, False);
    ASSERT_TRUE(DispatchUntil([] { return Count(WM_PAINT) > 0; }));
    EXPECT_EQ(Count(WM_SHOWWINDOW), 0);
}

} // namespace

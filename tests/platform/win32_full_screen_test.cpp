// Full screen for a device over SDL (offscreen in tests): the desktop's own size keeps the monitor's mode,
// and the screen saver is held off only while the window covers the screen.
#include "platform/win32/sdl/sdl_window.h"
#include "platform/win32/win32_ui.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

class Win32FullScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA windowClass = {0, DefWindowProcA, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Full Screen"};
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window = CreateWindowExA(0, "Full Screen", "test", WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE,
                                 CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        sdl = Win32GetSdlWindow(window);
        ASSERT_NE(sdl, nullptr);
        ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(sdl), &desktop), 0);
    }
    void TearDown() override
    {
        if (window && IsWindow(window))
            DestroyWindow(window);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    Uint32 FullScreenKind() const { return SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP; }

    HWND window = nullptr;
    SDL_Window *sdl = nullptr;
    SDL_DisplayMode desktop = {};
};

TEST_F(Win32FullScreen, ScreenSaverMayRunInAWindowAndIsHeldOffInFullScreen)
{
    // SDL holds the screen saver off when its video starts; the program's window gives it back.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    ASSERT_TRUE(Win32SetFullscreen(window, true, 640, 480));
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    ASSERT_TRUE(Win32SetFullscreen(window, false, 400, 300));
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    ASSERT_TRUE(Win32SetFullscreen(window, true, desktop.w, desktop.h));
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    ASSERT_TRUE(Win32SetFullscreen(window, false, 400, 300));
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(Win32FullScreen, DesktopSizeCoversTheDisplayWithoutAModeChange)
{
    struct Case {
        int width, height;
        Uint32 kind;
    };
    const Case cases[] = {
        {desktop.w, desktop.h, SDL_WINDOW_FULLSCREEN_DESKTOP},
        {640, 480, SDL_WINDOW_FULLSCREEN},
        {desktop.w, 480, SDL_WINDOW_FULLSCREEN},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(Win32SetFullscreen(window, true, c.width, c.height)) << c.width << "x" << c.height;
        EXPECT_EQ(FullScreenKind(), c.kind) << c.width << "x" << c.height;
        ASSERT_TRUE(Win32SetFullscreen(window, false, 400, 300));
        EXPECT_EQ(FullScreenKind(), 0u);
    }
}

} // namespace

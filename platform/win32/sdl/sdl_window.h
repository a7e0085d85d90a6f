// For the other SDL backends (OpenGL device, keyboard): the SDL window behind a Win32 window handle.
#pragma once

#include "platform/win32/win32_types.h"

#include <cstdint>

struct SDL_Window;

// Null when the handle is no window or no display is available.
SDL_Window *Win32GetSdlWindow(HWND window);
// Full screen at the given size for a device that asks for it, or back to the desktop window; the size changes
// this causes reach the window as plain WM_SIZE messages, not as a user resize. The desktop's own size covers the
// display without changing the monitor's mode. The screen saver is held off only while in full screen.
bool Win32SetFullscreen(HWND window, bool fullscreen, int width, int height);
// The message loop's clock in milliseconds (message times, timers, the pause that ends a drag): the steady
// clock, or one a test moves by hand; null gives the steady clock back.
void Win32UseClock(uint64_t (*nowMs)());

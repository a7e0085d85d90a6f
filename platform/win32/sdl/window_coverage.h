// Whether another window covers a window completely. SDL reports a window hidden or minimised but not covered
// (on another window's workspace, under a maximised editor), and a covered window need not draw. Only an X server
// says so: elsewhere, and under a compositing window manager that keeps every window's picture, nothing is ever
// reported covered and the window draws as before.
#pragma once

#include <SDL.h>

namespace win32sdl {

// Asks the windowing system to report when the window becomes fully covered or visible again; again each time
// the window is shown, as the system's window behind it may have been made anew.
void WatchCoverage(SDL_Window *window);
// For one of SDL's events: true when it reports a watched window fully covered or visible again, with the SDL
// window's id and which of the two it now is.
bool CoverageChange(const SDL_Event &event, Uint32 *windowId, bool *covered);

} // namespace win32sdl

// Without an X server no system here tells a covered window from a visible one; the window always draws.
#include "platform/win32/sdl/window_coverage.h"

namespace win32sdl {

void WatchCoverage(SDL_Window *) {}

bool CoverageChange(const SDL_Event &, Uint32 *, bool *) { return false; }

} // namespace win32sdl

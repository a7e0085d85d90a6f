// How the thread waits for SDL's next event: the one place where the desktop blocks and the browser, which
// delivers events only while the program is not running, gets its turn.
#pragma once

#include <cstdint>

namespace win32sdl {

// Returns once an event may be waiting or the milliseconds (-1 for ever) have passed; video must be up.
void WaitForSdlEvent(int64_t timeoutMs);

} // namespace win32sdl

// Waiting for SDL's events on the desktop: the thread blocks in SDL until an event or the timeout.
#include "platform/win32/sdl/event_wait.h"

#include <SDL.h>

namespace win32sdl {

void WaitForSdlEvent(int64_t timeoutMs)
{
    if (timeoutMs < 0)
        SDL_WaitEvent(nullptr);
    else if (timeoutMs > 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
}

} // namespace win32sdl

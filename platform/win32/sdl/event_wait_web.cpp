// Waiting for SDL's events in the browser: the program sleeps through Asyncify, handing the page its turn, for
// the browser delivers keys, timers and animation frames only then. Blocking would freeze the page.
#include "platform/win32/sdl/event_wait.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

namespace win32sdl {

namespace {

// An endless wait still looks at the queue this often, since the page's events arrive during the sleeps.
constexpr int64_t EventLookMs = 10;

bool EventWaiting()
{
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

} // namespace

void WaitForSdlEvent(int64_t timeoutMs)
{
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max<int64_t>(timeoutMs, 0));
    do {
        const int64_t left = static_cast<int64_t>(end) - static_cast<int64_t>(SDL_GetTicks64());
        emscripten_sleep(
            static_cast<unsigned>(timeoutMs < 0 ? EventLookMs : std::clamp<int64_t>(left, 0, EventLookMs)));
    } while (!EventWaiting() && (timeoutMs < 0 || SDL_GetTicks64() < end));
}

} // namespace win32sdl

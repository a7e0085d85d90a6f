// Waiting for SDL's events in the browser: the program sleeps through Asyncify, handing the page its turn, for
// the browser delivers keys, timers and animation frames only then. Blocking would freeze the page. The page's
// events reach SDL while the program sleeps, and the first of them wakes it at once, so a wait with an end sleeps
// through to it in one piece: the resting game wakes once a tick, not a hundred times a second.
#include "platform/win32/sdl/event_wait.h"

#include <SDL.h>

#include <algorithm>

// library_eggcatch.js: sleeps until eggcatch_wake or the milliseconds have passed, whichever comes first.
extern "C" void eggcatch_sleep_until_woken(int milliseconds);
extern "C" void eggcatch_wake();

namespace win32sdl {

namespace {

// An endless wait still looks at the queue this often: gamepads are read only when SDL pumps its events.
constexpr int64_t EndlessLookMs = 10;

bool EventWaiting()
{
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// Called inside the page's event handlers as SDL queues each event.
int WakeOnEvent(void *, SDL_Event *)
{
    eggcatch_wake();
    return 0;
}

} // namespace

void WaitForSdlEvent(int64_t timeoutMs)
{
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max<int64_t>(timeoutMs, 0));
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    do {
        const int64_t left = static_cast<int64_t>(end) - static_cast<int64_t>(SDL_GetTicks64());
        eggcatch_sleep_until_woken(
            static_cast<int>(timeoutMs < 0 ? EndlessLookMs : std::clamp<int64_t>(left, 0, INT32_MAX)));
    } while (!EventWaiting() && (timeoutMs < 0 || SDL_GetTicks64() < end));
    SDL_DelEventWatch(WakeOnEvent, nullptr);
}

} // namespace win32sdl

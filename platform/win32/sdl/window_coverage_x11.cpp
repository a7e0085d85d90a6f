// Coverage from the X server's visibility events, which it sends to a window that asks for them whenever the
// part of the window that can be seen goes from some to none or back.
#include "platform/win32/sdl/window_coverage.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <map>

namespace win32sdl {

namespace {
// The SDL window id of each watched X window.
std::map<::Window, Uint32> g_watched;

// The visibility report of a watched window in one of SDL's events, else null.
const XVisibilityEvent *WatchedVisibility(const SDL_Event &event)
{
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return nullptr;
    const XEvent &x = event.syswm.msg->msg.x11.event;
    return x.type == VisibilityNotify && g_watched.count(x.xvisibility.window) ? &x.xvisibility : nullptr;
}

// SDL passes on every X event once system events are on, and a hundred or more a second come in a game's
// window (SDL's own wake-ups among them); each queued one would cut the loop's wait short, so only the
// visibility reports are let through.
int KeepOnlyVisibility(void *, SDL_Event *event) { return event->type != SDL_SYSWMEVENT || WatchedVisibility(*event); }
} // namespace

void WatchCoverage(SDL_Window *window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    const Uint32 id = SDL_GetWindowID(window);
    // SDL makes a window's X window anew when a renderer needs another kind (the loading text's does): the old
    // one's entry goes, and the new one is asked afresh.
    for (auto watched = g_watched.begin(); watched != g_watched.end();)
        watched = watched->second == id && watched->first != info.info.x11.window ? g_watched.erase(watched)
                                                                                  : std::next(watched);
    if (g_watched.count(info.info.x11.window))
        return;
    // SDL chose the window's events when it made it; visibility joins them rather than replacing them.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return;
    // Waited for, not just sent: a change the server makes at another client's request before it has taken the
    // selection would go unreported.
    XSelectInput(info.info.x11.display, info.info.x11.window, attributes.your_event_mask | VisibilityChangeMask);
    XSync(info.info.x11.display, False);
    g_watched[info.info.x11.window] = id;
    SDL_SetEventFilter(KeepOnlyVisibility, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool CoverageChange(const SDL_Event &event, Uint32 *windowId, bool *covered)
{
    const XVisibilityEvent *visibility = WatchedVisibility(event);
    if (!visibility)
        return false;
    *windowId = g_watched[visibility->window];
    *covered = visibility->state == VisibilityFullyObscured;
    return true;
}

} // namespace win32sdl

// Message boxes: the system's box while a display is there, a line on standard error otherwise.
#include "platform/win32/sdl/window_object.h"

#include <cstdio>

using namespace win32sdl;

// Shows a text with an icon chosen from the type's icon bits, and returns IDOK however it was
// shown, whichever buttons the type asks for.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    text = text ? text : "";
    caption = caption ? caption : "Error";
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if ((type & 0xF0) == MB_ICONERROR)
        flags = SDL_MESSAGEBOX_ERROR;
    else if ((type & 0xF0) == MB_ICONWARNING)
        flags = SDL_MESSAGEBOX_WARNING;
    const char *driver = VideoAvailable() ? SDL_GetCurrentVideoDriver() : nullptr;
    const bool realDisplay = driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
    SDL_Window *parent = IsLiveWindow(owner) ? owner->sdl : nullptr;
    // When SDL fails to show the box, control falls through to standard error, so the text is not
    // lost.
    if (realDisplay && SDL_ShowSimpleMessageBox(flags, caption, text, parent) == 0)
        return IDOK;
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return IDOK;
}

// Cursors, the window icon and the stock brush: the arrow cursor is SDL's own, hidden when set to none.
#include "platform/win32/sdl/window_object.h"

namespace {
HCURSOR const ArrowCursor = reinterpret_cast<HCURSOR>(uintptr_t(32512));
HCURSOR g_cursor = ArrowCursor;
} // namespace

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) { return name == IDC_ARROW ? ArrowCursor : nullptr; }

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g_cursor;
    g_cursor = cursor;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
    return previous;
}

HBRUSH GetStockBrush(int which) { return reinterpret_cast<HBRUSH>(uintptr_t(which) + 1); }

// The icon is a bitmap resource of the program, read into a surface that the window class keeps for ever.
HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    HRSRC found = FindResourceA(instance, name, RT_ICON);
    if (!found)
        found = FindResourceA(instance, name, RT_BITMAP);
    if (!found)
        return nullptr;
    const void *bytes = LockResource(LoadResource(instance, found));
    const DWORD size = SizeofResource(instance, found);
    if (!bytes || size == 0)
        return nullptr;
    SDL_RWops *stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface *surface = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    return reinterpret_cast<HICON>(surface);
}

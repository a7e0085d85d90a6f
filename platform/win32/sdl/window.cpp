// Window classes and windows over SDL windows: creation, styles, rectangles, placement and the window registry.
#include "platform/d3d8/backends/d3d8_backends.h"
#include "platform/win32/sdl/sdl_window.h"
#include "platform/win32/sdl/window_coverage.h"
#include "platform/win32/sdl/window_object.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <strings.h>

namespace {

// Names that differ only in case count as the same key: "Main" and "MAIN" are each not less than
// the other, so the second registration replaces the first and either spelling finds it.
struct ClassKeyLess {
    bool operator()(const std::string &a, const std::string &b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, WNDCLASSA, ClassKeyLess> g_classes;
// A handle is valid exactly while it is in this list. Functions taking a handle from the program
// check it here before they dereference it.
std::vector<HWND> g_windows;
int g_videoState = 0; // 0 not tried, 1 up, -1 unavailable

// Decoration sizes of the classic window frame.
constexpr LONG SizingBorder = 4;
constexpr LONG FixedBorder = 3;
constexpr LONG CaptionHeight = 19;
constexpr LONG MenuHeight = 19;

// Passes on only the border and resize bits. A changed WS_VISIBLE bit is merely stored; showing
// and hiding go through ShowWindow or SetWindowPos.
void ApplyStyleToSdl(HWND window)
{
    if (!window->sdl)
        return;
    SDL_SetWindowBordered(window->sdl, (window->style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window->sdl, (window->style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
}

// Worked out afresh from the current style and menu, so a SetMenu or SetWindowLongA call changes
// the next rectangle computed even though neither resizes anything.
RECT NonClientInsetsOf(HWND window) { return win32sdl::NonClientInsets(window->style, window->menu != nullptr); }

// SDL sizes already exclude the frame, while bounds is the outer rectangle and needs the insets
// taken off. With a sizing border, a caption and no menu, bounds of 648 by 507 give 640 by 480.
void ClientSize(HWND window, int *width, int *height)
{
    if (window->sdl) {
        SDL_GetWindowSize(window->sdl, width, height);
        return;
    }
    const RECT in = NonClientInsetsOf(window);
    *width = (window->bounds.right - window->bounds.left) - in.left - in.right;
    *height = (window->bounds.bottom - window->bounds.top) - in.top - in.bottom;
}

} // namespace

namespace win32sdl {

CMessageQueue &Queue()
{
    // Built on first use, so it does not depend on the order in which globals of different source
    // files are initialised.
    static CMessageQueue queue;
    return queue;
}

namespace {
uint64_t (*g_clock)() = nullptr;
} // namespace

// The steady clock has no fixed starting date, so only differences between two readings mean
// anything.
uint64_t NowMs()
{
    if (g_clock)
        return g_clock();
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool VideoAvailable()
{
    // Tried once per run: a failure is remembered as -1, and later windows are then created
    // without an SDL window rather than trying again.
    if (g_videoState == 0) {
        g_videoState = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? 1 : -1;
        // The GL driver stays loaded for the whole run: SDL would unload it with the last GL window, dropping
        // its allocations on the floor, and load it again for the next one. Windows work without it too.
        if (g_videoState > 0)
            SDL_GL_LoadLibrary(nullptr);
    }
    return g_videoState > 0;
}

HWND FindWindowOfSdl(Uint32 sdlWindowId)
{
    for (HWND w : g_windows)
        if (w->sdl && SDL_GetWindowID(w->sdl) == sdlWindowId)
            return w;
    return nullptr;
}

// Compares pointer values only and never looks inside the window, so it can be asked about a
// handle that has already been deleted.
bool IsLiveWindow(HWND window)
{
    return window && std::find(g_windows.begin(), g_windows.end(), window) != g_windows.end();
}
// Hands out a copy, so a caller can loop over it while window procedures create or destroy
// windows. A handle in the copy may have died meanwhile and needs IsLiveWindow before use.
std::vector<HWND> AllWindows() { return g_windows; }
void AddWindowRecord(HWND window) { g_windows.push_back(window); }
void RemoveWindowRecord(HWND window)
{
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), window), g_windows.end());
    Queue().Forget(window);
}

// How far the outer rectangle reaches beyond the client area on each side. A sizing border with
// caption and menu gives 4 left, right and bottom, and 4 + 19 + 19 = 42 on top; a fixed border
// with caption only gives 3 and 22.
RECT NonClientInsets(DWORD style, bool hasMenu)
{
    RECT in = {0, 0, 0, 0};
    // A popup without a caption has no frame at all, and hasMenu is ignored for it too.
    if (style & WS_POPUP && !(style & WS_CAPTION))
        return in;
    const LONG border = (style & WS_THICKFRAME) ? SizingBorder : ((style & WS_CAPTION) ? FixedBorder : 0);
    in.left = in.right = in.bottom = border;
    in.top = border + ((style & WS_CAPTION) ? CaptionHeight : 0) + (hasMenu ? MenuHeight : 0);
    return in;
}

} // namespace win32sdl

using namespace win32sdl;

WORD RegisterClassA(const WNDCLASSA *windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    g_classes[windowClass->lpszClassName] = *windowClass;
    // The count is at least 1 after the insertion, so callers can test it for success. It does not
    // identify a class: windows are created by class name.
    return static_cast<WORD>(g_classes.size());
}

// Fails only for a missing or unregistered class name. Without video, or if SDL cannot open a
// window, the handle is still returned with a null sdl, and the other calls fall back to bounds.
HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE, LPVOID)
{
    const auto cls = className ? g_classes.find(className) : g_classes.end();
    if (cls == g_classes.end())
        return nullptr;
    HWND window = new HWND__;
    window->proc = cls->second.lpfnWndProc;
    window->title = windowName ? windowName : "";
    window->style = style;
    window->menu = menu;
    window->parent = parent;

    const RECT in = NonClientInsetsOf(window);
    // A given width or height is the outer size, but the defaults 640 and 480 are client sizes.
    // With a sizing border, width 648 becomes a client width of 640.
    const int clientWidth = width == CW_USEDEFAULT ? 640 : width - in.left - in.right;
    const int clientHeight = height == CW_USEDEFAULT ? 480 : height - in.top - in.bottom;
    const int left = x == CW_USEDEFAULT ? 0 : x;
    const int top = y == CW_USEDEFAULT ? 0 : y;
    window->bounds = {left, top, left + clientWidth + in.left + in.right, top + clientHeight + in.top + in.bottom};

    if (VideoAvailable()) {
        // The backend the program draws with says what kind of window it draws into.
        const Uint32 backendFlags = D3DWindowFlags();
        Uint32 flags = backendFlags | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!(style & WS_VISIBLE))
            flags |= SDL_WINDOW_HIDDEN;
        if (style & WS_THICKFRAME)
            flags |= SDL_WINDOW_RESIZABLE;
        // SDL positions the client area, not the frame, so the insets are added to the outer
        // corner.
        const int sx = x == CW_USEDEFAULT ? SDL_WINDOWPOS_CENTERED : x + in.left;
        const int sy = y == CW_USEDEFAULT ? SDL_WINDOWPOS_CENTERED : y + in.top;
        window->sdl = SDL_CreateWindow(window->title.c_str(), sx, sy, clientWidth, clientHeight, flags);
        // A second try without the backend's flags still yields a plain window when the first kind
        // cannot be opened. With no backend flags it would repeat the same call, so it is skipped.
        if (!window->sdl && backendFlags)
            window->sdl = SDL_CreateWindow(window->title.c_str(), sx, sy, clientWidth, clientHeight,
                                           flags & ~backendFlags);
        // Icon handles must really be SDL surfaces, since the cast does no conversion.
        if (window->sdl && cls->second.hIcon)
            SDL_SetWindowIcon(window->sdl, reinterpret_cast<SDL_Surface *>(cls->second.hIcon));
        // The client size the program itself asked for. SetWindowPos and Win32SetFullscreen also
        // record it before they make SDL resize the window, and new code that resizes should keep
        // that order.
        window->expectedWidth = clientWidth;
        window->expectedHeight = clientHeight;
        window->mapped = window->visibleTold = (style & WS_VISIBLE) != 0;
        if (window->sdl)
            WatchCoverage(window->sdl);
        // SDL holds the screen saver off from the start; a window on the desktop leaves it to the player.
        SDL_EnableScreenSaver();
    }
    // Registered before the first message, because the window procedure may call functions with
    // this handle during WM_CREATE and they reject unregistered ones.
    g_windows.push_back(window);

    window->proc(window, WM_CREATE, 0, 0);
    // Starts at zero, so a procedure that leaves WM_GETMINMAXINFO alone sets no minimum. The
    // answer is an outer size: 200 wide with a sizing border becomes a client minimum of 192, and
    // never less than 1.
    MINMAXINFO limits = {};
    window->proc(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    if (window->sdl && limits.ptMinTrackSize.x > 0 && limits.ptMinTrackSize.y > 0)
        SDL_SetWindowMinimumSize(window->sdl, std::max<int>(1, limits.ptMinTrackSize.x - in.left - in.right),
                                 std::max<int>(1, limits.ptMinTrackSize.y - in.top - in.bottom));
    if (style & WS_VISIBLE) {
        window->proc(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
        Queue().Invalidate(window);
    }
    return window;
}

BOOL DestroyWindow(HWND window)
{
    if (!IsLiveWindow(window))
        return FALSE;
    // The procedure runs while the handle is still live, so it can use the window in WM_DESTROY.
    // The record goes before the memory does, so the registry never holds a deleted pointer.
    window->proc(window, WM_DESTROY, 0, 0);
    RemoveWindowRecord(window);
    if (window->sdl)
        SDL_DestroyWindow(window->sdl);
    delete window;
    return TRUE;
}

BOOL IsWindow(HWND window) { return IsLiveWindow(window) ? TRUE : FALSE; }

// Turns a client rectangle into the outer one that CreateWindowExA expects. With sizing border and
// caption, {0, 0, 640, 480} becomes {-4, -23, 644, 484}, and its width of 648 leads back to 640.
BOOL AdjustWindowRect(RECT *rect, DWORD style, BOOL menu)
{
    if (!rect)
        return FALSE;
    const RECT in = NonClientInsets(style, menu != FALSE);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT *rect)
{
    if (!IsLiveWindow(window) || !rect)
        return FALSE;
    if (!window->sdl) {
        *rect = window->bounds;
        return TRUE;
    }
    // SDL reports the client area, so the frame is added around it: a 640 by 480 client at (100,
    // 100) with sizing border and caption gives {96, 77, 744, 584}.
    const RECT in = NonClientInsetsOf(window);
    int x, y, w, h;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    *rect = {x - in.left, y - in.top, x + w + in.right, y + h + in.bottom};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT *rect)
{
    if (!IsLiveWindow(window) || !rect)
        return FALSE;
    int w, h;
    ClientSize(window, &w, &h);
    *rect = {0, 0, w, h};
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT *point)
{
    if (!IsLiveWindow(window) || !point)
        return FALSE;
    // The screen position of the client area's top left corner. With it at (100, 100), the screen
    // point (150, 120) becomes (50, 20).
    int x = 0, y = 0;
    if (window->sdl) {
        SDL_GetWindowPosition(window->sdl, &x, &y);
    } else {
        const RECT in = NonClientInsetsOf(window);
        x = window->bounds.left + in.left;
        y = window->bounds.top + in.top;
    }
    point->x -= x;
    point->y -= y;
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags)
{
    if (!IsLiveWindow(window))
        return FALSE;
    const RECT in = NonClientInsetsOf(window);
    // At least 1, as SDL takes no empty window size. With SWP_NOSIZE the result goes unused, so cx
    // and cy may be anything.
    const int clientWidth = std::max(1, cx - static_cast<int>(in.left + in.right));
    const int clientHeight = std::max(1, cy - static_cast<int>(in.top + in.bottom));
    int oldWidth, oldHeight;
    ClientSize(window, &oldWidth, &oldHeight);
    if (!(flags & SWP_NOMOVE)) {
        // The right and bottom edges must move first, since the shift is measured from the old
        // left and top. Moving 0..648 to x = 10 gives 658, then left becomes 10.
        window->bounds.right += x - window->bounds.left;
        window->bounds.bottom += y - window->bounds.top;
        window->bounds.left = x;
        window->bounds.top = y;
        if (window->sdl)
            SDL_SetWindowPosition(window->sdl, x + in.left, y + in.top);
    }
    if (!(flags & SWP_NOSIZE)) {
        window->bounds.right = window->bounds.left + cx;
        window->bounds.bottom = window->bounds.top + cy;
        // In full screen only bounds takes the new size; the SDL window stays as it is.
        if (window->sdl && !(SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)) {
            window->expectedWidth = clientWidth;
            window->expectedHeight = clientHeight;
            SDL_SetWindowSize(window->sdl, clientWidth, clientHeight);
        }
    }
    if (flags & SWP_SHOWWINDOW) {
        window->style |= WS_VISIBLE;
        if (window->sdl)
            SDL_ShowWindow(window->sdl);
    }
    // Measured again rather than taken from cx and cy, so WM_SIZE goes out only if the client area
    // really changed, and with the size it actually has.
    int newWidth, newHeight;
    ClientSize(window, &newWidth, &newHeight);
    if (newWidth != oldWidth || newHeight != oldHeight)
        window->proc(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(newWidth, newHeight));
    return TRUE;
}

LONG GetWindowLongA(HWND window, int index)
{
    if (!IsLiveWindow(window) || index != GWL_STYLE)
        return 0;
    return static_cast<LONG>(window->style);
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
    if (!IsLiveWindow(window) || index != GWL_STYLE)
        return 0;
    const LONG old = static_cast<LONG>(window->style);
    window->style = static_cast<DWORD>(value);
    ApplyStyleToSdl(window);
    return old;
}

// Returns whether the window was visible before, not whether the call worked: FALSE may also mean
// it was hidden.
BOOL ShowWindow(HWND window, int command)
{
    if (!IsLiveWindow(window))
        return FALSE;
    const BOOL wasVisible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
    if (command == SW_HIDE)
        window->style &= ~WS_VISIBLE;
    else
        window->style |= WS_VISIBLE;
    if (window->sdl) {
        switch (command) {
        case SW_HIDE:
            SDL_HideWindow(window->sdl);
            break;
        case SW_SHOWMINIMIZED:
            SDL_MinimizeWindow(window->sdl);
            break;
        case SW_SHOWMAXIMIZED:
            SDL_MaximizeWindow(window->sdl);
            break;
        case SW_RESTORE:
            SDL_RestoreWindow(window->sdl);
            break;
        default:
            SDL_ShowWindow(window->sdl);
            break;
        }
    }
    return wasVisible;
}

// Reads a stored flag that ShowWindow does not set itself when it asks SDL to minimize.
BOOL IsIconic(HWND window) { return IsLiveWindow(window) && window->minimized ? TRUE : FALSE; }

// The rectangle is not passed on; the request always concerns the whole window.
BOOL InvalidateRect(HWND window, const RECT *, BOOL)
{
    if (!IsLiveWindow(window))
        return FALSE;
    Queue().Invalidate(window);
    return TRUE;
}

// Null when video is unavailable, when no window of this program has the keyboard, or when the
// focused SDL window has no registered handle.
HWND GetForegroundWindow()
{
    SDL_Window *focus = VideoAvailable() ? SDL_GetKeyboardFocus() : nullptr;
    return focus ? FindWindowOfSdl(SDL_GetWindowID(focus)) : nullptr;
}

HMENU LoadMenuA(HINSTANCE, LPCSTR) { return nullptr; }
HMENU GetMenu(HWND window) { return IsLiveWindow(window) ? window->menu : nullptr; }
BOOL SetMenu(HWND window, HMENU menu)
{
    if (!IsLiveWindow(window))
        return FALSE;
    window->menu = menu;
    return TRUE;
}
BOOL DestroyMenu(HMENU menu) { return menu ? TRUE : FALSE; }

SDL_Window *Win32GetSdlWindow(HWND window) { return IsLiveWindow(window) ? window->sdl : nullptr; }

void Win32UseClock(uint64_t (*nowMs)()) { win32sdl::g_clock = nowMs; }

bool Win32SetFullscreen(HWND window, bool fullscreen, int width, int height)
{
    if (!IsLiveWindow(window) || !window->sdl)
        return false;
    if (fullscreen) {
        const int display = SDL_GetWindowDisplayIndex(window->sdl);
        SDL_DisplayMode desktop = {};
        // At the desktop's own size the window just covers the display: the monitor keeps its mode.
        const bool desktopSize = display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0 &&
                                 desktop.w == width && desktop.h == height;
        SDL_DisplayMode mode = {};
        // Zero format and refresh rate leave both to SDL, which then prefers the desktop's values.
        SDL_DisplayMode wanted = {0, width, height, 0, nullptr};
        if (!desktopSize && display >= 0 && SDL_GetClosestDisplayMode(display, &wanted, &mode))
            SDL_SetWindowDisplayMode(window->sdl, &mode);
        // Recorded before the switch, because the switch itself may change the window's size.
        window->expectedWidth = width;
        window->expectedHeight = height;
        // On a 1920 by 1080 desktop, a request for 1920 by 1080 takes the desktop kind, while 640
        // by 480 takes the kind that may change the monitor's mode.
        const Uint32 kind = desktopSize ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_FULLSCREEN;
        if (SDL_SetWindowFullscreen(window->sdl, kind) != 0)
            return false;
        // Nobody watches a screen saver over a game that owns the whole screen.
        SDL_DisableScreenSaver();
        return true;
    }
    // On the way back the size is only recorded as expected; this function does not resize the
    // window to it.
    window->expectedWidth = width;
    window->expectedHeight = height;
    SDL_EnableScreenSaver();
    return SDL_SetWindowFullscreen(window->sdl, 0) == 0;
}

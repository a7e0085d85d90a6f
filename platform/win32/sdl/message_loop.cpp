// The message loop calls: SDL's events become window messages in the thread's queue, which the program then
// peeks, gets, translates and dispatches; window timers, accelerators and the default window procedure.
#include "platform/signals/end_request.h"
#include "platform/win32/sdl/event_wait.h"
#include "platform/win32/sdl/window_coverage.h"
#include "platform/win32/sdl/window_keys.h"
#include "platform/win32/sdl/window_object.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

using namespace win32sdl;

namespace {

constexpr uint64_t SizeMoveQuietMs = 250;

struct ModalHook {
    EventHook hook;
    void *context;
};
std::vector<ModalHook> g_modalHooks; // innermost last
std::map<WORD, std::vector<ACCEL>> g_acceleratorResources;
// The tables the program made or loaded, whose keys are the window's.
std::vector<const std::vector<ACCEL> *> g_loadedTables;

HACCEL Loaded(std::vector<ACCEL> *table)
{
    if (std::find(g_loadedTables.begin(), g_loadedTables.end(), table) == g_loadedTables.end())
        g_loadedTables.push_back(table);
    return reinterpret_cast<HACCEL>(table);
}

// The table's entry for the virtual key with exactly these modifiers held, or null.
const ACCEL *FindAccelerator(const std::vector<ACCEL> &table, WPARAM vk, bool alt, bool ctrl, bool shift)
{
    for (const ACCEL &entry : table) {
        if (!(entry.fVirt & FVIRTKEY) || entry.key != vk)
            continue;
        if (((entry.fVirt & FALT) != 0) == alt && ((entry.fVirt & FCONTROL) != 0) == ctrl &&
            ((entry.fVirt & FSHIFT) != 0) == shift)
            return &entry;
    }
    return nullptr;
}

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(NowMs());
    Queue().Post(msg);
}

// Virtual-key codes by SDL key symbol, for the keys accelerators and key messages use.
WPARAM VirtualKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + static_cast<WPARAM>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + static_cast<WPARAM>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<WPARAM>(VK_F1 + (key - SDLK_F1));
    switch (key) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    default:
        return 0;
    }
}

// Taken here, as SDL's event comes, rather than when the program translates the accelerator's message: SDL's key
// levels show the key from this moment, and a tick may read them before that message's turn comes.
void TakeAcceleratorKey(const SDL_KeyboardEvent &key, WPARAM vk)
{
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0, ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    for (const std::vector<ACCEL> *table : g_loadedTables)
        if (FindAccelerator(*table, vk, alt, ctrl, shift)) {
            TakeKeyForWindow(key.keysym.scancode);
            return;
        }
}

void TranslateKey(const SDL_KeyboardEvent &key)
{
    const bool down = key.type == SDL_KEYDOWN;
    if (!down)
        GiveKeyBack(key.keysym.scancode);
    HWND window = FindWindowOfSdl(key.windowID);
    const WPARAM vk = VirtualKeyOf(key.keysym.sym);
    // A disabled window takes no input.
    if (!window || vk == 0 || !window->enabled)
        return;
    if (down && !key.repeat)
        TakeAcceleratorKey(key, vk);
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    UINT message = down ? WM_KEYDOWN : WM_KEYUP;
    if (alt || vk == VK_MENU)
        message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    // lParam as Windows packs it: scan code, bit 29 Alt held, bit 30 key was already down, bit 31 released.
    LPARAM lParam = 1 | (static_cast<LPARAM>(key.keysym.scancode & 0xff) << 16);
    if (alt)
        lParam |= LPARAM(1) << 29;
    if (key.repeat)
        lParam |= LPARAM(1) << 30;
    if (!down)
        lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    Post(window, message, vk, lParam);
}

// The left button as the left button's messages, client coordinates in lParam; the right one's release opens
// the context menu at its screen position. SDL's copies of touches as a mouse are left out: the fingers come as
// pointers of their own.
void TranslateMouseButton(const SDL_MouseButtonEvent &button)
{
    HWND window = FindWindowOfSdl(button.windowID);
    if (!window || !window->enabled || button.which == SDL_TOUCH_MOUSEID)
        return;
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    if (button.button == SDL_BUTTON_LEFT) {
        Post(window, down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    } else if (button.button == SDL_BUTTON_RIGHT && !down) {
        int x, y;
        SDL_GetWindowPosition(window->sdl, &x, &y);
        Post(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(x + button.x, y + button.y));
    }
}

// One notch is WHEEL_DELTA, positive away from the player; lParam holds the pointer's screen position.
void TranslateWheel(const SDL_MouseWheelEvent &wheel)
{
    HWND window = FindWindowOfSdl(wheel.windowID);
    if (!window || !window->enabled || wheel.which == SDL_TOUCH_MOUSEID || wheel.y == 0)
        return;
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    int x = 0, y = 0, wx = 0, wy = 0;
    SDL_GetMouseState(&x, &y);
    SDL_GetWindowPosition(window->sdl, &wx, &wy);
    Post(window, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), MAKELPARAM(wx + x, wy + y));
}

// A finger on a touch screen as a pointer: SDL gives its place as a share of the window's size, the message its
// screen position.
void TranslateFinger(const SDL_TouchFingerEvent &finger)
{
    HWND window = FindWindowOfSdl(finger.windowID);
    if (!window || !window->enabled)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    const UINT message = finger.type == SDL_FINGERDOWN ? WM_POINTERDOWN : WM_POINTERUP;
    const WORD id = static_cast<WORD>(finger.fingerId & 0xffff);
    Post(window, message, MAKEWPARAM(id, 0),
         MAKELPARAM(x + static_cast<int>(finger.x * w), y + static_cast<int>(finger.y * h)));
}

// Unmapped (hidden, or on another workspace) or fully covered, the window shows nothing, so its owner need not
// draw: it hears of both as the window being hidden, and of their end as its being shown.
void TellVisibility(HWND window)
{
    const bool visible = window->mapped && !window->covered;
    if (visible == window->visibleTold)
        return;
    window->visibleTold = visible;
    Post(window, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
}

void TranslateCoverage(const SDL_Event &event)
{
    Uint32 id = 0;
    bool covered = false;
    if (!CoverageChange(event, &id, &covered))
        return;
    if (HWND window = FindWindowOfSdl(id)) {
        window->covered = covered;
        TellVisibility(window);
    }
}

void TranslateWindowEvent(const SDL_WindowEvent &event)
{
    HWND window = FindWindowOfSdl(event.windowID);
    if (!window)
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const int w = event.data1, h = event.data2;
        if (w == window->expectedWidth && h == window->expectedHeight && !window->inSizeMove) {
            window->expectedWidth = window->expectedHeight = -1;
            Post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
            break;
        }
        // A disabled window cannot be sized; a window manager that sizes it all the same (a tiling one
        // re-arranging for a new box) is heard once the box has closed, as one size-move.
        if (!window->enabled) {
            window->sizeChangedWhileDisabled = true;
            Queue().Invalidate(window);
            break;
        }
        // SDL reports a drag only by its sizes; a pause in them ends the drag as the system's size-move loop ends.
        if (!window->inSizeMove) {
            window->inSizeMove = true;
            Post(window, WM_ENTERSIZEMOVE, 0, 0);
        }
        window->sizeMoveQuietUntil = NowMs() + SizeMoveQuietMs;
        const bool maximized = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MAXIMIZED) != 0;
        Post(window, WM_SIZE, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(w, h));
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        window->minimized = true;
        Post(window, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (window->minimized || event.event == SDL_WINDOWEVENT_MAXIMIZED) {
            window->minimized = false;
            int w, h;
            SDL_GetWindowSize(window->sdl, &w, &h);
            Post(window, WM_SIZE, event.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED,
                 MAKELPARAM(w, h));
        }
        Queue().Invalidate(window);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Queue().Invalidate(window);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_HIDDEN:
        window->mapped = event.event == SDL_WINDOWEVENT_SHOWN;
        if (window->mapped)
            WatchCoverage(window->sdl);
        // The server reports the coverage of a window mapped again afresh.
        window->covered = false;
        TellVisibility(window);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Post(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Post(window, WM_ACTIVATE, 1, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Post(window, WM_ACTIVATE, 0, 0);
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event &event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    case SDL_SYSWMEVENT:
        TranslateCoverage(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        if (HWND window = FindWindowOfSdl(event.motion.windowID); window && window->enabled)
            SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, 0));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(event.wheel);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
        TranslateFinger(event.tfinger);
        break;
    case SDL_QUIT: {
        // A termination request (the desktop session, an interrupt) closes the main window like its close box.
        for (HWND window : AllWindows())
            if (window->sdl && !window->parent) {
                Post(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            }
        break;
    }
    default:
        break;
    }
}

// Ends the drags whose size reports have paused; returns the milliseconds until the next such end, or -1.
int64_t EndQuietSizeMoves()
{
    int64_t next = -1;
    const uint64_t now = NowMs();
    for (HWND window : AllWindows()) {
        if (!window->inSizeMove)
            continue;
        if (now >= window->sizeMoveQuietUntil) {
            window->inSizeMove = false;
            window->expectedWidth = window->expectedHeight = -1;
            Post(window, WM_EXITSIZEMOVE, 0, 0);
        } else {
            const int64_t wait = static_cast<int64_t>(window->sizeMoveQuietUntil - now);
            next = next < 0 ? wait : std::min(next, wait);
        }
    }
    return next;
}

} // namespace

namespace win32sdl {

void PushModalEventHook(EventHook hook, void *context) { g_modalHooks.push_back(ModalHook{hook, context}); }

void PopModalEventHook(void *context)
{
    g_modalHooks.erase(std::remove_if(g_modalHooks.begin(), g_modalHooks.end(),
                                      [context](const ModalHook &h) { return h.context == context; }),
                       g_modalHooks.end());
}

void BeginDeferredSizeMove(HWND window)
{
    if (!window->sizeChangedWhileDisabled)
        return;
    window->sizeChangedWhileDisabled = false;
    int w = 0, h = 0;
    if (window->sdl)
        SDL_GetWindowSize(window->sdl, &w, &h);
    if (!window->inSizeMove) {
        window->inSizeMove = true;
        Post(window, WM_ENTERSIZEMOVE, 0, 0);
    }
    window->sizeMoveQuietUntil = NowMs();
    Post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
}

bool DispatchModalMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

void PumpEvents()
{
    if (!VideoUp())
        return;
    SDL_Event event;
    // A request to end from outside (a signal, the console's close) ends the program as SDL's own quit does.
    if (TakeEndRequest()) {
        event = {};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
    while (SDL_PollEvent(&event)) {
        bool consumed = false;
        // A hook may open another box and so add hooks while it runs: walk a copy.
        const std::vector<ModalHook> hooks = g_modalHooks;
        for (auto it = hooks.rbegin(); it != hooks.rend() && !consumed; ++it)
            consumed = it->hook(event, it->context);
        if (!consumed)
            Translate(event);
    }
    EndQuietSizeMoves();
}

void WaitForEvents(int64_t timeoutMs)
{
    const int64_t sizeMoveWait = VideoUp() ? EndQuietSizeMoves() : -1;
    if (sizeMoveWait >= 0 && (timeoutMs < 0 || sizeMoveWait < timeoutMs))
        timeoutMs = sizeMoveWait;
    if (VideoUp()) {
        WaitForSdlEvent(timeoutMs);
        return;
    }
    // Without a display nothing but a timer can wake the thread; wait in slices so a late timer is still seen.
    const int64_t slice = timeoutMs < 0 ? 100 : timeoutMs;
    std::this_thread::sleep_for(std::chrono::milliseconds(slice));
}

} // namespace win32sdl

BOOL PeekMessageA(MSG *msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    PumpEvents();
    return Queue().Next(msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, NowMs()) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG *msg, HWND window, UINT filterMin, UINT filterMax)
{
    for (;;) {
        PumpEvents();
        if (Queue().Next(msg, window, filterMin, filterMax, true, NowMs()))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        WaitForEvents(Queue().MsUntilNextTimer(NowMs()));
    }
}

DWORD MsgWaitForMultipleObjects(DWORD, const HANDLE *, BOOL, DWORD milliseconds, DWORD)
{
    const uint64_t end = NowMs() + (milliseconds == INFINITE ? 0 : milliseconds);
    MSG msg;
    for (;;) {
        PumpEvents();
        if (Queue().Next(&msg, nullptr, 0, 0, false, NowMs()))
            return WAIT_OBJECT_0;
        const uint64_t now = NowMs();
        if (milliseconds != INFINITE && now >= end)
            return WAIT_TIMEOUT;
        int64_t wait = Queue().MsUntilNextTimer(now);
        if (milliseconds != INFINITE) {
            const int64_t left = static_cast<int64_t>(end - now);
            wait = wait < 0 ? left : std::min(wait, left);
        }
        WaitForEvents(wait);
    }
}

BOOL TranslateMessage(const MSG *msg)
{
    // The program reads keys by polling, so no character messages are made.
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG *msg)
{
    if (!msg || !IsLiveWindow(msg->hwnd))
        return 0;
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLiveWindow(window))
        return 0;
    return window->proc(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !IsLiveWindow(window))
        return FALSE;
    Post(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) { Queue().PostQuit(exitCode); }

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageA(window, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(window, SW_SHOWMINIMIZED);
            break;
        case SC_MAXIMIZE:
            ShowWindow(window, SW_SHOWMAXIMIZED);
            break;
        case SC_RESTORE:
            ShowWindow(window, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT:
        Queue().Validate(window);
        return 0;
    case WM_SETCURSOR:
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return TRUE;
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return 0;
    }
}

uintptr_t SetTimer(HWND window, uintptr_t id, UINT elapse, void *)
{
    if (window && !IsLiveWindow(window))
        return 0;
    Queue().SetTimer(window, id, std::max<UINT>(elapse, 10), NowMs());
    return id;
}

BOOL KillTimer(HWND window, uintptr_t id) { return Queue().KillTimer(window, id) ? TRUE : FALSE; }

HACCEL CreateAcceleratorTableA(const ACCEL *entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    // Tables live as long as the program; the program makes one.
    return Loaded(new std::vector<ACCEL>(entries, entries + count));
}

void RegisterAcceleratorResource(WORD id, const ACCEL *entries, int count)
{
    g_acceleratorResources[id].assign(entries, entries + count);
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    const auto it = g_acceleratorResources.find(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    return it == g_acceleratorResources.end() ? nullptr : Loaded(&it->second);
}

int TranslateAcceleratorA(HWND window, HACCEL table, MSG *msg)
{
    if (!table || !msg || !IsLiveWindow(window))
        return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return 0;
    if (msg->lParam & (LPARAM(1) << 30))
        return 0; // held keys do not repeat a command
    const bool alt = (msg->lParam & (LPARAM(1) << 29)) != 0;
    const SDL_Keymod mods = VideoUp() ? SDL_GetModState() : KMOD_NONE;
    const bool ctrl = (mods & KMOD_CTRL) != 0, shift = (mods & KMOD_SHIFT) != 0;
    const ACCEL *entry = FindAccelerator(*reinterpret_cast<const std::vector<ACCEL> *>(table), msg->wParam, alt, ctrl,
                                         shift);
    if (!entry)
        return 0;
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry->cmd, 1), 0);
    return 1;
}

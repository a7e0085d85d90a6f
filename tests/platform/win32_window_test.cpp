// Windows over SDL (offscreen in tests): rectangles, the messages creation and placement send, timers and
// accelerators through the real message calls.
#include "platform/win32/sdl/sdl_window.h"
#include "platform/win32/sdl/window_keys.h"
#include "platform/win32/win32_dialog.h"
#include "platform/win32/win32_ui.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// One message as the window procedure got it. For WM_CREATE and WM_GETMINMAXINFO, lParam is a
// pointer that holds only while the message is handled, so later checks may read lParam only where
// it packs plain numbers.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Filled by RecordingProc for whichever window is alive. Tests clear it right before the step they
// look at, so that indexes and back() speak of that step alone.
std::vector<Seen> g_seen;

// Records a message before passing it on, so one that default handling sends in turn stands after
// its cause: WM_CLOSE comes before the WM_DESTROY it leads to.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_seen.push_back(Seen{message, wParam, lParam});
    // The answer goes back through the caller's structure. The limit of 100 by 100 lies below
    // every size the tests ask for, so it cuts none of them.
    if (message == WM_GETMINMAXINFO)
        reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = POINT{100, 100};
    return DefWindowProcA(window, message, wParam, lParam);
}

// The loop's clock, moved by the tests: a drag's pause is measured in its milliseconds, not the machine's.
uint64_t g_now = 1000000;
// Handed to Win32UseClock in SetUp. Time stands still until a test adds to g_now, and since
// nothing sets g_now back, it runs only forward from one test to the next.
uint64_t TestNow() { return g_now; }

// Used both to work out the frame and to create the window. With two different styles the client
// area would not come out as asked.
const DWORD FrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE;

class Win32Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA windowClass = {0, RecordingProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Test Window"};
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        // Must come before the window is created: the creation test counts its messages from index
        // 0.
        g_seen.clear();
        Win32UseClock(TestNow);
    }
    void TearDown() override
    {
        // Null gives the machine's clock back, so code that runs after this test does not wait on
        // a clock that nobody moves.
        Win32UseClock(nullptr);
        // A test may have closed its window itself or never made one, hence both checks.
        if (window && IsWindow(window))
            DestroyWindow(window);
        MSG msg;
        // Removes what is left in the queue without dispatching it, so no message meant for this
        // window turns up in the next test.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Takes the client size and lets AdjustWindowRect add the frame. That moves left and top below
    // zero, so the outer size is the difference of the edges and not right and bottom alone. The
    // window gets no menu even when menuAllowance is TRUE; the room for one then goes to the
    // client area.
    HWND Create(int clientWidth, int clientHeight, BOOL menuAllowance)
    {
        RECT rect = {0, 0, clientWidth, clientHeight};
        AdjustWindowRect(&rect, FrameStyle, menuAllowance);
        window = CreateWindowExA(0, "Test Window", "test", FrameStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                 rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
        return window;
    }
    // Null until Create; TearDown destroys whatever it still names.
    HWND window = nullptr;
};

TEST_F(Win32Window, ClientAreaIsWhatAdjustWindowRectAskedFor)
{
    ASSERT_NE(Create(800, 580, FALSE), nullptr);
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 580);
}

TEST_F(Win32Window, MenuAllowanceWithoutMenuMakesTheClientTaller)
{
    RECT withMenu = {0, 0, 800, 580}, without = {0, 0, 800, 580};
    AdjustWindowRect(&withMenu, FrameStyle, TRUE);
    AdjustWindowRect(&without, FrameStyle, FALSE);
    // Both rectangles began as the same 800 by 580 and differ only in the menu flag, so the
    // difference in height is the menu bar alone, whatever its size is here.
    const LONG menuBar = (withMenu.bottom - withMenu.top) - (without.bottom - without.top);
    EXPECT_GT(menuBar, 0);
    ASSERT_NE(Create(800, 580, TRUE), nullptr);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 580 + menuBar);
}

// Pins the order of the first three messages. They are sent straight to the procedure, as no
// message loop has run when they are checked, and WM_SIZE carries the client size, not the outer
// one.
TEST_F(Win32Window, CreationSendsCreateMinMaxAndSize)
{
    ASSERT_NE(Create(640, 480, FALSE), nullptr);
    ASSERT_GE(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(g_seen[1].message, static_cast<UINT>(WM_GETMINMAXINFO));
    EXPECT_EQ(g_seen[2].message, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(g_seen[2].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(LOWORD(g_seen[2].lParam), 640);
    EXPECT_EQ(HIWORD(g_seen[2].lParam), 480);
}

TEST_F(Win32Window, WindowRectangleRoundTripsThroughSetWindowPos)
{
    ASSERT_NE(Create(640, 480, FALSE), nullptr);
    RECT bounds;
    ASSERT_TRUE(GetWindowRect(window, &bounds));
    // Drops the messages of creation, whose WM_SIZE would otherwise satisfy the last check.
    g_seen.clear();
    SetWindowPos(window, HWND_NOTOPMOST, bounds.left, bounds.top, bounds.right - bounds.left + 20,
                 bounds.bottom - bounds.top + 10, SWP_SHOWWINDOW);
    RECT client;
    GetClientRect(window, &client);
    // The frame stays as it was, so the whole growth goes to the client: 640 + 20 and 480 + 10.
    EXPECT_EQ(client.right, 660);
    EXPECT_EQ(client.bottom, 490);
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.back().message, static_cast<UINT>(WM_SIZE));
}

TEST_F(Win32Window, StyleIsReadAndWritten)
{
    ASSERT_NE(Create(640, 480, FALSE), nullptr);
    // GetWindowLongA answers a signed LONG, and WS_POPUP below is the top bit, so the value is
    // compared as a DWORD.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FrameStyle);
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_SYSMENU | WS_VISIBLE));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), WS_POPUP | WS_SYSMENU | WS_VISIBLE);
}

TEST_F(Win32Window, CloseCommandDestroysTheWindowThroughDefaultHandling)
{
    ASSERT_NE(Create(640, 480, FALSE), nullptr);
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    MSG msg;
    // Default handling turns SC_CLOSE into WM_CLOSE, and that into DestroyWindow. IsWindow is
    // asked first, so the loop ends with the dispatch that destroys the window and WM_DESTROY
    // stays the last message recorded.
    while (IsWindow(window) && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen[g_seen.size() - 2].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(g_seen.back().message, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(IsWindow(window));
    // The handle is dead by now; TearDown has nothing left to destroy.
    window = nullptr;
}

TEST_F(Win32Window, GetMessageWaitsForTheTimerAndTakesPostedMessagesFirst)
{
    ASSERT_NE(Create(320, 240, FALSE), nullptr);
    MSG msg;
    // The first paint is due at once; take it so only the timer is left.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    // The machine's clock: GetMessage waits for the timer in real time. Read before the timer is set, so that
    // however late this thread runs again, the timer's whole period lies between here and its message.
    Win32UseClock(nullptr);
    const auto start = std::chrono::steady_clock::now();
    SetTimer(window, 1, 30, nullptr);
    // Posted after the timer is set, yet due to come out first, since a posted message does not
    // wait for a period to pass.
    PostMessageA(window, WM_USER, 5, 0);
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    const auto waited = std::chrono::steady_clock::now() - start;
    // 5 ms less than the timer's period, so a timer that fires a little early still passes, while
    // one that does not wait fails.
    EXPECT_GE(waited, std::chrono::milliseconds(25));
    KillTimer(window, 1);
}

TEST_F(Win32Window, AcceleratorTurnsAltEnterIntoItsCommand)
{
    ASSERT_NE(Create(320, 240, FALSE), nullptr);
    // Command 40003 for Enter as a virtual key with Alt held. In the cases below, bit 29 of lParam
    // says that Alt is down and bit 30 that the key was down already.
    const ACCEL table[] = {{FVIRTKEY | FALT, VK_RETURN, 40003}};
    RegisterAcceleratorResource(113, table, 1);
    HACCEL accelerators = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(113));
    ASSERT_NE(accelerators, nullptr);
    struct Case {
        UINT message;
        WPARAM key;
        LPARAM lParam;
        bool taken;
    };
    const Case cases[] = {
        {WM_SYSKEYDOWN, VK_RETURN, LPARAM(1) << 29, true},                        // Alt+Enter
        {WM_KEYDOWN, VK_RETURN, 0, false},                                        // Enter alone
        {WM_SYSKEYDOWN, VK_RETURN, (LPARAM(1) << 29) | (LPARAM(1) << 30), false}, // held down: no repeat
        {WM_SYSKEYDOWN, VK_SPACE, LPARAM(1) << 29, false},                        // Alt+Space
    };
    for (const Case &c : cases) {
        g_seen.clear();
        MSG msg{};
        msg.hwnd = window;
        msg.message = c.message;
        msg.wParam = c.key;
        msg.lParam = c.lParam;
        // The message is built by hand and never queued. A match sends WM_COMMAND to the procedure
        // before the call returns, so it can be looked for at once without a dispatch.
        EXPECT_EQ(TranslateAcceleratorA(window, accelerators, &msg) != 0, c.taken);
        const bool commanded = !g_seen.empty() && g_seen.back().message == WM_COMMAND &&
                               LOWORD(g_seen.back().wParam) == 40003;
        EXPECT_EQ(commanded, c.taken);
    }
}

// SDL's key event for the window, as the keyboard would make it.
void PushKey(HWND window, Uint32 type, SDL_Scancode scancode, Uint16 mod)
{
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(Win32GetSdlWindow(window));
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg); // validates the paint request, which would otherwise come back at once
}

// The Enter of Alt+Enter and the F12 of the picture are the window's from the moment SDL reports them, before
// the program's loop has translated their messages, until they go up; the same keys alone or with other
// modifiers stay the game's.
TEST_F(Win32Window, AcceleratorKeysAreTheWindowsUntilTheyGoUp)
{
    ASSERT_NE(Create(320, 240, FALSE), nullptr);
    const ACCEL table[] = {{FVIRTKEY | FALT, VK_RETURN, 40003}, {FVIRTKEY, VK_F12, 40004}};
    RegisterAcceleratorResource(114, table, 2);
    ASSERT_NE(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(114)), nullptr);
    struct Case {
        SDL_Scancode key;
        Uint16 mod;
        bool taken;
    };
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, KMOD_NONE, false},
        {SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LCTRL, false},
        {SDL_SCANCODE_F12, KMOD_NONE, true},
        {SDL_SCANCODE_F11, KMOD_NONE, false},
        {SDL_SCANCODE_SPACE, KMOD_LALT, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetScancodeName(c.key) << " with " << c.mod);
        PushKey(window, SDL_KEYDOWN, c.key, c.mod);
        EXPECT_EQ(win32sdl::KeyTakenByWindow(c.key), c.taken);
        // Alt let go first, as a player does, still leaves Enter the window's until Enter itself goes up.
        PushKey(window, SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE);
        EXPECT_EQ(win32sdl::KeyTakenByWindow(c.key), c.taken);
        PushKey(window, SDL_KEYUP, c.key, KMOD_NONE);
        EXPECT_FALSE(win32sdl::KeyTakenByWindow(c.key));
    }
}

// Takes the queue's messages for a while of the loop's clock, 10 ms at a time, as the frame's loop would, and
// lists the size-move ones.
std::vector<UINT> SizeMessagesWithin(int milliseconds)
{
    std::vector<UINT> seen;
    // Both ends count: 20 gives rounds at 0, 10 and 20, and moves the clock by 30 ms.
    for (int elapsed = 0; elapsed <= milliseconds; elapsed += 10) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Lists only what comes through the queue. A WM_SIZE sent straight to the procedure,
            // as at creation, is found in g_seen and not here.
            if (msg.message == WM_ENTERSIZEMOVE || msg.message == WM_EXITSIZEMOVE || msg.message == WM_SIZE)
                seen.push_back(msg.message);
            DispatchMessageA(&msg); // validates the paint request, which would otherwise come back at once
        }
        // Moved only once the queue is empty, so everything due at one moment is taken before the
        // next begins.
        g_now += 10;
    }
    return seen;
}

TEST_F(Win32Window, UserResizeComesAsOneSizeMoveLoop)
{
    ASSERT_NE(Create(400, 300, FALSE), nullptr);
    SDL_Window *sdl = Win32GetSdlWindow(window);
    ASSERT_NE(sdl, nullptr);
    // Lets the messages left from creation pass, so that they are not taken for part of the drag.
    SizeMessagesWithin(50);
    // A drag reports several sizes in a row; the program sees one enter, the sizes, and one exit at the end.
    for (int step = 1; step <= 4; ++step) {
        // Resizes through SDL, behind the back of the Win32 calls, which is how a user's drag
        // looks to them. The four steps end at 440 by 320.
        SDL_SetWindowSize(sdl, 400 + 10 * step, 300 + 5 * step);
        SizeMessagesWithin(20);
    }
    // No more sizes come, so the pause ends the drag within this time. The enter message came
    // during the steps, so the rest must hold one exit and no enter.
    const std::vector<UINT> rest = SizeMessagesWithin(600);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), static_cast<UINT>(WM_EXITSIZEMOVE));
    EXPECT_EQ(std::count(rest.begin(), rest.end(), static_cast<UINT>(WM_EXITSIZEMOVE)), 1);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), static_cast<UINT>(WM_ENTERSIZEMOVE)), 0);
}

TEST_F(Win32Window, DragStartsWithEnterAndProgramResizeIsNoDrag)
{
    ASSERT_NE(Create(400, 300, FALSE), nullptr);
    SizeMessagesWithin(50);
    RECT bounds;
    GetWindowRect(window, &bounds);
    // The program's own resize, through the Win32 call; it must not be reported as a size-move.
    SetWindowPos(window, HWND_NOTOPMOST, bounds.left, bounds.top, bounds.right - bounds.left + 30,
                 bounds.bottom - bounds.top + 30, SWP_SHOWWINDOW);
    std::vector<UINT> seen = SizeMessagesWithin(400);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<UINT>(WM_ENTERSIZEMOVE)), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<UINT>(WM_EXITSIZEMOVE)), 0);

    SDL_SetWindowSize(Win32GetSdlWindow(window), 500, 350);
    seen = SizeMessagesWithin(400);
    // Guards front() and seen[1], which need enter, size and exit to be there.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), static_cast<UINT>(WM_ENTERSIZEMOVE));
    EXPECT_EQ(seen[1], static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(seen.back(), static_cast<UINT>(WM_EXITSIZEMOVE));
}

// A window behind a modal box cannot be sized; a window manager that sizes it all the same is heard once the
// box has gone, as one size-move, so the program resets its device then and not behind the box.
TEST_F(Win32Window, SizeChangedWhileDisabledComesAsOneSizeMoveWhenEnabled)
{
    ASSERT_NE(Create(400, 300, FALSE), nullptr);
    SizeMessagesWithin(50);
    // EnableWindow answers whether the window was disabled before: FALSE here, TRUE when it is
    // enabled again below.
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_FALSE(IsWindowEnabled(window));
    SDL_SetWindowSize(Win32GetSdlWindow(window), 460, 330);
    EXPECT_TRUE(SizeMessagesWithin(400).empty());
    EXPECT_TRUE(EnableWindow(window, TRUE));
    const std::vector<UINT> seen = SizeMessagesWithin(400);
    const std::vector<UINT> expected = {WM_ENTERSIZEMOVE, WM_SIZE, WM_EXITSIZEMOVE};
    EXPECT_EQ(seen, expected);
    RECT client;
    GetClientRect(window, &client);
    // The size taken while disabled is the client's size too, not just a late message.
    EXPECT_EQ(client.right, 460);
    // Enabled again without a size change in between: nothing to tell.
    EnableWindow(window, FALSE);
    EnableWindow(window, TRUE);
    EXPECT_TRUE(SizeMessagesWithin(200).empty());
}

TEST_F(Win32Window, DisabledWindowTakesNoKeys)
{
    ASSERT_NE(Create(400, 300, FALSE), nullptr);
    SizeMessagesWithin(50);
    // Pushes one key press for this window, runs the queue dry and counts the WM_KEYDOWN messages
    // that reached the procedure. Clearing g_seen after the push loses nothing, as the event only
    // waits in SDL's queue until the loop runs.
    const auto keysSeen = [this] {
        SDL_Event key = {};
        key.type = SDL_KEYDOWN;
        key.key.windowID = SDL_GetWindowID(Win32GetSdlWindow(window));
        key.key.keysym.sym = SDLK_a;
        SDL_PushEvent(&key);
        g_seen.clear();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        return std::count_if(g_seen.begin(), g_seen.end(), [](const Seen &s) { return s.message == WM_KEYDOWN; });
    };
    EnableWindow(window, FALSE);
    EXPECT_EQ(keysSeen(), 0);
    EnableWindow(window, TRUE);
    // One and not two: the key pressed while the window was disabled was thrown away, not kept for
    // later.
    EXPECT_EQ(keysSeen(), 1);
}

// The left button, the wheel and touch fingers reach the window as its messages, with client positions for the
// button and screen positions for the fingers; SDL's mouse copies of touches are left out, as the fingers come
// on their own, and a disabled window hears none of them.
TEST_F(Win32Window, MouseWheelAndFingersComeAsPointerMessages)
{
    ASSERT_NE(Create(400, 300, FALSE), nullptr);
    SizeMessagesWithin(50);
    const Uint32 id = SDL_GetWindowID(Win32GetSdlWindow(window));
    // Pushes the events in order, dispatches all that follows from them and returns only the
    // button, wheel and pointer messages, so paints and the like do not upset the count.
    const auto seen = [](std::vector<SDL_Event> events) {
        for (SDL_Event &event : events)
            SDL_PushEvent(&event);
        g_seen.clear();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        std::vector<Seen> pointer;
        for (const Seen &s : g_seen)
            if (s.message == WM_LBUTTONDOWN || s.message == WM_LBUTTONUP || s.message == WM_MOUSEWHEEL ||
                s.message == WM_POINTERDOWN || s.message == WM_POINTERUP)
                pointer.push_back(s);
        return pointer;
    };
    SDL_Event down = {}, up = {}, touchCopy = {}, wheel = {}, finger = {}, lift = {};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, id, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 120, 45};
    up = down;
    // SDL_Event is a union whose members all begin with the type, so both names write the same
    // field.
    up.type = up.button.type = SDL_MOUSEBUTTONUP;
    touchCopy = down;
    // This id is how SDL marks a mouse event that it made from a touch.
    touchCopy.button.which = SDL_TOUCH_MOUSEID;
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = id;
    wheel.wheel.y = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = id;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as a share of the window: 0.25 of 400 is 100 and 0.5 of 300 is
    // 150, the client point checked below.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    lift = finger;
    lift.type = SDL_FINGERUP;

    const std::vector<Seen> messages = seen({down, up, touchCopy, wheel, finger, lift});
    // Six events, five messages: the touch copy is the one left out.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), 120);
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), 45);
    EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(messages[2].message, static_cast<UINT>(WM_MOUSEWHEEL));
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(messages[2].wParam), -2 * WHEEL_DELTA);
    EXPECT_EQ(messages[3].message, static_cast<UINT>(WM_POINTERDOWN));
    EXPECT_EQ(GET_POINTERID_WPARAM(messages[3].wParam), 7);
    // The finger's message carries a screen position, so it is brought back to the client area
    // before the comparison.
    POINT at = {GET_X_LPARAM(messages[3].lParam), GET_Y_LPARAM(messages[3].lParam)};
    ScreenToClient(window, &at);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 150);
    EXPECT_EQ(messages[4].message, static_cast<UINT>(WM_POINTERUP));
    EXPECT_EQ(GET_POINTERID_WPARAM(messages[4].wParam), 7);

    EnableWindow(window, FALSE);
    EXPECT_TRUE(seen({down, up, wheel, finger, lift}).empty());
    EnableWindow(window, TRUE);
}

// A message box disables its owner and dispatches the owner's messages; one opened behind a dialog leaves the
// owner disabled for the dialog, which gives it back only when it ends.
TEST_F(Win32Window, ModalBoxesDisableTheirOwnerAndStack)
{
    ASSERT_NE(Create(400, 300, FALSE), nullptr);
    SizeMessagesWithin(50);
    // Answers in the user's place while MessageBoxA is still running, and notes what the owner was
    // like at that moment. Both fields start with values that fail the checks, so a box that never
    // asks is noticed.
    struct Boxes : IMessageBoxDriver {
        int Answer(HWND owner, LPCSTR, LPCSTR, UINT) override
        {
            ownerEnabled = IsWindowEnabled(owner) != FALSE;
            timersBefore = static_cast<int>(
                std::count_if(g_seen.begin(), g_seen.end(), [](const Seen &s) { return s.message == WM_TIMER; }));
            return IDOK;
        }
        bool ownerEnabled = true;
        int timersBefore = 0;
    } boxes;
    SetMessageBoxDriver(&boxes);
    SetTimer(window, 1, 10, nullptr);
    // Three periods of the 10 ms timer pass at once, yet one WM_TIMER is expected, as missed
    // periods do not pile up.
    g_now += 30;
    // After this, only a dispatch inside MessageBoxA can put the timer's message in the list.
    g_seen.clear();
    EXPECT_EQ(MessageBoxA(window, "text", "caption", MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_FALSE(boxes.ownerEnabled);
    EXPECT_EQ(boxes.timersBefore, 1) << "the owner's timer was not dispatched by the box";
    EXPECT_TRUE(IsWindowEnabled(window));

    // Static, so the template and its controls stay valid however long the registration refers to
    // them.
    static const DialogControlTemplate controls[] = {{DLGC_PUSHBUTTON, IDOK, "OK", 10, 10, 50, 14, 0}};
    static const DialogTemplate templ = {"Box", 0, 100, 40, 8, "MS Shell Dlg", controls, 1};
    RegisterDialogResource(900, &templ);
    // Acts while the dialog is open: it opens a box on the dialog's owner, notes whether that box
    // wrongly enabled the owner on closing, then clicks OK. Without the click nothing here would
    // end the dialog. The flag starts true, so a driver that never runs fails the check.
    struct User : IDialogDriver {
        void Drive(HWND dialog) override
        {
            MessageBoxA(owner, "inner", "caption", MB_OK);
            enabledAfterInnerBox = IsWindowEnabled(owner) != FALSE;
            DialogUserClick(dialog, IDOK);
        }
        HWND owner = nullptr;
        bool enabledAfterInnerBox = true;
    } user;
    user.owner = window;
    SetDialogDriver(&user);
    EXPECT_EQ(DialogBoxParamA(
                  nullptr, MAKEINTRESOURCEA(900), window,
                  [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
                      if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
                          return EndDialog(dialog, IDOK);
                      return FALSE;
                  },
                  0),
              IDOK);
    // Both drivers are locals of this test, so they are taken out before they go out of scope.
    SetDialogDriver(nullptr);
    SetMessageBoxDriver(nullptr);
    KillTimer(window, 1);
    EXPECT_FALSE(user.enabledAfterInnerBox);
    EXPECT_TRUE(IsWindowEnabled(window));
}

TEST(Win32Icon, TheProgramIconIsResource101)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101));
    ASSERT_NE(icon, nullptr);
    // An icon handle here is an SDL_Surface under another type, which is why its size can be read
    // and why it is freed as a surface.
    const SDL_Surface *surface = reinterpret_cast<const SDL_Surface *>(icon);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 32);
    EXPECT_EQ(surface->h, 32);
    SDL_FreeSurface(reinterpret_cast<SDL_Surface *>(icon)); // a window class would keep it for the program's life
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102)), nullptr);
}

// LoadLibraryA knows one name, and GetProcAddress one of the two functions asked for. Everything
// else, a null name included, answers null, so callers must check both results.
TEST(Win32Library, OnlyTheMailLibraryIsKnown)
{
    HMODULE mail = LoadLibraryA("mapi32.dll");
    ASSERT_NE(mail, nullptr);
    EXPECT_NE(GetProcAddress(mail, "MAPISendMail"), nullptr);
    EXPECT_EQ(GetProcAddress(mail, "MAPILogon"), nullptr);
    EXPECT_TRUE(FreeLibrary(mail));
    EXPECT_EQ(LoadLibraryA("user32.dll"), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

} // namespace

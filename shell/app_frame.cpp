// The application frame: opening, the device's life, the message loop, window and full-screen switching,
// the suspend counter, the frame's window messages and its error boxes.
#include "shell/app_frame.h"

#include "shell/frame_picture.h"
#include "shell/frame_timer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

// Runs a Direct3D 8 window from opening to closing and draws a frame when one is owed. Open or
// OpenOn lists the devices, makes the window and starts the device; MessageLoop then alternates
// between handling messages and, once the display's next refresh is due, DrawAndPresent. Window
// messages reach the frame through this pointer and set the flags that PaceFrame reads, so control
// passes between the two through shared state. A change of mode, size or device clears `ready`,
// rebuilds or resets the device, and sets it again if nothing holds the frame suspended. Fatal
// errors end in WM_CLOSE, which releases the device and posts the quit message.
CAppFrame *g_frame = nullptr;

namespace {

// Nesting depth of the suspensions, raised and lowered by Suspend. Two holds give 2; releasing one
// leaves 1 and the frame stays unready, and the second release brings it to 0 and drawing resumes.
unsigned g_suspendCount = 0;

// The end of a switch, a fall-back or a resize makes the frame ready again only if no modal box or size-move
// holds it suspended meanwhile: a tick run behind the device dialog would open the dialog a second time.
bool ReadyUnlessSuspended() { return g_suspendCount == 0; }

struct ErrorText {
    HRESULT code;
    const char *text;
};

// Searched from the top by ErrorTextOf. A code without an entry, such as the E_FAIL of a window
// that could not be created, gets kGenericErrorText. The line breaks are placed by hand, since
// ShowError wraps only the appended reason and not these texts.
const ErrorText kErrorTexts[] = {
    {FRAME_E_NO_DIRECT3D, "Could not initialize Direct3D. You may\nwant to check that the latest version of\n"
                          "DirectX is correctly installed on your\nsystem.  Also make sure that this program\n"
                          "was compiled with header files that match\nthe installed DirectX DLLs."},
    {FRAME_E_NO_COMPATIBLE_DEVICE, "Could not find any compatible Direct3D\ndevices."},
    {FRAME_E_NO_WINDOWED_DEVICE,
     "This sample cannot run in a desktop\nwindow with the current display settings.\n"
     "Please change your desktop settings to a\n16- or 32-bit display mode and re-run this\n"
     "sample."},
    {FRAME_E_NO_HAL, "No hardware-accelerated Direct3D devices\nwere found."},
    {FRAME_E_HAL_LACKS_CAPS, "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
                             "accelerator."},
    {FRAME_E_HAL_NO_WINDOW, "Your Direct3D hardware accelerator cannot\nrender into a window.\n"
                            "Press F2 while the app is running to see a\nlist of available devices and modes."},
    {FRAME_E_HAL_NO_DESKTOP_FORMAT, "Your Direct3D hardware accelerator cannot\nrender into a window with the current\n"
                                    "desktop display settings.\nPress F2 while the app is running to see a\n"
                                    "list of available devices and modes."},
    {FRAME_E_HAL_NO_DESKTOP_CAPS,
     "This sample requires functionality that is\nnot available on your Direct3D hardware\n"
     "accelerator with the current desktop display\nsettings.\n"
     "Press F2 while the app is running to see a\nlist of available devices and modes."},
    {FRAME_E_OBJECTS_LEFT, "A D3D object has a non-zero reference\ncount (meaning things were not properly\n"
                           "cleaned up)."},
    {FRAME_E_MEDIA, "Could not load required media."},
    {FRAME_E_RESET_FAILED, "Could not reset the Direct3D device."},
    {FRAME_E_NULL_REFERENCE,
     "Warning: Nothing will be rendered.\nThe reference rendering device was selected, but your\n"
     "computer only has a reduced-functionality reference device\ninstalled.  Install the "
     "DirectX SDK to get the full\nreference device.\n"},
    {E_OUTOFMEMORY, "Not enough memory."},
    {D3DERR_OUTOFVIDEOMEMORY, "Not enough video memory."},
};

const char kGenericErrorText[] = "Generic application error. Enable\ndebug output for detailed information.";

const char *ErrorTextOf(HRESULT code)
{
    for (const ErrorText &entry : kErrorTexts)
        if (entry.code == code)
            return entry.text;
    return kGenericErrorText;
}

// The text broken into lines of at most `width` characters at its spaces, as the box's own texts are.
std::string WrappedText(const std::string &text, size_t width)
{
    // With width 10, "no usable driver" gives "no usable" (2 + 1 + 6 = 9 fits), then a break
    // before "driver" (9 + 1 + 6 = 16 does not). A word longer than the width stands uncut on a
    // line of its own. Reading with >> also folds line breaks and repeated spaces of the input
    // into single separators, and empty text stays empty.
    std::string wrapped;
    size_t lineStart = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // The size test comes first so that the first word of a line gets neither a space nor a
        // break before it; the 1 counts the joining space.
        if (wrapped.size() > lineStart && wrapped.size() - lineStart + 1 + word.size() > width) {
            wrapped += '\n';
            lineStart = wrapped.size();
        } else if (wrapped.size() > lineStart) {
            wrapped += ' ';
        }
        wrapped += word;
    }
    return wrapped;
}

double SteadySeconds()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed. Its starting point is
    // arbitrary, so only differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

LRESULT FrameWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages can arrive while no frame exists, and those get the system's default handling.
    // CreateWindowEx sends some before it returns, so HandleMessage must cope with `window` still
    // being null.
    return g_frame ? g_frame->HandleMessage(hWnd, message, wParam, lParam)
                   : DefWindowProc(hWnd, message, wParam, lParam);
}

CAppFrame::CAppFrame()
{
    // The array has no initializer in the class, so the counts and current indexes in it are
    // zeroed here before the enumeration fills them.
    for (AdapterInfo &adapter : adapters)
        adapter = AdapterInfo{};
    // The counter is the frame's: a frame starts unsuspended whatever an earlier one was left with.
    g_suspendCount = 0;
    g_frame = this;
    RegisterFrameResources();
}

CAppFrame::~CAppFrame()
{
    // A frame made later may have taken over the pointer; destroying the older one must not cut
    // the newer one off from its messages.
    if (g_frame == this)
        g_frame = nullptr;
}

HRESULT CAppFrame::CheckDevice(D3DCAPS8 *, DWORD, D3DFORMAT) { return S_OK; }

HRESULT CAppFrame::Open(HINSTANCE instance)
{
    // Lets ShowError add the backends' failure reason to a fatal box. A caller that goes to OpenOn
    // directly leaves it false and gets the plain text.
    madeByFactory = true;
    return OpenOn(backend ? Direct3DCreate8With(*backend) : Direct3DCreate8(D3D_SDK_VERSION), instance);
}

HRESULT CAppFrame::OpenOn(IDirect3D8 *direct3d, HINSTANCE instance)
{
    // The object belongs to the frame even if opening fails: each failure path below releases it
    // and clears the pointer, so the CloseDevice that a fatal box sets off finds nothing left to
    // release.
    d3d = direct3d;
    if (!d3d)
        return ShowError(FRAME_E_NO_DIRECT3D, ERRKIND_FATAL);

    HRESULT code = EnumerateDevices();
    if (FAILED(code)) {
        SAFE_RELEASE(d3d);
        return ShowError(code, ERRKIND_FATAL);
    }

    // A window set before opening is used as it is; only without one is the class registered and a
    // window created. `width` and `height` mean the client area, which AdjustWindowRect enlarges
    // by the borders and caption.
    if (!window) {
        WNDCLASSA windowClass = {0,
                                 FrameWindowProc,
                                 0,
                                 0,
                                 instance,
                                 LoadIcon(instance, MAKEINTRESOURCE(IDI_MAIN_ICON)),
                                 LoadCursor(nullptr, IDC_ARROW),
                                 GetStockBrush(WHITE_BRUSH),
                                 nullptr,
                                 "D3D Window"};
        RegisterClass(&windowClass);
        windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE;
        // Room for a menu bar is kept although the program has none: the client ends up one bar taller.
        RECT rect = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
        AdjustWindowRect(&rect, windowStyle, TRUE);
        HMENU menu = LoadMenu(instance, MAKEINTRESOURCE(IDR_MENU));
        window = CreateWindowEx(0, "D3D Window", title, windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, menu, instance, nullptr);
        if (!window) {
            SAFE_RELEASE(d3d);
            return ShowError(E_FAIL, ERRKIND_FATAL);
        }
    }
    if (!focusWindow)
        focusWindow = window;

    // Read back from the actual window, whichever way it came about. ApplyWindowMode later
    // restores this style, the bounds place the window again after full screen, and the client
    // rectangle gives the windowed back buffer its size. StartDevice needs all three, so they are
    // taken before it.
    windowStyle = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    GetWindowRect(window, &windowBounds);
    GetClientRect(window, &clientRect);

    TimerStart();

    code = StartUp();
    if (FAILED(code)) {
        SAFE_RELEASE(d3d);
        return ShowError(code, ERRKIND_FATAL);
    }
    code = StartDevice();
    if (FAILED(code)) {
        SAFE_RELEASE(d3d);
        return ShowError(code, ERRKIND_FATAL);
    }
    ready = ReadyUnlessSuspended();
    return S_OK;
}

void CAppFrame::FillBackBufferSize(const AdapterInfo &adapter, const ModeInfo &mode)
{
    // Decided by the frame's `windowed`, while presentParams.Windowed comes from the device entry;
    // the two must agree before this is called. `clientRect` is not updated in full screen, so a
    // return to the window gets the client size it had before.
    if (windowed) {
        presentParams.BackBufferWidth = static_cast<UINT>(clientRect.right - clientRect.left);
        presentParams.BackBufferHeight = static_cast<UINT>(clientRect.bottom - clientRect.top);
        presentParams.BackBufferFormat = adapter.desktopMode.Format;
    } else {
        presentParams.BackBufferWidth = mode.width;
        presentParams.BackBufferHeight = mode.height;
        presentParams.BackBufferFormat = mode.format;
    }
}

void CAppFrame::ReadBackBufferDesc()
{
    IDirect3DSurface8 *backBuffer = nullptr;
    if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) && backBuffer) {
        backBuffer->GetDesc(&backBufferDesc);
        // GetBackBuffer adds a reference. If it were kept, a later Reset would fail and
        // RestartDevice would find the device still referenced.
        backBuffer->Release();
    }
}

// Expects the current adapter, device and mode indexes to be chosen already and no device to be
// alive. Its failures come back as a code without a fatal box, which the caller shows; only the
// warning and the fall-back notice appear from here.
HRESULT CAppFrame::StartDevice()
{
    AdapterInfo &adapter = adapters[currentAdapter];
    DeviceInfo &dev = adapter.devices[adapter.currentDevice];
    const ModeInfo &mode = dev.modes[dev.currentMode];

    ApplyWindowMode();

    presentParams = D3DPRESENT_PARAMETERS{};
    presentParams.Windowed = dev.windowed;
    presentParams.BackBufferCount = 1;
    presentParams.MultiSampleType = dev.windowed ? dev.multisampleWindowed : dev.multisampleFullscreen;
    // A back buffer kept after Present lets a frame redraw only what changed; Direct3D keeps one only without
    // multisampling.
    presentParams.SwapEffect = presentParams.MultiSampleType == D3DMULTISAMPLE_NONE ? D3DSWAPEFFECT_COPY
                                                                                    : D3DSWAPEFFECT_DISCARD;
    presentParams.EnableAutoDepthStencil = useDepthBuffer;
    presentParams.AutoDepthStencilFormat = mode.depthFormat;
    presentParams.hDeviceWindow = window;
    FillBackBufferSize(adapter, mode);

    if (dev.caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE)
        ShowError(FRAME_E_NULL_REFERENCE, ERRKIND_WARNING);

    HRESULT code = d3d->CreateDevice(currentAdapter, dev.type, focusWindow, mode.behaviour, &presentParams, &device);
    if (SUCCEEDED(code)) {
        // Creating the device may have disturbed the window's place or left it topmost after full
        // screen, so the remembered bounds are applied again.
        if (windowed)
            SetWindowPos(window, HWND_NOTOPMOST, windowBounds.left, windowBounds.top,
                         windowBounds.right - windowBounds.left, windowBounds.bottom - windowBounds.top,
                         SWP_SHOWWINDOW);
        ReadBackBufferDesc();
        code = CreateSceneObjects();
        if (SUCCEEDED(code))
            code = PrepareSceneObjects();
        if (SUCCEEDED(code)) {
            active = true;
            InvalidatePicture();
            return S_OK;
        }
        // Both hooks run even if CreateSceneObjects failed halfway or PrepareSceneObjects never
        // ran, so overrides must cope with a partly built scene. They come before the release
        // because scene objects may hold references to the device.
        DropSceneObjects();
        DestroySceneObjects();
        SAFE_RELEASE(device);
    }

    // A hardware device that cannot be made is not the end: the reference device of adapter 0 gets one try.
    if (dev.type == D3DDEVTYPE_HAL) {
        currentAdapter = 0;
        AdapterInfo &first = adapters[0];
        for (DWORD i = 0; i < first.deviceCount; ++i) {
            if (first.devices[i].type == D3DDEVTYPE_REF) {
                first.currentDevice = i;
                windowed = first.devices[i].windowed;
                break;
            }
        }
        // The search may have found no reference device, in which case the first error is returned
        // unchanged. When it has found one, the nested call runs with a type other than HAL and
        // cannot come back here, so the recursion is at most one level deep.
        if (first.devices[first.currentDevice].type == D3DDEVTYPE_REF) {
            SetWindowPos(window, HWND_NOTOPMOST, windowBounds.left, windowBounds.top,
                         windowBounds.right - windowBounds.left, windowBounds.bottom - windowBounds.top,
                         SWP_SHOWWINDOW);
            ApplyWindowMode();
            ShowError(code, ERRKIND_FALLBACK);
            code = StartDevice();
        }
    }
    return code;
}

HRESULT CAppFrame::ResetDevice()
{
    // Direct3D refuses a Reset while resources in the default pool are alive, so the hook must let
    // them go first and PrepareSceneObjects makes them again afterwards. The objects from
    // CreateSceneObjects stay. A failure at any step returns at once, leaving the scene dropped.
    HRESULT code = DropSceneObjects();
    if (FAILED(code))
        return code;
    code = device->Reset(&presentParams);
    if (FAILED(code))
        return code;
    ReadBackBufferDesc();
    InvalidatePicture();
    return PrepareSceneObjects();
}

HRESULT CAppFrame::DrawAndPresent()
{
    HRESULT code = device->TestCooperativeLevel();
    if (FAILED(code)) {
        // A lost device cannot be reset yet. Returning success without lowering `framesOwed` makes
        // the loop ask again one refresh later, until the device reports that it can be reset.
        if (code == D3DERR_DEVICELOST)
            return S_OK;
        if (code == D3DERR_DEVICENOTRESET) {
            // The desktop format may have changed while the device was lost, and a windowed back
            // buffer follows it. ResetDevice then marks the picture as owed, so the next pass
            // draws it.
            if (windowed) {
                AdapterInfo &adapter = adapters[currentAdapter];
                d3d->GetAdapterDisplayMode(currentAdapter, &adapter.desktopMode);
                presentParams.BackBufferFormat = adapter.desktopMode.Format;
            }
            return ResetDevice();
        }
        return code;
    }
    // No time has passed on the frame timer, so nothing is drawn and the frame stays owed.
    if (TimerElapsed() == 0.0f)
        return S_OK;
    code = DrawFrame();
    if (FAILED(code))
        return code;
    // Null rectangles present the whole buffer. The part applies to this one Present and is
    // cleared below, so DrawFrame has to set it anew each time it redraws only a part.
    const RECT *part = partDrawn ? &drawnPart : nullptr;
    device->Present(part, part, nullptr, nullptr);
    partDrawn = false;
    wholePictureOwed = false;
    --framesOwed;
    return S_OK;
}

DWORD CAppFrame::PaceFrame(double now) const
{
    if (!active || !ready || !shown || framesOwed <= 0)
        return INFINITE;
    // A rate outside 24 to 500, such as the 0 that stands for a default rate, is taken as 60. At
    // 60 Hz the interval is 16.67 ms: with the last frame at 10.000 s and now at 10.005 s, 11.67
    // ms are left and the result is 12.
    const DWORD refresh = adapters[currentAdapter].desktopMode.RefreshRate;
    const double interval = 1.0 / (refresh >= 24 && refresh <= 500 ? refresh : 60);
    const double left = lastFrameSeconds + interval - now;
    // Rounded up: a frame never comes sooner than one refresh after the last, whatever woke the loop.
    return left > 0.0 ? static_cast<DWORD>(std::ceil(left * 1000.0)) : 0;
}

INT CAppFrame::MessageLoop()
{
    HACCEL accelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_MAIN_ACCEL));
    MSG msg = {};
    msg.message = WM_NULL;
    // Looks without removing, so a quit message already waiting after a failed start ends the loop
    // before its first pass. With an empty queue `msg` stays WM_NULL and the loop is entered.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    while (msg.message != WM_QUIT) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!window || !TranslateAccelerator(window, accelerators, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            // Empties the queue before any drawing, so input and closing are handled ahead of a
            // due frame.
            continue;
        }
        // Nothing to draw, or not yet: sleep until the next message, timer or the frame's time.
        const double now = SteadySeconds();
        const DWORD wait = PaceFrame(now);
        if (wait != 0) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
            continue;
        }
        // Set before drawing, so the interval runs from start to start and drawing time is not
        // added to it. It is also set when DrawAndPresent draws nothing, which keeps the retries
        // for a lost device to one per refresh.
        lastFrameSeconds = now;
        if (FAILED(DrawAndPresent()))
            SendMessage(window, WM_CLOSE, 0, 0);
    }
    return static_cast<INT>(msg.wParam);
}

void CAppFrame::Suspend(bool on)
{
    // An unmatched release stops at 0 instead of wrapping round to a huge count. The timer stops
    // only at the first hold, so nested holds do not stop it again.
    if (on)
        ++g_suspendCount;
    else if (g_suspendCount > 0)
        --g_suspendCount;
    ready = g_suspendCount == 0;
    if (on && g_suspendCount == 1)
        TimerStop();
    if (g_suspendCount == 0)
        TimerStart();
}

HRESULT CAppFrame::ApplyWindowMode()
{
    if (windowed) {
        SetWindowLong(window, GWL_STYLE, static_cast<LONG>(windowStyle));
        if (savedMenu)
            SetMenu(window, savedMenu);
    } else {
        SetWindowLong(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_SYSMENU | WS_VISIBLE));
        // Taken before the menu is detached, as the window no longer knows it afterwards. Size and
        // position are left to the callers.
        savedMenu = GetMenu(window);
        SetMenu(window, nullptr);
    }
    return S_OK;
}

HRESULT CAppFrame::SwitchWindowMode()
{
    AdapterInfo &adapter = adapters[currentAdapter];
    DeviceInfo &dev = adapter.devices[adapter.currentDevice];
    const ModeInfo &mode = dev.modes[dev.currentMode];

    // The current device cannot draw in a window, so leaving full screen means choosing another
    // device and building it anew; a reset is not enough.
    if (!windowed && !dev.canDoWindowed)
        return FallBackToWindow();

    ready = false;
    windowed = !windowed;
    dev.windowed = windowed;
    ApplyWindowMode();

    presentParams.Windowed = dev.windowed;
    presentParams.MultiSampleType = windowed ? dev.multisampleWindowed : dev.multisampleFullscreen;
    presentParams.AutoDepthStencilFormat = mode.depthFormat;
    presentParams.hDeviceWindow = window;
    FillBackBufferSize(adapter, mode);

    // A failed return to the window still has a way out through a full restart. A failed move to
    // full screen has none here: `ready` stays false and the caller shows the fatal box.
    if (FAILED(ResetDevice())) {
        if (windowed)
            return FallBackToWindow();
        return E_FAIL;
    }
    if (windowed)
        SetWindowPos(window, HWND_NOTOPMOST, windowBounds.left, windowBounds.top,
                     windowBounds.right - windowBounds.left, windowBounds.bottom - windowBounds.top, SWP_SHOWWINDOW);
    ready = ReadyUnlessSuspended();
    return S_OK;
}

HRESULT CAppFrame::FallBackToWindow()
{
    AdapterInfo *adapter = &adapters[currentAdapter];
    // The current device is kept if it can run in a window. Otherwise the first one that can, in
    // adapter and then device order, becomes the selection, and with none the call fails before
    // anything has been changed.
    if (!adapter->devices[adapter->currentDevice].canDoWindowed) {
        bool found = false;
        for (DWORD a = 0; a < adapterCount && !found; ++a) {
            for (DWORD d = 0; d < adapters[a].deviceCount; ++d) {
                if (adapters[a].devices[d].canDoWindowed) {
                    currentAdapter = a;
                    adapters[a].currentDevice = d;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return E_FAIL;
        adapter = &adapters[currentAdapter];
    }
    adapter->devices[adapter->currentDevice].windowed = true;
    windowed = true;
    ready = false;

    const HRESULT code = RestartDevice();
    if (FAILED(code))
        return code;
    ready = ReadyUnlessSuspended();
    return S_OK;
}

// The scene goes, the device is released (a reference still held elsewhere is fatal) and made anew with the
// current selection; failures have shown their fatal box already.
HRESULT CAppFrame::RestartDevice()
{
    DropSceneObjects();
    DestroySceneObjects();
    if (device && device->Release() != 0) {
        device = nullptr;
        return ShowError(FRAME_E_OBJECTS_LEFT, ERRKIND_FATAL);
    }
    device = nullptr;
    const HRESULT code = StartDevice();
    if (FAILED(code))
        return ShowError(code, ERRKIND_FATAL);
    return S_OK;
}

void CAppFrame::CloseDevice()
{
    // With both flags cleared PaceFrame owes no frame. The scene goes before the device and the
    // device before the Direct3D object, each depending on the next; ShutDown runs last, even if
    // no device was ever made.
    active = false;
    ready = false;
    if (device) {
        DropSceneObjects();
        DestroySceneObjects();
        SAFE_RELEASE(device);
    }
    SAFE_RELEASE(d3d);
    ShutDown();
}

HRESULT CAppFrame::ShowError(HRESULT code, int kind)
{
    char message[1024];
    const char *tail = "";
    UINT icon = MB_ICONWARNING;
    if (kind == ERRKIND_FATAL) {
        tail = "\n\nThis sample will now exit.";
        icon = MB_ICONERROR;
    } else if (kind == ERRKIND_FALLBACK) {
        tail = "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
               "Direct3D feature set, but runs very slowly.";
    }
    // A start that found no backend to draw with says what was tried and what the machine lacks.
    const std::string reason = kind == ERRKIND_FATAL && madeByFactory ? WrappedText(Direct3DFailureReason(), 48) : "";
    // The text is cut at 1023 characters, so a very long reason would push out the closing
    // sentence.
    std::snprintf(message, sizeof(message), "%s%s%s%s", ErrorTextOf(code), reason.empty() ? "" : "\n\n", reason.c_str(),
                  tail);
    MessageBox(nullptr, message, title, icon | MB_OK);
    // SendMessage returns only after the window is destroyed and `window` is null, so callers must
    // not count on the device or window after a fatal error. A second fatal error then shows its
    // box without closing again. The code is handed back so that callers can return the call
    // directly.
    if (kind == ERRKIND_FATAL && window && IsWindow(window))
        SendMessage(window, WM_CLOSE, 0, 0);
    return code;
}

bool CAppFrame::HandleCommand(HWND hWnd, WORD command)
{
    switch (command) {
    case CMD_CHOOSE_DEVICE:
        // Ignored while minimised or already suspended, which keeps a second dialog from opening
        // over the first. If the choice fails the hold is not released, and the frame stays
        // unready.
        if (active && ready) {
            Suspend(true);
            if (SUCCEEDED(ChooseDevice()))
                Suspend(false);
        }
        return true;
    case CMD_SWITCH_WINDOW_MODE:
        // The hold makes the count at least 1 during the switch, so SwitchWindowMode leaves
        // `ready` false at its end and the Suspend(false) here is what sets it.
        if (active && ready) {
            Suspend(true);
            if (FAILED(SwitchWindowMode()))
                ShowError(FRAME_E_RESET_FAILED, ERRKIND_FATAL);
            else
                Suspend(false);
        }
        return true;
    case CMD_EXIT:
        SendMessage(hWnd, WM_CLOSE, 0, 0);
        return true;
    case CMD_SAVE_PICTURE:
        if (device)
            SaveFramePicture(device);
        return true;
    default:
        return false;
    }
}

bool CAppFrame::EndSizeMove(HWND hWnd)
{
    Suspend(false);
    if (!active || !windowed)
        return true;
    const RECT old = clientRect;
    GetWindowRect(hWnd, &windowBounds);
    GetClientRect(hWnd, &clientRect);
    // A plain move only stores the new bounds; the back buffer still fits, so the costly reset is
    // spared. In a window the format is unchanged too, which is why only the two sizes are set
    // below.
    if (old.right - old.left == clientRect.right - clientRect.left &&
        old.bottom - old.top == clientRect.bottom - clientRect.top)
        return true;
    ready = false;
    presentParams.BackBufferWidth = static_cast<UINT>(clientRect.right - clientRect.left);
    presentParams.BackBufferHeight = static_cast<UINT>(clientRect.bottom - clientRect.top);
    if (FAILED(ResetDevice())) {
        ShowError(FRAME_E_RESET_FAILED, ERRKIND_FATAL);
        return false;
    }
    ready = ReadyUnlessSuspended();
    return true;
}

LRESULT CAppFrame::HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HandleCommand(hWnd, LOWORD(wParam)))
            return 0;
        break;
    case WM_SIZE:
        active = wParam != SIZE_MINIMIZED && wParam != SIZE_MAXHIDE;
        InvalidatePicture();
        break;
    case WM_SHOWWINDOW:
        shown = wParam != 0;
        InvalidatePicture();
        break;
    case WM_PAINT:
        // The case goes on to DefWindowProc, which validates the window; otherwise Windows would
        // keep sending WM_PAINT. Modal loops dispatch here without MessageLoop running, hence the
        // direct drawing below.
        InvalidatePicture();
        // Keeps the window painted while the frame is suspended, behind a dialog for example.
        if (device && !ready && windowed) {
            DrawFrame();
            device->Present(nullptr, nullptr, nullptr, nullptr);
        }
        break;
    case WM_CLOSE: {
        // The device goes while its window still exists. Returning 0 keeps DefWindowProc from
        // destroying the window a second time, and the quit message ends MessageLoop.
        CloseDevice();
        DestroyMenu(GetMenu(hWnd));
        DestroyWindow(hWnd);
        if (hWnd == window)
            window = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    case WM_SETCURSOR:
        // Hides the pointer in full screen while frames are running; a suspended frame gets it
        // back for its dialog. TRUE stops the default handling from setting a cursor again.
        if (active && ready && !windowed) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = POINT{100, 100};
        break;
    case WM_CONTEXTMENU:
        // The program has no right-click menu resource, so nothing is shown.
        if (windowed)
            if (HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_POPUP_MENU)))
                DestroyMenu(menu);
        break;
    case WM_NCHITTEST:
        // The whole screen counts as client area, so no edge or caption can be grabbed for a move
        // or resize.
        if (!windowed)
            return HTCLIENT;
        break;
    case WM_SYSCOMMAND:
        if (!windowed && (wParam == SC_MOVE || wParam == SC_SIZE || wParam == SC_MAXIMIZE || wParam == SC_KEYMENU ||
                          wParam == SC_MONITORPOWER))
            return 1;
        break;
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        Suspend(true);
        break;
    case WM_EXITMENULOOP:
        Suspend(false);
        break;
    case WM_EXITSIZEMOVE:
        // A failed reset has already closed the window, so its handle is not passed on to
        // DefWindowProc.
        if (!EndSizeMove(hWnd))
            return 0;
        break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND)
            return TRUE;
        break;
    default:
        break;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

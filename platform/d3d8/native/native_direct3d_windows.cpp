// The Direct3D 8 object over the system's: adapters, modes, capabilities and checks as the system answers them,
// and devices that draw through the system's devices. The backend opens only where the system can make a device,
// so that a machine whose Direct3D cannot draw falls back to the next backend before its window is made.
#include "platform/d3d8/backends/d3d8_backends.h"
#include "platform/d3d8/native/native_device.h"
#include "platform/win32/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

namespace {

// The system fills these two records through untyped pointers, so a smaller declaration here would
// be written past its end.
static_assert(sizeof(D3DADAPTER_IDENTIFIER8) == SystemD3D8::kIdentifierBytes, "adapter identifier record");
static_assert(sizeof(D3DCAPS8) == SystemD3D8::kCapsBytes, "capability record");

// Shared by the whole backend: cleared when CreateNativeDirect3D starts, filled by whichever step
// fails, and read through NativeFailureReason.
std::string g_failure;

std::string WithResult(const char *what, HRESULT hr)
{
    // The cast gives %08X the unsigned value it expects: D3DERR_NOTAVAILABLE with "no device"
    // becomes "no device (hr 0x8876086A)". Longer text is cut to fit the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "%s (hr 0x%08X)", what, static_cast<unsigned>(hr));
    return text;
}

// Owns the system's object and forwards each query to it. A null output pointer is answered with
// D3DERR_INVALIDCALL here and does not reach the system. The destructor is protected, so the
// object goes away through Release and not by a direct delete.
class CNativeDirect3D : public CRefCounted<IDirect3D8> {
public:
    explicit CNativeDirect3D(SystemD3D8::Object *system) : m_system(system) {}

    UINT GetAdapterCount() override { return SystemD3D8::AdapterCount(m_system); }

    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8 *identifier) override
    {
        return identifier ? SystemD3D8::AdapterIdentifier(m_system, adapter, flags, identifier) : D3DERR_INVALIDCALL;
    }

    UINT GetAdapterModeCount(UINT adapter) override { return SystemD3D8::AdapterModeCount(m_system, adapter); }

    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE *displayMode) override
    {
        return displayMode ? SystemD3D8::AdapterMode(m_system, adapter, mode, displayMode) : D3DERR_INVALIDCALL;
    }

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE *displayMode) override
    {
        return displayMode ? SystemD3D8::AdapterDisplayMode(m_system, adapter, displayMode) : D3DERR_INVALIDCALL;
    }

    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE checkType, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed) override
    {
        // BOOL may hold any non-zero number for true; the comparison turns it into a plain bool.
        return SystemD3D8::CheckDeviceType(m_system, adapter, checkType, displayFormat, backBufferFormat,
                                           windowed != FALSE);
    }

    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE type, D3DFORMAT checkFormat) override
    {
        return SystemD3D8::CheckDeviceFormat(m_system, adapter, deviceType, adapterFormat, usage, type, checkFormat);
    }

    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE type) override
    {
        return SystemD3D8::CheckMultiSampleType(m_system, adapter, deviceType, surfaceFormat, windowed != FALSE, type);
    }

    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override
    {
        return SystemD3D8::CheckDepthStencilMatch(m_system, adapter, deviceType, adapterFormat, renderTargetFormat,
                                                  depthStencilFormat);
    }

    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS8 *caps) override
    {
        return caps ? SystemD3D8::DeviceCaps(m_system, adapter, deviceType, caps) : D3DERR_INVALIDCALL;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS *params, IDirect3DDevice8 **device) override
    {
        if (!device || !params)
            return D3DERR_INVALIDCALL;
        *device = nullptr;
        // The device window wins over the focus window, and without either the hidden window of
        // this object is used. The same SDL window then serves as both focus and device window.
        const HWND window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
        SDL_Window *sdlWindow = window ? Win32GetSdlWindow(window) : OwnWindow(*params);
        if (!sdlWindow)
            return D3DERR_NOTAVAILABLE;
        SystemD3D8::PresentParameters system = CNativeDevice::SystemParameters(*params, sdlWindow);
        SystemD3D8::Device *made = nullptr;
        const HRESULT hr = SystemD3D8::CreateDevice(m_system, adapter, deviceType, sdlWindow, behaviour, system, &made);
        // `*device` is still null here, as it was cleared above, so a caller sees no device after
        // a failure.
        if (FAILED(hr)) {
            g_failure = WithResult("no device", hr);
            return hr;
        }
        // Written back before the device is made, because CNativeDevice keeps a copy of these
        // parameters and later presents with their size. A windowed request of 0 by 0 over an 800
        // by 600 client area is thus kept as 800 by 600.
        params->BackBufferWidth = system.width;
        params->BackBufferHeight = system.height;
        params->BackBufferFormat = static_cast<D3DFORMAT>(system.format);
        *device = new CNativeDevice(this, made, sdlWindow, *params);
        return D3D_OK;
    }

    // Whether the system makes a windowed device of the desktop's format on the first adapter; false with the
    // reason in g_failure.
    bool MakesADevice()
    {
        // Checked first because the device below is requested on the default adapter.
        if (GetAdapterCount() == 0) {
            g_failure = "no adapter";
            return false;
        }
        // A small device is enough for the test. With no window given, CreateDevice goes through
        // OwnWindow and makes the hidden one at 16 by 16; software vertex processing asks nothing
        // of the adapter's own vertex hardware.
        D3DPRESENT_PARAMETERS params = {};
        params.BackBufferWidth = params.BackBufferHeight = 16;
        params.BackBufferCount = 1;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.Windowed = TRUE;
        params.EnableAutoDepthStencil = TRUE;
        params.AutoDepthStencilFormat = D3DFMT_D16;
        IDirect3DDevice8 *device = nullptr;
        // CreateDevice or OwnWindow has already put the reason in g_failure.
        if (FAILED(CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                &params, &device)))
            return false;
        device->Release();
        return true;
    }

protected:
    // Lets go of Direct3D before destroying the window that its devices drew into.
    ~CNativeDirect3D() override
    {
        SystemD3D8::Release(m_system);
        if (m_ownWindow)
            SDL_DestroyWindow(m_ownWindow);
    }

private:
    // A device made without a window (headless runs, the probe) draws into a hidden window of the back buffer's
    // size, made once for this object.
    SDL_Window *OwnWindow(const D3DPRESENT_PARAMETERS &params)
    {
        // A size of 0 means the caller left it open, but a window needs one, so each side falls
        // back separately: 0 by 480 gives 800 by 480.
        const int width = params.BackBufferWidth ? static_cast<int>(params.BackBufferWidth) : 800;
        const int height = params.BackBufferHeight ? static_cast<int>(params.BackBufferHeight) : 580;
        // The probe leaves a 16 by 16 window behind; a later device without a window resizes that
        // one instead of opening a second.
        if (!m_ownWindow)
            m_ownWindow = SDL_CreateWindow("Direct3D", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                           SDL_WINDOW_HIDDEN);
        else
            SDL_SetWindowSize(m_ownWindow, width, height);
        if (!m_ownWindow)
            g_failure = std::string("no window: ") + SDL_GetError();
        return m_ownWindow;
    }

    SystemD3D8::Object *m_system;
    SDL_Window *m_ownWindow = nullptr;
};

// The steps depend on each other: the video subsystem must run before the probe can open a window,
// and the library must be loaded before there is an object to probe. Null means the backend cannot
// be used, with the reason in g_failure.
IDirect3D8 *CreateNativeDirect3D()
{
    g_failure.clear();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        g_failure = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    SystemD3D8::Object *system = SystemD3D8::Load(g_failure);
    if (!system)
        return nullptr;
    // From here the wrapper owns the system's object, so a failed probe is undone through the
    // wrapper's Release, which also takes down the hidden window.
    auto *d3d = new CNativeDirect3D(system);
    if (!d3d->MakesADevice()) {
        d3d->Release();
        return nullptr;
    }
    return d3d;
}

// The pointer leads into g_failure and holds only until that string next changes; a caller that
// needs the text longer must copy it.
const char *NativeFailureReason() { return g_failure.c_str(); }

} // namespace

const D3DBackend kNativeBackend = {"native", "Direct3D 8", CreateNativeDirect3D, NativeFailureReason, 0};

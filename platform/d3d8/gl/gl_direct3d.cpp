// The Direct3D 8 object of the OpenGL backend: adapters and modes from SDL's displays, capabilities and
// multisampling from what the GL implementation offers, and devices of one kind only (HAL).
#include "platform/d3d8/backends/d3d8_backends.h"
#include "platform/d3d8/gl/gl_device.h"
#include "platform/d3d8/pixel_format.h"
#include "platform/win32/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// What a GL context of this machine can do, asked once with a throw-away context.
struct GLLimits {
    // Set before the probe runs, so a failed attempt is remembered as well: no second context is
    // tried, and available stays false for the life of this object.
    bool probed = false;
    bool available = false;
    GLint maxSamples = 0;
    GLint maxTextureSize = 0;
    // Copies, because the strings glGetString returns belong to the GL and the probing context is
    // released straight after. Longer texts are cut to fit; both stay empty when the probe fails.
    char renderer[256] = {};
    char version[128] = {};
};

// Alpha is accepted in a back buffer but not in a display mode, hence two predicates, the second
// building on the first.
bool IsDisplayFormat(D3DFORMAT f) { return f == D3DFMT_X8R8G8B8 || f == D3DFMT_R5G6B5; }
bool IsBackBufferFormat(D3DFORMAT f) { return IsDisplayFormat(f) || f == D3DFMT_A8R8G8B8; }
bool IsDepthFormat(D3DFORMAT f) { return f == D3DFMT_D16 || f == D3DFMT_D24S8 || f == D3DFMT_D24X8 || f == D3DFMT_D32; }

// Everything SDL reports folds into the two formats IsDisplayFormat accepts: a 15-bit mode counts
// as R5G6B5, a 24-bit one as X8R8G8B8.
D3DFORMAT FormatOf(Uint32 sdlFormat) { return SDL_BITSPERPIXEL(sdlFormat) <= 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8; }

class CGLDirect3D : public CRefCounted<IDirect3D8> {
public:
    CGLDirect3D() = default;

    // SDL answers a negative number on error; without the clamp the cast would turn it into a huge
    // count and let every adapter index through.
    UINT GetAdapterCount() override { return static_cast<UINT>(std::max(SDL_GetNumVideoDisplays(), 0)); }

    HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8 *identifier) override
    {
        if (adapter >= GetAdapterCount() || !identifier)
            return D3DERR_INVALIDCALL;
        const GLLimits &limits = Limits();
        *identifier = D3DADAPTER_IDENTIFIER8{};
        const char *display = SDL_GetDisplayName(static_cast<int>(adapter));
        std::snprintf(identifier->Driver, sizeof(identifier->Driver), "OpenGL %s (SDL %s)", limits.version,
                      SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "video");
        std::snprintf(identifier->Description, sizeof(identifier->Description), "%s on %s", limits.renderer,
                      display ? display : "display");
        // A stable identity per display and renderer, so a saved choice finds its adapter again.
        uint32_t hash = 2166136261u;
        // Each byte is mixed in by xor and then multiplication, wrapping at 32 bits, so the order
        // of the characters matters. The cast to uint8_t keeps bytes above 127 from being
        // sign-extended where char is signed.
        for (const char *p = identifier->Description; *p; ++p)
            hash = (hash ^ static_cast<uint8_t>(*p)) * 16777619u;
        // Two displays of the same name on one renderer get the same hash; the adapter index in
        // the second field still tells them apart.
        identifier->DeviceIdentifier = GUID{hash, static_cast<uint16_t>(adapter), 0x6c67, {'E', 'g', 'g', 'G', 'L'}};
        identifier->VendorId = hash & 0xffff;
        return D3D_OK;
    }

    // Shares Modes with EnumAdapterModes, so the count and the indices agree as long as SDL's list
    // of displays does not change between the calls.
    UINT GetAdapterModeCount(UINT adapter) override { return static_cast<UINT>(Modes(adapter).size()); }

    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE *displayMode) override
    {
        const std::vector<D3DDISPLAYMODE> modes = Modes(adapter);
        // An unknown adapter gives an empty list, so this one test refuses a bad adapter as well
        // as a mode past the end.
        if (mode >= modes.size() || !displayMode)
            return D3DERR_INVALIDCALL;
        *displayMode = modes[mode];
        return D3D_OK;
    }

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE *displayMode) override
    {
        SDL_DisplayMode mode{};
        // The order matters: SDL is asked only once the index is known to be valid and there is
        // somewhere to write. The desktop's mode is reported, which a full-screen mode change
        // leaves as it was.
        if (adapter >= GetAdapterCount() || !displayMode ||
            SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &mode) != 0)
            return D3DERR_INVALIDCALL;
        *displayMode = {static_cast<UINT>(mode.w), static_cast<UINT>(mode.h), static_cast<UINT>(mode.refresh_rate),
                        FormatOf(mode.format)};
        return D3D_OK;
    }

    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE checkType, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL) override
    {
        // Checked before Limits() here and in the queries below, so that a bad index is refused
        // without making a probing context. A bad argument gives D3DERR_INVALIDCALL, a missing
        // ability D3DERR_NOTAVAILABLE.
        if (adapter >= GetAdapterCount())
            return D3DERR_INVALIDCALL;
        if (checkType != D3DDEVTYPE_HAL || !Limits().available)
            return D3DERR_NOTAVAILABLE;
        // An X8R8G8B8 display also takes an A8R8G8B8 back buffer, while R5G6B5 takes nothing but
        // itself. A8R8G8B8 for both matches here, yet the next line refuses it as a display
        // format.
        const bool matches = backBufferFormat == displayFormat ||
                             (displayFormat == D3DFMT_X8R8G8B8 && backBufferFormat == D3DFMT_A8R8G8B8);
        return IsDisplayFormat(displayFormat) && matches ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT, DWORD usage, D3DRESOURCETYPE type,
                              D3DFORMAT checkFormat) override
    {
        if (adapter >= GetAdapterCount())
            return D3DERR_INVALIDCALL;
        if (deviceType != D3DDEVTYPE_HAL || !Limits().available)
            return D3DERR_NOTAVAILABLE;
        // Usage is decided before the resource type: depth first, then render target, and the type
        // counts only for plain resources. Cube and volume textures without these usages fall
        // through to the refusal at the end.
        if (usage & D3DUSAGE_DEPTHSTENCIL)
            return IsDepthFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
        if (usage & D3DUSAGE_RENDERTARGET)
            return IsBackBufferFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
        if (type == D3DRTYPE_TEXTURE || type == D3DRTYPE_SURFACE)
            return D3DIsColorFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
        return D3DERR_NOTAVAILABLE;
    }

    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT surfaceFormat, BOOL,
                                       D3DMULTISAMPLE_TYPE type) override
    {
        if (adapter >= GetAdapterCount())
            return D3DERR_INVALIDCALL;
        if (deviceType != D3DDEVTYPE_HAL || !Limits().available)
            return D3DERR_NOTAVAILABLE;
        if (!IsBackBufferFormat(surfaceFormat) && !IsDepthFormat(surfaceFormat))
            return D3DERR_NOTAVAILABLE;
        // The enumeration's values are the sample counts themselves, so they compare directly with
        // GL's limit: with maxSamples 8, D3DMULTISAMPLE_4_SAMPLES (4) passes and
        // D3DMULTISAMPLE_16_SAMPLES (16) does not.
        return type == D3DMULTISAMPLE_NONE || static_cast<GLint>(type) <= Limits().maxSamples ? D3D_OK
                                                                                              : D3DERR_NOTAVAILABLE;
    }

    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT, D3DFORMAT renderTargetFormat,
                                   D3DFORMAT depthStencilFormat) override
    {
        if (adapter >= GetAdapterCount())
            return D3DERR_INVALIDCALL;
        if (deviceType != D3DDEVTYPE_HAL || !Limits().available)
            return D3DERR_NOTAVAILABLE;
        // Any accepted colour format goes with any accepted depth format; bit depths need not
        // match, so R5G6B5 with D24S8 passes.
        return IsBackBufferFormat(renderTargetFormat) && IsDepthFormat(depthStencilFormat) ? D3D_OK
                                                                                           : D3DERR_NOTAVAILABLE;
    }

    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS8 *caps) override
    {
        if (adapter >= GetAdapterCount() || !caps)
            return D3DERR_INVALIDCALL;
        if (deviceType != D3DDEVTYPE_HAL || !Limits().available)
            return D3DERR_NOTAVAILABLE;
        const GLLimits &limits = Limits();
        *caps = D3DCAPS8{};
        // The structure was zeroed above, so every capability not set from here on reads as
        // unsupported.
        caps->DeviceType = D3DDEVTYPE_HAL;
        caps->AdapterOrdinal = adapter;
        caps->Caps2 = D3DCAPS2_CANRENDERWINDOWED;
        caps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
        caps->DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
        caps->MaxTextureWidth = caps->MaxTextureHeight = static_cast<DWORD>(limits.maxTextureSize);
        // One stage and one texture, since the fixed-function program computes texture stage 0
        // alone. Raising this needs shader support first.
        caps->MaxTextureBlendStages = 1;
        caps->MaxSimultaneousTextures = 1;
        // Has to agree with kLights in gl_fixed_function.cpp, beyond which further lights are left
        // out of a draw.
        caps->MaxActiveLights = 8;
        caps->MaxStreams = 1;
        caps->MaxPrimitiveCount = 0xffffff;
        caps->MaxVertexIndex = 0xffffff;
        caps->FVFCaps = 1;
        return D3D_OK;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD, D3DPRESENT_PARAMETERS *params,
                         IDirect3DDevice8 **device) override
    {
        if (!device || !params || adapter >= GetAdapterCount())
            return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (deviceType != D3DDEVTYPE_HAL)
            return D3DERR_NOTAVAILABLE;
        // Defaults are filled into a copy. The caller's structure is written only after the device
        // exists, so a failed call leaves the request as it was.
        D3DPRESENT_PARAMETERS resolved = *params;
        const HWND window = resolved.hDeviceWindow ? resolved.hDeviceWindow : focusWindow;
        if (resolved.BackBufferWidth == 0 || resolved.BackBufferHeight == 0) {
            // A windowed device without a size takes the window's drawable size.
            SDL_Window *sdlWindow = window ? Win32GetSdlWindow(window) : nullptr;
            int w = 800, h = 580;
            if (sdlWindow)
                SDL_GL_GetDrawableSize(sdlWindow, &w, &h);
            // Each side is filled in on its own: a request of 640 x 0 keeps the 640 and takes just
            // the height from the window, or from the fallback when there is no SDL window.
            resolved.BackBufferWidth = resolved.BackBufferWidth ? resolved.BackBufferWidth : static_cast<UINT>(w);
            resolved.BackBufferHeight = resolved.BackBufferHeight ? resolved.BackBufferHeight : static_cast<UINT>(h);
        }
        if (resolved.BackBufferFormat == D3DFMT_UNKNOWN) {
            D3DDISPLAYMODE mode{};
            // The result need not be checked: on failure mode keeps its zeroes, which is
            // D3DFMT_UNKNOWN, and the next line then picks X8R8G8B8.
            GetAdapterDisplayMode(adapter, &mode);
            resolved.BackBufferFormat = mode.Format == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8 : mode.Format;
        }
        // Runs after the defaults are in, so it judges the values the device will really get. The
        // depth format counts only when an automatic depth buffer is asked for.
        if (!IsBackBufferFormat(resolved.BackBufferFormat) ||
            (resolved.EnableAutoDepthStencil && !IsDepthFormat(resolved.AutoDepthStencilFormat)) ||
            FAILED(CheckDeviceMultiSampleType(adapter, deviceType, resolved.BackBufferFormat, resolved.Windowed,
                                              resolved.MultiSampleType)))
            return D3DERR_INVALIDCALL;
        HRESULT hr = D3D_OK;
        CGLDevice *made = CGLDevice::Create(this, window, resolved, &hr);
        if (!made)
            return hr;
        *params = resolved;
        *device = made;
        return D3D_OK;
    }

    bool Open() { return OpenVideo(); }

private:
    std::vector<D3DDISPLAYMODE> Modes(UINT adapter)
    {
        std::vector<D3DDISPLAYMODE> modes;
        const int display = static_cast<int>(adapter);
        // A count of zero for an unknown adapter keeps the index from ever reaching SDL.
        const int count = adapter < GetAdapterCount() ? SDL_GetNumDisplayModes(display) : 0;
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(display, i, &mode) != 0)
                continue;
            const D3DDISPLAYMODE entry = {static_cast<UINT>(mode.w), static_cast<UINT>(mode.h),
                                          static_cast<UINT>(mode.refresh_rate), FormatOf(mode.format)};
            // SDL may list modes that differ only in pixel layout, and FormatOf makes them equal:
            // 1920 x 1080 at 60 Hz in 24 and in 32 bits is one entry here. Comparing bytes works
            // because the structure is four 32-bit fields without padding.
            const bool seen = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE &m) {
                return std::memcmp(&m, &entry, sizeof(m)) == 0;
            });
            if (!seen)
                modes.push_back(entry);
        }
        return modes;
    }

    const GLLimits &Limits()
    {
        // Probing waits for the first question that needs it, so merely counting adapters or
        // listing modes makes no context.
        if (m_limits.probed)
            return m_limits;
        m_limits.probed = true;
        // The probe must not take the current context away from a device that is already drawing.
        SDL_Window *previousWindow = SDL_GL_GetCurrentWindow();
        SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
        auto context = CGLContext::Create(nullptr, 16, 16);
        if (!context)
            return m_limits;
        m_limits.available = true;
        glGetIntegerv(GL_MAX_SAMPLES, &m_limits.maxSamples);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_limits.maxTextureSize);
        std::snprintf(m_limits.renderer, sizeof(m_limits.renderer), "%s",
                      reinterpret_cast<const char *>(glGetString(GL_RENDERER)));
        std::snprintf(m_limits.version, sizeof(m_limits.version), "%s",
                      reinterpret_cast<const char *>(glGetString(GL_VERSION)));
        // Everything needing the probing context has been read by now. The earlier context is made
        // current after the release, so nothing the release does to the current context can undo
        // it; if none was current, there is nothing to restore.
        context.reset();
        if (previousContext)
            SDL_GL_MakeCurrent(previousWindow, previousContext);
        return m_limits;
    }

    GLLimits m_limits;
};

IDirect3D8 *CreateGLDirect3D()
{
    auto *d3d = new CGLDirect3D();
    if (!d3d->Open()) {
        // The object is reference counted, so it is given up through Release rather than delete.
        d3d->Release();
        return nullptr;
    }
    return d3d;
}

} // namespace

// The functions above are local to this file, and the backend is reached through this entry. The
// window flag belongs to it because SDL makes a GL context only on a window created with
// SDL_WINDOW_OPENGL.
const D3DBackend kOpenGLBackend = {"gl", "OpenGL", CreateGLDirect3D, GLFailureReason, SDL_WINDOW_OPENGL};

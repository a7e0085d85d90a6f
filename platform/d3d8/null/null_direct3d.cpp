// The null Direct3D object: one adapter, a few display modes, and devices that draw nothing.
#include "platform/d3d8/null/null_device.h"

#include <cstdio>
#include <cstring>

namespace {

// Answers the questions a program asks Direct3D 8 before it has a device, from constant tables and
// small format tests, and then creates null devices. The queries store nothing, so they can come
// in any order and none has to precede CreateDevice. Adapter 0 is the only one accepted. Bad
// arguments give D3DERR_INVALIDCALL, while a well-formed question whose answer is no gives
// D3DERR_NOTAVAILABLE. CreateDevice fills in what a windowed request left open, checks the result,
// and passes the same values to the device and back to the caller.
const D3DDISPLAYMODE kModes[] = {
    {640, 480, 60, D3DFMT_R5G6B5},     {800, 600, 60, D3DFMT_R5G6B5},   {1024, 768, 60, D3DFMT_R5G6B5},
    {640, 480, 60, D3DFMT_X8R8G8B8},   {800, 600, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_X8R8G8B8},
    {1280, 1024, 60, D3DFMT_X8R8G8B8},
};
// Serves both as the reported current mode and as the source of the back buffer format when a
// windowed device leaves it unknown.
const D3DDISPLAYMODE kDesktopMode = {1024, 768, 60, D3DFMT_X8R8G8B8};
// A window that asks for no size gets the program's own client area.
constexpr UINT kWindowWidth = 800;
constexpr UINT kWindowHeight = 580;

// Wider than the mode list: X1R5G5B5 is accepted here although kModes has no mode in it.
bool IsDisplayFormat(D3DFORMAT f) { return f == D3DFMT_X8R8G8B8 || f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5; }

bool IsDepthFormat(D3DFORMAT f) { return f == D3DFMT_D16 || f == D3DFMT_D24S8 || f == D3DFMT_D24X8 || f == D3DFMT_D32; }

// Any other device type, such as the software one, makes the calls that test it fail with
// D3DERR_INVALIDCALL.
bool IsDeviceType(D3DDEVTYPE t) { return t == D3DDEVTYPE_HAL || t == D3DDEVTYPE_REF; }

class CNullDirect3D : public CRefCounted<IDirect3D8> {
public:
    UINT GetAdapterCount() override { return 1; }

    HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8 *identifier) override
    {
        if (adapter != 0 || !identifier)
            return D3DERR_INVALIDCALL;
        *identifier = D3DADAPTER_IDENTIFIER8{};
        // The structure was cleared just above, so the fields not written here read as zero or as
        // empty strings.
        std::snprintf(identifier->Driver, sizeof(identifier->Driver), "null");
        std::snprintf(identifier->Description, sizeof(identifier->Description), "Null device (draws nothing)");
        return D3D_OK;
    }

    UINT GetAdapterModeCount(UINT adapter) override
    {
        // Follows the size of kModes, 7 entries as it stands. EnumAdapterModes takes its upper
        // bound from here, so its valid mode numbers are 0 to 6.
        return adapter == 0 ? static_cast<UINT>(sizeof(kModes) / sizeof(kModes[0])) : 0;
    }

    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE *displayMode) override
    {
        if (adapter != 0 || mode >= GetAdapterModeCount(0) || !displayMode)
            return D3DERR_INVALIDCALL;
        *displayMode = kModes[mode];
        return D3D_OK;
    }

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE *displayMode) override
    {
        if (adapter != 0 || !displayMode)
            return D3DERR_INVALIDCALL;
        *displayMode = kDesktopMode;
        return D3D_OK;
    }

    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE checkType, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL) override
    {
        if (adapter != 0 || !IsDeviceType(checkType))
            return D3DERR_INVALIDCALL;
        // Alpha may be added to the display format only in the 32-bit case: X8R8G8B8 with A8R8G8B8
        // matches, X1R5G5B5 with A1R5G5B5 does not.
        const bool matches = backBufferFormat == displayFormat ||
                             (displayFormat == D3DFMT_X8R8G8B8 && backBufferFormat == D3DFMT_A8R8G8B8);
        // Equal formats are not enough: A8R8G8B8 for both matches but is no display format, so the
        // answer is D3DERR_NOTAVAILABLE.
        return IsDisplayFormat(displayFormat) && matches ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                              D3DFORMAT checkFormat) override
    {
        if (adapter != 0 || !IsDeviceType(deviceType))
            return D3DERR_INVALIDCALL;
        if (usage & D3DUSAGE_DEPTHSTENCIL)
            return IsDepthFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
        // Without the depth-stencil usage a depth format is refused even though it has a pixel
        // size.
        return D3DFormatBytesPerPixel(checkFormat) != 0 && !IsDepthFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT, BOOL,
                                       D3DMULTISAMPLE_TYPE multiSampleType) override
    {
        if (adapter != 0 || !IsDeviceType(deviceType))
            return D3DERR_INVALIDCALL;
        return multiSampleType == D3DMULTISAMPLE_NONE ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT, D3DFORMAT,
                                   D3DFORMAT depthStencilFormat) override
    {
        if (adapter != 0 || !IsDeviceType(deviceType))
            return D3DERR_INVALIDCALL;
        // The adapter and render target formats are ignored, so a depth format goes with every
        // colour format.
        return IsDepthFormat(depthStencilFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS8 *caps) override
    {
        if (adapter != 0 || !IsDeviceType(deviceType) || !caps)
            return D3DERR_INVALIDCALL;
        *caps = D3DCAPS8{};
        // The caps start from zero, so whatever is not set below reads as unsupported.
        caps->DeviceType = deviceType;
        caps->Caps2 = D3DCAPS2_CANRENDERWINDOWED;
        caps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
        caps->DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
        caps->MaxTextureWidth = caps->MaxTextureHeight = 4096;
        caps->MaxTextureBlendStages = caps->MaxSimultaneousTextures = D3DTSS_MAX_STAGES;
        // Light and stream limits come from CDeviceState, so the reported caps change together
        // with its constants.
        caps->MaxActiveLights = CDeviceState::kMaxLights;
        caps->MaxStreams = CDeviceState::kMaxStreams;
        caps->MaxStreamStride = 256;
        caps->MaxPrimitiveCount = caps->MaxVertexIndex = 0xffffff;
        return D3D_OK;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND, DWORD, D3DPRESENT_PARAMETERS *params,
                         IDirect3DDevice8 **device) override
    {
        // Tested ahead of the other arguments so that *device can be nulled before any of them
        // fails.
        if (!device)
            return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (adapter != 0 || !IsDeviceType(deviceType) || !params)
            return D3DERR_INVALIDCALL;
        // Works on a copy: *params is overwritten only after all checks pass, so a failed call
        // leaves the caller's values as they were.
        D3DPRESENT_PARAMETERS resolved = *params;
        // Each missing value is filled in separately, so a windowed 0 x 300 request becomes 800 x
        // 300. A full-screen request gets no defaults, and a zero size fails below.
        if (resolved.Windowed) {
            if (resolved.BackBufferWidth == 0)
                resolved.BackBufferWidth = kWindowWidth;
            if (resolved.BackBufferHeight == 0)
                resolved.BackBufferHeight = kWindowHeight;
            if (resolved.BackBufferFormat == D3DFMT_UNKNOWN)
                resolved.BackBufferFormat = kDesktopMode.Format;
        }
        if (resolved.BackBufferWidth == 0 || resolved.BackBufferHeight == 0 ||
            D3DFormatBytesPerPixel(resolved.BackBufferFormat) == 0)
            return D3DERR_INVALIDCALL;
        // The depth format matters only when the automatic depth buffer is asked for; otherwise it
        // may hold anything.
        if (resolved.EnableAutoDepthStencil && !IsDepthFormat(resolved.AutoDepthStencilFormat))
            return D3DERR_INVALIDCALL;
        *params = resolved;
        *device = new CNullDevice(this, resolved);
        return D3D_OK;
    }
};

} // namespace

IDirect3D8 *Direct3DCreate8Null() { return new CNullDirect3D(); }

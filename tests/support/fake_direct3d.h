// Test support: a Direct3D object whose adapters, modes and capabilities the test describes, for the device
// enumeration, the device dialog and the frame. It makes null devices of the types the test allows, and logs
// what the frame does to them.
#pragma once

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/null/null_device.h"
#include "platform/win32/ref_counted.h"

#include <cstdio>
#include <vector>

namespace testsupport {

struct FakeAdapter {
    const char *name;
    D3DDISPLAYMODE desktop;
    std::vector<D3DDISPLAYMODE> modes;
    DWORD halCaps2;                                  // D3DCAPS2_CANRENDERWINDOWED or 0
    bool halWorks;                                   // CheckDeviceType succeeds for the HAL
    std::vector<D3DMULTISAMPLE_TYPE> halMultisample; // besides none
};

// What happened to the devices of one fake Direct3D object.
struct FakeDeviceLog {
    std::vector<D3DDEVTYPE> created;           // every successful CreateDevice, by type
    std::vector<D3DPRESENT_PARAMETERS> resets; // the parameters of every Reset asked for
    int presents = 0;
    bool failReset = false;
};

class CFakeDevice : public CNullDevice {
public:
    CFakeDevice(IDirect3D8 *d3d, const D3DPRESENT_PARAMETERS &params, FakeDeviceLog &log)
        : CNullDevice(d3d, params), log(log)
    {
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS *params) override
    {
        log.resets.push_back(*params);
        return log.failReset ? D3DERR_INVALIDCALL : CNullDevice::Reset(params);
    }
    HRESULT Present(const RECT *source, const RECT *dest, HWND window, const void *dirty) override
    {
        ++log.presents;
        return CNullDevice::Present(source, dest, window, dirty);
    }

private:
    FakeDeviceLog &log;
};

class CFakeDirect3D : public CRefCounted<IDirect3D8> {
public:
    explicit CFakeDirect3D(std::vector<FakeAdapter> adapters) : adapters(std::move(adapters)) {}

    UINT GetAdapterCount() override { return static_cast<UINT>(adapters.size()); }
    HRESULT GetAdapterIdentifier(UINT a, DWORD, D3DADAPTER_IDENTIFIER8 *id) override
    {
        *id = D3DADAPTER_IDENTIFIER8{};
        std::snprintf(id->Description, sizeof(id->Description), "%s", adapters[a].name);
        return S_OK;
    }
    UINT GetAdapterModeCount(UINT a) override { return static_cast<UINT>(adapters[a].modes.size()); }
    HRESULT EnumAdapterModes(UINT a, UINT m, D3DDISPLAYMODE *mode) override
    {
        *mode = adapters[a].modes[m];
        return S_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT a, D3DDISPLAYMODE *mode) override
    {
        *mode = adapters[a].desktop;
        return S_OK;
    }
    HRESULT CheckDeviceType(UINT a, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT, BOOL) override
    {
        return type == D3DDEVTYPE_REF || adapters[a].halWorks ? S_OK : E_FAIL;
    }
    // Only the 24-bit depth buffer exists, so the depth search has to pass over 16 bits.
    HRESULT CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT check) override
    {
        return check == D3DFMT_D24X8 ? S_OK : E_FAIL;
    }
    HRESULT CheckDeviceMultiSampleType(UINT a, D3DDEVTYPE type, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE t) override
    {
        if (t == D3DMULTISAMPLE_NONE)
            return S_OK;
        if (type != D3DDEVTYPE_HAL)
            return E_FAIL;
        for (D3DMULTISAMPLE_TYPE offered : adapters[a].halMultisample)
            if (offered == t)
                return S_OK;
        return E_FAIL;
    }
    HRESULT CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override { return S_OK; }
    HRESULT GetDeviceCaps(UINT a, D3DDEVTYPE type, D3DCAPS8 *caps) override
    {
        *caps = D3DCAPS8{};
        caps->DeviceType = type;
        caps->Caps2 = type == D3DDEVTYPE_HAL ? adapters[a].halCaps2 : D3DCAPS2_CANRENDERWINDOWED;
        caps->DevCaps = type == D3DDEVTYPE_HAL ? D3DDEVCAPS_HWTRANSFORMANDLIGHT : 0;
        return S_OK;
    }
    HRESULT CreateDevice(UINT, D3DDEVTYPE type, HWND, DWORD, D3DPRESENT_PARAMETERS *params,
                         IDirect3DDevice8 **device) override
    {
        *device = nullptr;
        for (D3DDEVTYPE allowed : creatable) {
            if (allowed == type) {
                *device = new CFakeDevice(this, *params, log);
                log.created.push_back(type);
                return S_OK;
            }
        }
        return D3DERR_NOTAVAILABLE;
    }

    std::vector<FakeAdapter> adapters;
    std::vector<D3DDEVTYPE> creatable; // the device types CreateDevice makes; none unless the test says
    FakeDeviceLog log;
};

inline D3DDISPLAYMODE Mode(UINT width, UINT height, D3DFORMAT format, UINT refresh = 60)
{
    return D3DDISPLAYMODE{width, height, refresh, format};
}

} // namespace testsupport

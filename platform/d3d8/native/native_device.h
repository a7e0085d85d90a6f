// The Direct3D 8 device over the system's own Direct3D 8: the shared device base keeps state and resources in
// memory, as for every backend; this class hands the state that changed to the system's device before each draw,
// keeps a managed-pool copy of every texture and buffer drawn with, and shows the frame with the system's
// Present. Direct3D 8 has no scissor rectangle, so a draw cut to one is drawn through a viewport of that
// rectangle with the projection stretched to match, which leaves every pixel where the whole viewport puts it.
#pragma once

#include "platform/d3d8/device_base.h"
#include "platform/d3d8/native/system_d3d8.h"

#include <vector>

class CNativeDevice : public CDeviceBase {
public:
    // `params` must be resolved already (the system's CreateDevice did that); `device` is taken over.
    CNativeDevice(IDirect3D8 *d3d, SystemD3D8::Device *device, SDL_Window *window, const D3DPRESENT_PARAMETERS &params);

    HRESULT TestCooperativeLevel() override;
    HRESULT Clear(DWORD count, const RECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT *sourceRect, const RECT *destRect, HWND destWindowOverride,
                    const void *dirtyRegion) override;
    // The back buffer surface holds the drawn pixels when it is asked for (screenshots, tests).
    HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface8 **backBufferSurface) override;

    // The presentation parameters as the system's device takes them.
    static SystemD3D8::PresentParameters SystemParameters(const D3DPRESENT_PARAMETERS &params, SDL_Window *window);

protected:
    ~CNativeDevice() override;
    HRESULT Render(const D3DDrawCall &call) override;
    HRESULT OnReset(const D3DPRESENT_PARAMETERS &params) override;

private:
    // What the system's device was last given, so that only changes are handed on; a new or reset device has
    // Direct3D's defaults, which the state's defaults are.
    void TakeDefaults();
    void ApplyStates();
    void ApplyViewportAndProjection();
    bool ApplyResources(const D3DDrawCall &call);

    SystemD3D8::Device *m_device;
    SDL_Window *m_window;
    D3DPRESENT_PARAMETERS m_params;
    DWORD m_renderStates[D3DRS_MAX_STATE];
    DWORD m_stageStates[D3DTSS_MAX_STAGES][D3DTSS_MAX_STATE];
    D3DMATRIX m_world, m_view, m_projection;
    D3DVIEWPORT8 m_viewport;
    D3DMATERIAL8 m_material;
    std::vector<DeviceLight> m_lights;
    const void *m_texture = nullptr;
    const void *m_vertices = nullptr;
    const void *m_indices = nullptr;
    UINT m_stride = 0;
    UINT m_baseVertexIndex = 0;
    DWORD m_fvf = 0;
};

// The part of a Direct3D 8 device that does not depend on how pixels are drawn: state (CDeviceState),
// in-memory resources, rectangle copies, scene bracketing, device loss and Reset with the default-pool rule.
//
// Extension points for a backend (the null device and the OpenGL device derive from this class):
//   - Render(call): draw one validated call with the current State(); raise nothing, return D3D_OK.
//   - Clear, Present: override to clear and show the back buffer (the base does nothing and reports success).
//   - OnReset(params): recreate backend objects for the new presentation parameters; called by Reset after
//     the state went back to its defaults and the back buffer was remade.
//   - Resources stay CMemorySurface / CMemoryTexture / CMemoryVertexBuffer / CMemoryIndexBuffer; a backend
//     mirrors them on the GPU through CMemoryResource::SetBackendData and their change reports.
#pragma once

#include "platform/d3d8/device_state.h"
#include "platform/d3d8/memory_buffer.h"
#include "platform/d3d8/memory_surface.h"
#include "platform/d3d8/memory_texture.h"

#include <memory>

// One draw, already checked against the bound buffers.
struct D3DDrawCall {
    D3DPRIMITIVETYPE type;
    UINT startVertex; // DrawPrimitive: first vertex; DrawIndexedPrimitive: 0
    UINT primitiveCount;
    UINT vertexCount; // vertices (or indices, when indexed) the primitives use
    bool indexed;
    UINT minIndex;    // indexed only
    UINT numVertices; // indexed only
    UINT startIndex;  // indexed only
};

// Vertices (or indices) a list, strip or fan of primitiveCount primitives uses; 0 for an unknown type.
UINT D3DPrimitiveVertexCount(D3DPRIMITIVETYPE type, UINT primitiveCount);

class CDeviceBase : public CRefCounted<IDirect3DDevice8> {
public:
    // params must already name a back buffer size and format (the creator resolves zeros and UNKNOWN).
    CDeviceBase(IDirect3D8 *d3d, const D3DPRESENT_PARAMETERS &params);

    CDeviceState &State() { return m_state; }
    const CDeviceState &State() const { return m_state; }
    // Makes the device lost, as when another program takes the full screen: TestCooperativeLevel reports
    // D3DERR_DEVICENOTRESET and Present D3DERR_DEVICELOST until Reset succeeds.
    void SimulateDeviceLoss() { m_lost = true; }
    // Default-pool resources still alive (each must be released before Reset).
    int LiveDefaultPoolResources() const { return m_link->liveDefaultPool; }

    // Device life
    HRESULT TestCooperativeLevel() override;
    HRESULT GetDirect3D(IDirect3D8 **d3d8) override;
    HRESULT GetDeviceCaps(D3DCAPS8 *caps) override;
    HRESULT GetDisplayMode(D3DDISPLAYMODE *mode) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS *presentationParameters) override;
    HRESULT Present(const RECT *sourceRect, const RECT *destRect, HWND destWindowOverride,
                    const void *dirtyRegion) override;
    HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface8 **backBufferSurface) override;

    // Resources
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8 **texture) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8 **vertexBuffer) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8 **indexBuffer) override;
    HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8 **surface) override;
    HRESULT CopyRects(IDirect3DSurface8 *sourceSurface, const RECT *sourceRectsArray, UINT cRects,
                      IDirect3DSurface8 *destinationSurface, const POINT *destPointsArray) override;

    // Frame
    HRESULT Clear(DWORD count, const RECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT SetViewport(const D3DVIEWPORT8 *viewport) override { return m_state.SetViewport(viewport); }
    HRESULT GetViewport(D3DVIEWPORT8 *viewport) override { return m_state.GetViewport(viewport); }
    HRESULT SetScissorRect(const RECT *rect) override { return m_state.SetScissorRect(rect); }
    HRESULT GetScissorRect(RECT *rect) override { return m_state.GetScissorRect(rect); }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override
    {
        return m_state.SetTransform(state, matrix);
    }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX *matrix) override
    {
        return m_state.GetTransform(state, matrix);
    }
    HRESULT SetMaterial(const D3DMATERIAL8 *material) override { return m_state.SetMaterial(material); }
    HRESULT GetMaterial(D3DMATERIAL8 *material) override { return m_state.GetMaterial(material); }
    HRESULT SetLight(DWORD index, const D3DLIGHT8 *light) override { return m_state.SetLight(index, light); }
    HRESULT GetLight(DWORD index, D3DLIGHT8 *light) override { return m_state.GetLight(index, light); }
    HRESULT LightEnable(DWORD index, BOOL enable) override { return m_state.LightEnable(index, enable); }
    HRESULT GetLightEnable(DWORD index, BOOL *enable) override { return m_state.GetLightEnable(index, enable); }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override
    {
        return m_state.SetRenderState(state, value);
    }
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD *value) override
    {
        return m_state.GetRenderState(state, value);
    }
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8 *texture) override
    {
        return m_state.SetTexture(stage, texture);
    }
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8 **texture) override
    {
        return m_state.GetTexture(stage, texture);
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override
    {
        return m_state.SetTextureStageState(stage, type, value);
    }
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD *value) override
    {
        return m_state.GetTextureStageState(stage, type, value);
    }

    // Geometry
    HRESULT SetVertexShader(DWORD handle) override { return m_state.SetVertexShader(handle); }
    HRESULT GetVertexShader(DWORD *handle) override { return m_state.GetVertexShader(handle); }
    HRESULT SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer8 *streamData, UINT stride) override
    {
        return m_state.SetStreamSource(streamNumber, streamData, stride);
    }
    HRESULT SetIndices(IDirect3DIndexBuffer8 *indexData, UINT baseVertexIndex) override
    {
        return m_state.SetIndices(indexData, baseVertexIndex);
    }
    // Both check that the primitives stay inside the bound buffers (for indexed draws: every index used)
    // before Render sees them.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE primitiveType, UINT minIndex, UINT numVertices, UINT startIndex,
                                 UINT primCount) override;

protected:
    ~CDeviceBase() override;

    virtual HRESULT Render(const D3DDrawCall &call) = 0;
    virtual HRESULT OnReset(const D3DPRESENT_PARAMETERS &params);
    const std::shared_ptr<CDeviceLink> &Link() const { return m_link; }

private:
    HRESULT MakeBackBuffer();

    IDirect3D8 *m_d3d;
    std::shared_ptr<CDeviceLink> m_link;
    D3DPRESENT_PARAMETERS m_params;
    CDeviceState m_state;
    CMemorySurface *m_backBuffer = nullptr;
    bool m_inScene = false;
    bool m_lost = false;
};

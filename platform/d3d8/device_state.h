// Everything a Direct3D 8 device remembers between calls (render and texture-stage states with their
// Direct3D 8 defaults, transforms, material, lights, bound textures and streams, vertex format, viewport),
// kept apart from any backend so the null and the OpenGL device share one implementation.
//
// Extension point for GPU backends: every setter raises a bit in `changed`; before a draw the backend applies
// what the raised bits name and clears them (ClearChanged). Bound textures, streams and indices hold a
// reference, as Direct3D does, so a resource stays alive while it is bound.
#pragma once

#include "platform/d3d8/d3d8.h"

#include <vector>

struct DeviceLight {
    D3DLIGHT8 light;
    bool enabled;
};

struct DeviceStream {
    IDirect3DVertexBuffer8 *buffer;
    UINT stride;
};

class CDeviceState {
public:
    static constexpr UINT kMaxStreams = 16;
    static constexpr UINT kMaxLights = 8;
    static constexpr UINT kTextureTransforms = 8;

    // What changed since the backend last applied the state.
    enum Changed : DWORD {
        ChangedRenderStates = 1 << 0,
        ChangedStageStates = 1 << 1,
        ChangedTransforms = 1 << 2,
        ChangedMaterial = 1 << 3,
        ChangedLights = 1 << 4,
        ChangedTextures = 1 << 5,
        ChangedStreams = 1 << 6,
        ChangedIndices = 1 << 7,
        ChangedVertexShader = 1 << 8,
        ChangedViewport = 1 << 9,
        ChangedAll = 0x3ff
    };

    // autoDepth: whether the device has a depth buffer (D3DRS_ZENABLE defaults to it); the viewport covers
    // the back buffer.
    CDeviceState(bool autoDepth, UINT backBufferWidth, UINT backBufferHeight);
    ~CDeviceState();
    CDeviceState(const CDeviceState &) = delete;
    CDeviceState &operator=(const CDeviceState &) = delete;

    // Back to the defaults of a new device (a Reset does this); bindings are released.
    void SetDefaults(bool autoDepth, UINT backBufferWidth, UINT backBufferHeight);

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD *value) const;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD *value) const;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX *matrix) const;
    HRESULT SetMaterial(const D3DMATERIAL8 *material);
    HRESULT GetMaterial(D3DMATERIAL8 *material) const;
    HRESULT SetLight(DWORD index, const D3DLIGHT8 *light);
    HRESULT GetLight(DWORD index, D3DLIGHT8 *light) const;
    // Enabling a light that was never set gives it Direct3D's default: white, directional, along +z.
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT GetLightEnable(DWORD index, BOOL *enable) const;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8 *texture);
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8 **texture) const;
    HRESULT SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer8 *streamData, UINT stride);
    HRESULT SetIndices(IDirect3DIndexBuffer8 *indexData, UINT baseVertexIndex);
    HRESULT SetVertexShader(DWORD handle);
    HRESULT GetVertexShader(DWORD *handle) const;
    HRESULT SetViewport(const D3DVIEWPORT8 *viewport);
    HRESULT GetViewport(D3DVIEWPORT8 *viewport) const;
    HRESULT SetScissorRect(const RECT *rect);
    HRESULT GetScissorRect(RECT *rect) const;

    // Direct reads for backends.
    DWORD RenderState(D3DRENDERSTATETYPE state) const { return renderStates[state]; }
    DWORD StageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const { return stageStates[stage][type]; }
    const D3DMATRIX &World() const { return world; }
    const D3DMATRIX &View() const { return view; }
    const D3DMATRIX &Projection() const { return projection; }
    void ClearChanged() { changed = 0; }

    DWORD renderStates[D3DRS_MAX_STATE];
    DWORD stageStates[D3DTSS_MAX_STAGES][D3DTSS_MAX_STATE];
    D3DMATRIX world;
    D3DMATRIX view;
    D3DMATRIX projection;
    D3DMATRIX textureTransforms[kTextureTransforms];
    D3DMATERIAL8 material;
    // Index = light number; lights never set are absent (the vector grows as lights are set).
    std::vector<DeviceLight> lights;
    IDirect3DBaseTexture8 *textures[D3DTSS_MAX_STAGES];
    DeviceStream streams[kMaxStreams];
    IDirect3DIndexBuffer8 *indices;
    UINT baseVertexIndex;
    DWORD vertexShader;
    D3DVIEWPORT8 viewport;
    // The whole back buffer until set, as in Direct3D 9.
    RECT scissorRect;
    DWORD changed;

private:
    const D3DMATRIX *TransformSlot(D3DTRANSFORMSTATETYPE state) const;
    void ReleaseBindings();
};

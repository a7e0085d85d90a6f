// The Direct3D 8 interfaces the program draws through. Each backend (null, gl) implements them;
// the game sees only these declarations.
#pragma once

#include "platform/d3d8/d3d8_types.h"

// Splits drawing into a chain of reference-counted objects: IDirect3D8 answers questions about the
// adapter and makes the device, and the device makes the textures, buffers and surfaces. The
// caller fills a resource between a lock and an unlock, binds it to the device and draws. A draw
// call carries only ranges; textures, streams, transforms and render states come from what was
// last set on the device. The methods are pure virtual, so calling code does not depend on the
// backend behind the pointer.
struct IDirect3D8;
struct IDirect3DDevice8;
struct IDirect3DSurface8;
struct IDirect3DBaseTexture8;
struct IDirect3DTexture8;
struct IDirect3DVertexBuffer8;
struct IDirect3DIndexBuffer8;

typedef IDirect3D8 *LPDIRECT3D8;
typedef IDirect3DDevice8 *LPDIRECT3DDEVICE8;
typedef IDirect3DSurface8 *LPDIRECT3DSURFACE8;
typedef IDirect3DBaseTexture8 *LPDIRECT3DBASETEXTURE8;
typedef IDirect3DTexture8 *LPDIRECT3DTEXTURE8;
typedef IDirect3DVertexBuffer8 *LPDIRECT3DVERTEXBUFFER8;
typedef IDirect3DIndexBuffer8 *LPDIRECT3DINDEXBUFFER8;

// The list leaves out some of the system interface's methods, such as RegisterSoftwareDevice
// before GetAdapterCount, so the virtual table slots differ and a pointer to the system's own
// object cannot simply be cast to this type.
struct IDirect3D8 : IUnknown {
    virtual UINT GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8 *identifier) = 0;
    virtual UINT GetAdapterModeCount(UINT adapter) = 0;
    // Modes are numbered from 0 to GetAdapterModeCount - 1.
    virtual HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE *displayMode) = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE *displayMode) = 0;
    virtual HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE checkType, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL windowed) = 0;
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE rType, D3DFORMAT checkFormat) = 0;
    virtual HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT surfaceFormat,
                                               BOOL windowed, D3DMULTISAMPLE_TYPE multiSampleType) = 0;
    virtual HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE deviceType, D3DCAPS8 *caps) = 0;
    // The presentation parameters are not const because zero sizes and an unknown format are
    // resolved before the device is built on them.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags,
                                 D3DPRESENT_PARAMETERS *presentationParameters,
                                 IDirect3DDevice8 **returnedDeviceInterface) = 0;
};

struct IDirect3DDevice8 : IUnknown {
    // Device life
    virtual HRESULT TestCooperativeLevel() = 0;
    // Hands out a counted reference, which the caller must release.
    virtual HRESULT GetDirect3D(IDirect3D8 **d3d8) = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS8 *caps) = 0;
    virtual HRESULT GetDisplayMode(D3DDISPLAYMODE *mode) = 0;
    // Default-pool resources must be released first. Success puts states back to their defaults
    // and drops the bindings, so the caller has to set them again.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS *presentationParameters) = 0;
    // Returns D3DERR_DEVICELOST while the device is lost; TestCooperativeLevel then tells when
    // Reset may be tried.
    virtual HRESULT Present(const RECT *sourceRect, const RECT *destRect, HWND destWindowOverride,
                            const void *dirtyRegion) = 0;
    // The surface comes with a reference of its own, to be released before Reset, which remakes
    // the back buffer.
    virtual HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface8 **backBufferSurface) = 0;

    // Resources
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture8 **texture) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer8 **vertexBuffer) = 0;
    // The length is in bytes, not indices: six 16-bit indices need 12.
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer8 **indexBuffer) = 0;
    virtual HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8 **surface) = 0;
    // Copies without stretching or converting formats. Null source rectangles mean the whole
    // surface, and null points keep the source positions.
    virtual HRESULT CopyRects(IDirect3DSurface8 *sourceSurface, const RECT *sourceRectsArray, UINT cRects,
                              IDirect3DSurface8 *destinationSurface, const POINT *destPointsArray) = 0;

    // Frame
    virtual HRESULT Clear(DWORD count, const RECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8 *viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT8 *viewport) = 0;
    // Our one addition from Direct3D 9: while D3DRS_SCISSORTESTENABLE is on, drawing touches only this
    // rectangle of the render target (rows from the top), so a frame can redraw a part of the last one.
    virtual HRESULT SetScissorRect(const RECT *rect) = 0;
    virtual HRESULT GetScissorRect(RECT *rect) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX *matrix) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL8 *material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL8 *material) = 0;
    virtual HRESULT SetLight(DWORD index, const D3DLIGHT8 *light) = 0;
    virtual HRESULT GetLight(DWORD index, D3DLIGHT8 *light) = 0;
    virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
    virtual HRESULT GetLightEnable(DWORD index, BOOL *enable) = 0;
    // Float-valued states travel as their bit pattern, so 1.0f is passed as 0x3F800000, not as 1.
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD *value) = 0;
    // The binding holds a reference until it is replaced, so the caller may release its own; null
    // unbinds the stage.
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8 *texture) = 0;
    virtual HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8 **texture) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD *value) = 0;

    // Geometry
    virtual HRESULT SetVertexShader(DWORD handle) = 0;
    // With no method here to create shaders, the handle is a vertex format (FVF) code.
    virtual HRESULT GetVertexShader(DWORD *handle) = 0;
    virtual HRESULT SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer8 *streamData, UINT stride) = 0;
    // The base is added to each index at draw time: with base 100, index 5 reads vertex 105.
    virtual HRESULT SetIndices(IDirect3DIndexBuffer8 *indexData, UINT baseVertexIndex) = 0;
    // Counts primitives, not vertices: two triangles use six vertices as a list but four as a
    // strip or fan.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount) = 0;
    // minIndex and numVertices bound the vertices used, counted before the base is added;
    // startIndex is a position in the index buffer.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE primitiveType, UINT minIndex, UINT numVertices,
                                         UINT startIndex, UINT primCount) = 0;
};

struct IDirect3DResource8 : IUnknown {
    virtual HRESULT GetDevice(IDirect3DDevice8 **device) = 0;
    virtual D3DRESOURCETYPE GetType() = 0;
};

// Not an IDirect3DResource8, as in Direct3D 8 itself, so it declares GetDevice again and has no
// GetType.
struct IDirect3DSurface8 : IUnknown {
    virtual HRESULT GetDevice(IDirect3DDevice8 **device) = 0;
    virtual HRESULT GetDesc(D3DSURFACE_DESC *desc) = 0;
    // Step between rows by the returned pitch, which may exceed the row's pixel bytes. A null
    // rectangle locks the whole surface.
    virtual HRESULT LockRect(D3DLOCKED_RECT *lockedRect, const RECT *rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

struct IDirect3DBaseTexture8 : IDirect3DResource8 {
    virtual DWORD GetLevelCount() = 0;
};

struct IDirect3DTexture8 : IDirect3DBaseTexture8 {
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC *desc) = 0;
    // Adds a reference to the level's surface, which the caller releases.
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8 **surfaceLevel) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT *lockedRect, const RECT *rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

struct IDirect3DVertexBuffer8 : IDirect3DResource8 {
    // Offset and size are in bytes; zero for both locks the whole buffer. The pointer is good only
    // until Unlock.
    virtual HRESULT Lock(UINT offsetToLock, UINT sizeToLock, BYTE **data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC *desc) = 0;
};

struct IDirect3DIndexBuffer8 : IDirect3DResource8 {
    virtual HRESULT Lock(UINT offsetToLock, UINT sizeToLock, BYTE **data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC *desc) = 0;
};

// Creates the Direct3D object of the first backend of this target that a window can draw with
// (platform/d3d8/backends); null when none can be used.
IDirect3D8 *Direct3DCreate8(UINT sdkVersion);
// Our own addition: why the backends last tried could not be used, in plain words for the player ("" while
// nothing has failed). Direct3D's codes alone cannot say that no display was reachable or which OpenGL version
// the driver offered instead of 3.3.
const char *Direct3DFailureReason();

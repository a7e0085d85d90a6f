// Backend-independent device behaviour: resources in memory, copies, scenes, loss and Reset, draw checks.
#include "platform/d3d8/device_base.h"

#include <algorithm>

// Keeps the device's resources and state in memory and checks each call, leaving the pixels to a
// derived class. A draw call turns its primitive count into a vertex or index count, proves that
// this range lies inside the buffers bound in m_state, and only then reaches Render. Resources are
// made with m_link, a shared object through which the device counts live default-pool resources
// and tells survivors that it is gone. Reset relies on that count and rebuilds back buffer and
// state before it calls OnReset. Losing the device only sets a flag, which a successful Reset
// clears.
UINT D3DPrimitiveVertexCount(D3DPRIMITIVETYPE type, UINT primitiveCount)
{
    // 64 bits keep the products from wrapping: 0x60000000 triangles in a list need 0x120000000
    // vertices, which in 32 bits would look like 0x20000000 and could pass the range checks.
    const uint64_t n = primitiveCount;
    // Stays 0 for a type the switch does not know.
    uint64_t count = 0;
    switch (type) {
    case D3DPT_POINTLIST:
        count = n;
        break;
    case D3DPT_LINELIST:
        count = 2 * n;
        break;
    case D3DPT_LINESTRIP:
        // After the first vertex each line adds one, as it starts where the last one ended.
        count = n + 1;
        break;
    case D3DPT_TRIANGLELIST:
        count = 3 * n;
        break;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        // The first triangle takes three vertices and each later one adds a single vertex: 4
        // triangles use 6.
        count = n + 2;
        break;
    }
    // A count beyond 32 bits becomes 0, which both draw methods refuse.
    return count > 0xffffffffu ? 0 : static_cast<UINT>(count);
}

// Holds a reference to its parent for as long as the device lives, since the capability and
// display mode queries are passed on to it.
CDeviceBase::CDeviceBase(IDirect3D8 *d3d, const D3DPRESENT_PARAMETERS &params)
    : m_d3d(d3d), m_link(std::make_shared<CDeviceLink>()), m_params(params),
      m_state(params.EnableAutoDepthStencil != FALSE, params.BackBufferWidth, params.BackBufferHeight)
{
    if (m_d3d)
        m_d3d->AddRef();
    // Filled in before MakeBackBuffer, which hands this link to the new surface.
    m_link->device = this;
    MakeBackBuffer();
}

CDeviceBase::~CDeviceBase()
{
    // Resources that outlive the device find it gone instead of dangling.
    m_link->device = nullptr;
    SAFE_RELEASE(m_backBuffer);
    SAFE_RELEASE(m_d3d);
}

// Used by the constructor and by Reset. Only the device's own reference to the old surface is
// dropped, so a caller still holding one from GetBackBuffer keeps that old surface, not the new
// one.
HRESULT CDeviceBase::MakeBackBuffer()
{
    SAFE_RELEASE(m_backBuffer);
    return CMemorySurface::Create(m_link, m_params.BackBufferWidth, m_params.BackBufferHeight,
                                  m_params.BackBufferFormat, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET, false,
                                  &m_backBuffer);
}

// A lost device counts as ready for Reset at once, so a caller polling here never has to wait
// through D3DERR_DEVICELOST.
HRESULT CDeviceBase::TestCooperativeLevel() { return m_lost ? D3DERR_DEVICENOTRESET : D3D_OK; }

HRESULT CDeviceBase::GetDirect3D(IDirect3D8 **d3d8)
{
    if (!d3d8 || !m_d3d)
        return D3DERR_INVALIDCALL;
    m_d3d->AddRef();
    *d3d8 = m_d3d;
    return D3D_OK;
}

HRESULT CDeviceBase::GetDeviceCaps(D3DCAPS8 *caps)
{
    return m_d3d ? m_d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, caps) : D3DERR_INVALIDCALL;
}

HRESULT CDeviceBase::GetDisplayMode(D3DDISPLAYMODE *mode)
{
    return m_d3d ? m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, mode) : D3DERR_INVALIDCALL;
}

// Works in a fixed order: drop the bindings, check the default pool, settle the parameters, remake
// the back buffer, set the state for the new size, then let the backend follow. A failure at any
// step leaves m_lost as it was, so a lost device stays lost and Reset can be tried again.
HRESULT CDeviceBase::Reset(D3DPRESENT_PARAMETERS *presentationParameters)
{
    if (!presentationParameters)
        return D3DERR_INVALIDCALL;
    // Default-pool resources cannot survive a reset; their owners must have dropped them first. The device's
    // own bindings (the last stream, indices and textures drawn with) go with the rest of its state and do not
    // keep a dropped resource alive.
    m_state.SetDefaults(m_params.EnableAutoDepthStencil != FALSE, m_params.BackBufferWidth, m_params.BackBufferHeight);
    // By now the state has gone back to its defaults, so even a refused Reset costs the caller its
    // settings and bindings.
    if (m_link->liveDefaultPool > 0)
        return D3DERR_INVALIDCALL;
    D3DPRESENT_PARAMETERS params = *presentationParameters;
    // Zero or D3DFMT_UNKNOWN means "as before": a width of 0 on a device 640 wide stays 640. The
    // caller gets the settled values back.
    if (params.BackBufferWidth == 0)
        params.BackBufferWidth = m_params.BackBufferWidth;
    if (params.BackBufferHeight == 0)
        params.BackBufferHeight = m_params.BackBufferHeight;
    if (params.BackBufferFormat == D3DFMT_UNKNOWN)
        params.BackBufferFormat = m_params.BackBufferFormat;
    m_params = params;
    *presentationParameters = params;
    HRESULT hr = MakeBackBuffer();
    if (FAILED(hr))
        return hr;
    // The second time, now with the new size: going from 640x480 to 800x600, the first call left
    // viewport and scissor rectangle at 640x480.
    m_state.SetDefaults(params.EnableAutoDepthStencil != FALSE, params.BackBufferWidth, params.BackBufferHeight);
    // A scene left open before the reset is forgotten, so the next BeginScene succeeds.
    m_inScene = false;
    hr = OnReset(params);
    if (SUCCEEDED(hr))
        m_lost = false;
    return hr;
}

HRESULT CDeviceBase::OnReset(const D3DPRESENT_PARAMETERS &) { return D3D_OK; }

HRESULT CDeviceBase::Present(const RECT *, const RECT *, HWND, const void *)
{
    return m_lost ? D3DERR_DEVICELOST : D3D_OK;
}

HRESULT CDeviceBase::GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE, IDirect3DSurface8 **backBufferSurface)
{
    // There is one back buffer, number 0; the pointer is null if making it failed.
    if (!backBufferSurface || backBuffer != 0 || !m_backBuffer)
        return D3DERR_INVALIDCALL;
    m_backBuffer->AddRef();
    *backBufferSurface = m_backBuffer;
    return D3D_OK;
}

HRESULT CDeviceBase::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                   IDirect3DTexture8 **texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    // The local pointer is needed because a CMemoryTexture ** does not convert to an
    // IDirect3DTexture8 **. It starts null, so a Create that fails without setting it hands null
    // to the caller. The other creating methods do the same.
    CMemoryTexture *made = nullptr;
    const HRESULT hr = CMemoryTexture::Create(m_link, width, height, levels, usage, format, pool, &made);
    *texture = made;
    return hr;
}

HRESULT CDeviceBase::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                        IDirect3DVertexBuffer8 **vertexBuffer)
{
    if (!vertexBuffer)
        return D3DERR_INVALIDCALL;
    CMemoryVertexBuffer *made = nullptr;
    const HRESULT hr = CMemoryVertexBuffer::Create(m_link, length, usage, fvf, pool, &made);
    *vertexBuffer = made;
    return hr;
}

HRESULT CDeviceBase::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                       IDirect3DIndexBuffer8 **indexBuffer)
{
    if (!indexBuffer)
        return D3DERR_INVALIDCALL;
    CMemoryIndexBuffer *made = nullptr;
    const HRESULT hr = CMemoryIndexBuffer::Create(m_link, length, usage, format, pool, &made);
    *indexBuffer = made;
    return hr;
}

HRESULT CDeviceBase::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8 **surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    CMemorySurface *made = nullptr;
    // Image surfaces live in system memory, so they do not have to be released for a Reset.
    const HRESULT hr = CMemorySurface::Create(m_link, width, height, format, D3DPOOL_SYSTEMMEM, 0, true, &made);
    *surface = made;
    return hr;
}

HRESULT CDeviceBase::CopyRects(IDirect3DSurface8 *sourceSurface, const RECT *sourceRectsArray, UINT cRects,
                               IDirect3DSurface8 *destinationSurface, const POINT *destPointsArray)
{
    return CopySurfaceRects(sourceSurface, sourceRectsArray, cRects, destinationSurface, destPointsArray);
}

// Checks the arguments only: a count needs its rectangles, and at least one of target, depth and
// stencil must be named.
HRESULT CDeviceBase::Clear(DWORD count, const RECT *rects, DWORD flags, D3DCOLOR, float, DWORD)
{
    if ((count > 0 && !rects) || (flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) == 0)
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT CDeviceBase::BeginScene()
{
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT CDeviceBase::EndScene()
{
    if (!m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

// Draws from stream 0 alone; buffers bound to other streams are not looked at.
HRESULT CDeviceBase::DrawPrimitive(D3DPRIMITIVETYPE primitiveType, UINT startVertex, UINT primitiveCount)
{
    const UINT vertexCount = D3DPrimitiveVertexCount(primitiveType, primitiveCount);
    const DeviceStream &stream = m_state.streams[0];
    // The cast gives null both for an empty stream and for a buffer of a foreign class, so one
    // test below refuses both.
    auto *buffer = dynamic_cast<CMemoryVertexBuffer *>(stream.buffer);
    if (vertexCount == 0 || !buffer || stream.stride == 0 || buffer->IsLocked())
        return D3DERR_INVALIDCALL;
    // The end of the range in bytes, in 64 bits: 6 vertices from vertex 4 with a stride of 20 need
    // (4 + 6) * 20 = 200 bytes, and a buffer of exactly 200 passes.
    if ((static_cast<uint64_t>(startVertex) + vertexCount) * stream.stride > buffer->Length())
        return D3DERR_INVALIDCALL;
    return Render({primitiveType, startVertex, primitiveCount, vertexCount, false, 0, 0, 0});
}

HRESULT CDeviceBase::DrawIndexedPrimitive(D3DPRIMITIVETYPE primitiveType, UINT minIndex, UINT numVertices,
                                          UINT startIndex, UINT primCount)
{
    // For indexed draws the same rule counts indices; how many vertices they reach is found
    // further down.
    const UINT indexCount = D3DPrimitiveVertexCount(primitiveType, primCount);
    const DeviceStream &stream = m_state.streams[0];
    auto *buffer = dynamic_cast<CMemoryVertexBuffer *>(stream.buffer);
    auto *indices = dynamic_cast<CMemoryIndexBuffer *>(m_state.indices);
    if (indexCount == 0 || !buffer || !indices || stream.stride == 0 || buffer->IsLocked() || indices->IsLocked())
        return D3DERR_INVALIDCALL;
    // Must precede the MaxIndex call, which is asked about this same range of indices.
    if ((static_cast<uint64_t>(startIndex) + indexCount) * indices->IndexSize() > indices->Length())
        return D3DERR_INVALIDCALL;
    // Every index the primitives use must name a vertex inside the buffer, whatever minIndex and numVertices
    // claim: a backend reads the vertices the indices name.
    const uint64_t lastVertex = static_cast<uint64_t>(m_state.baseVertexIndex) +
                                std::max<uint64_t>(indices->MaxIndex(startIndex, indexCount),
                                                   static_cast<uint64_t>(minIndex) + numVertices - (numVertices > 0));
    // lastVertex counts from 0, hence the added 1. With a base of 100, a highest index of 3,
    // minIndex 0 and numVertices 4, both candidates are 3, so the last vertex is 103 and the
    // buffer must hold 104.
    if ((lastVertex + 1) * stream.stride > buffer->Length())
        return D3DERR_INVALIDCALL;
    // The start vertex is 0 here, and the fourth value carries the number of indices.
    return Render({primitiveType, 0, primCount, indexCount, true, minIndex, numVertices, startIndex});
}

// In-memory textures: the mip chain of memory surfaces and access to each level.
#include "platform/d3d8/memory_texture.h"

// Builds a texture as a vector of memory surfaces, one per mip level, and forwards each per-level
// call to the surface at that index. Create settles the number and size of the levels, and no
// other method here adds or removes one. Level() gives null for an index past the end, which the
// description, lock and surface calls turn into D3DERR_INVALIDCALL. The texture holds one
// reference on each surface and drops it in its destructor.
HRESULT CMemoryTexture::Create(const std::shared_ptr<CDeviceLink> &link, UINT width, UINT height, UINT levels,
                               DWORD usage, D3DFORMAT format, D3DPOOL pool, CMemoryTexture **texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (width == 0 || height == 0)
        return D3DERR_INVALIDCALL;
    UINT chain = 1;
    // Each side halves until it reaches 1 and then waits for the other: 8 x 2 goes to 4 x 1, 2 x 1
    // and 1 x 1, so chain ends at 4.
    for (UINT w = width, h = height; w > 1 || h > 1; w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
        ++chain;
    if (levels == 0 || levels > chain)
        levels = chain;

    CMemoryTexture *made = new CMemoryTexture(link, pool);
    UINT w = width, h = height;
    for (UINT i = 0; i < levels; ++i) {
        CMemorySurface *level = nullptr;
        const HRESULT hr = CMemorySurface::Create(link, w, h, format, pool, usage, false, &level);
        if (FAILED(hr)) {
            // The levels made so far are already in m_levels, so the destructor gives them back;
            // *texture is still null for the caller.
            made->Release();
            return hr;
        }
        made->m_levels.push_back(level);
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    *texture = made;
    return D3D_OK;
}

CMemoryTexture::CMemoryTexture(std::shared_ptr<CDeviceLink> link, D3DPOOL pool)
    : CMemoryResource(std::move(link), pool, true)
{
}

CMemoryTexture::~CMemoryTexture()
{
    for (CMemorySurface *level : m_levels)
        level->Release();
}

HRESULT CMemoryTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC *desc)
{
    CMemorySurface *surface = Level(level);
    return surface ? surface->GetDesc(desc) : D3DERR_INVALIDCALL;
}

HRESULT CMemoryTexture::GetSurfaceLevel(UINT level, IDirect3DSurface8 **surfaceLevel)
{
    if (!surfaceLevel)
        return D3DERR_INVALIDCALL;
    *surfaceLevel = Level(level);
    // Level() adds no reference, so the caller's own is taken only after this null check.
    if (!*surfaceLevel)
        return D3DERR_INVALIDCALL;
    (*surfaceLevel)->AddRef();
    return D3D_OK;
}

HRESULT CMemoryTexture::LockRect(UINT level, D3DLOCKED_RECT *lockedRect, const RECT *rect, DWORD flags)
{
    CMemorySurface *surface = Level(level);
    return surface ? surface->LockRect(lockedRect, rect, flags) : D3DERR_INVALIDCALL;
}

HRESULT CMemoryTexture::UnlockRect(UINT level)
{
    CMemorySurface *surface = Level(level);
    return surface ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}

// A texture whose levels are memory surfaces: level 0 at full size, each further level half as large.
// A backend uploads a level when that level's surface reports a change (CMemorySurface::IsDirty).
#pragma once

#include "platform/d3d8/memory_surface.h"

class CMemoryTexture : public CRefCounted<IDirect3DTexture8>, public CMemoryResource {
public:
    // levels 0 asks for the whole chain down to 1 x 1.
    static HRESULT Create(const std::shared_ptr<CDeviceLink> &link, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, CMemoryTexture **texture);

    // IDirect3DResource8 / IDirect3DBaseTexture8 / IDirect3DTexture8
    HRESULT GetDevice(IDirect3DDevice8 **device) override { return DeviceOf(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return static_cast<DWORD>(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC *desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8 **surfaceLevel) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT *lockedRect, const RECT *rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    // The level's surface without a new reference; null past the last level.
    CMemorySurface *Level(UINT level) const { return level < m_levels.size() ? m_levels[level] : nullptr; }
    D3DFORMAT Format() const { return m_levels[0]->Format(); }

protected:
    ~CMemoryTexture() override;

private:
    CMemoryTexture(std::shared_ptr<CDeviceLink> link, D3DPOOL pool);

    // Each level holds its own reference count: a level surface handed out stays valid after the texture goes.
    std::vector<CMemorySurface *> m_levels;
};

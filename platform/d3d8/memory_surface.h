// A surface whose pixels live in memory in their own pixel format, rows packed without padding;
// the storage of every texture level, image surface and back buffer of the null and GL backends.
#pragma once

#include "platform/d3d8/memory_resource.h"
#include "platform/win32/ref_counted.h"

#include <vector>

class CMemorySurface : public CRefCounted<IDirect3DSurface8>, public CMemoryResource {
public:
    // Formats without a known pixel size are refused by Create.
    static HRESULT Create(std::shared_ptr<CDeviceLink> link, UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                          DWORD usage, bool counted, CMemorySurface **surface);

    // IDirect3DSurface8
    HRESULT GetDevice(IDirect3DDevice8 **device) override { return DeviceOf(device); }
    HRESULT GetDesc(D3DSURFACE_DESC *desc) override;
    // A rectangle must lie inside the surface; one lock at a time.
    HRESULT LockRect(D3DLOCKED_RECT *lockedRect, const RECT *rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    UINT Width() const { return m_width; }
    UINT Height() const { return m_height; }
    D3DFORMAT Format() const { return m_format; }
    UINT BytesPerPixel() const { return m_bytesPerPixel; }
    UINT Pitch() const { return m_width * m_bytesPerPixel; }
    BYTE *Bits() { return m_bits.data(); }
    const BYTE *Bits() const { return m_bits.data(); }
    bool IsLocked() const { return m_locked; }
    // True when r lies inside the surface (an empty rectangle at the edge counts as inside).
    bool Contains(const RECT &r) const;

    // Change report for GPU backends: the union of everything written since the last ClearDirty.
    bool IsDirty() const { return m_dirty; }
    const RECT &DirtyRect() const { return m_dirtyRect; }
    void ClearDirty() { m_dirty = false; }
    // Records a write made directly through Bits().
    void MarkDirty(const RECT &r);

private:
    CMemorySurface(std::shared_ptr<CDeviceLink> link, UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                   DWORD usage, bool counted);

    UINT m_width;
    UINT m_height;
    D3DFORMAT m_format;
    UINT m_bytesPerPixel;
    DWORD m_usage;
    std::vector<BYTE> m_bits;
    bool m_locked = false;
    bool m_lockReadOnly = false;
    RECT m_lockRect = {};
    bool m_dirty = false;
    RECT m_dirtyRect = {};
};

// IDirect3DDevice8::CopyRects between memory surfaces: each rectangle copied unscaled to its point, in order.
// Both surfaces must be memory surfaces of one format and unlocked, and every rectangle must fit in the source
// and, at its point, in the destination; otherwise nothing at all is written and D3DERR_INVALIDCALL returned.
// Null rectangles mean the whole source; null points mean each rectangle's own top-left corner.
HRESULT CopySurfaceRects(IDirect3DSurface8 *sourceSurface, const RECT *sourceRects, UINT count,
                         IDirect3DSurface8 *destinationSurface, const POINT *destPoints);

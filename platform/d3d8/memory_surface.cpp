// In-memory surfaces: locking, change reports and the exact rectangle copy.
#include "platform/d3d8/memory_surface.h"

#include <algorithm>
#include <cstring>

namespace {

// The smallest rectangle around both, including pixels in neither: (0,0)-(8,8) and (16,16)-(24,24)
// give (0,0)-(24,24).
RECT Union(const RECT &a, const RECT &b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

} // namespace

HRESULT CMemorySurface::Create(std::shared_ptr<CDeviceLink> link, UINT width, UINT height, D3DFORMAT format,
                               D3DPOOL pool, DWORD usage, bool counted, CMemorySurface **surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // Sizes beyond any real texture are refused before anything is allocated.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || D3DFormatBytesPerPixel(format) == 0)
        return D3DERR_INVALIDCALL;
    *surface = new CMemorySurface(std::move(link), width, height, format, pool, usage, counted);
    return D3D_OK;
}

// m_bits is sized from m_bytesPerPixel, so that member must stay declared before it: members are
// initialised in order of declaration.
CMemorySurface::CMemorySurface(std::shared_ptr<CDeviceLink> link, UINT width, UINT height, D3DFORMAT format,
                               D3DPOOL pool, DWORD usage, bool counted)
    : CMemoryResource(std::move(link), pool, counted), m_width(width), m_height(height), m_format(format),
      m_bytesPerPixel(D3DFormatBytesPerPixel(format)), m_usage(usage),
      m_bits(static_cast<size_t>(width) * height * m_bytesPerPixel, 0)
{
}

HRESULT CMemorySurface::GetDesc(D3DSURFACE_DESC *desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    desc->Format = m_format;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = m_usage;
    desc->Pool = Pool();
    desc->Size = static_cast<UINT>(m_bits.size());
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->Width = m_width;
    desc->Height = m_height;
    return D3D_OK;
}

// Edges may touch but not cross: in a surface 64 wide, left 64 with right 64 passes and right 65
// fails. The casts keep the comparison signed.
bool CMemorySurface::Contains(const RECT &r) const
{
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
           static_cast<int64_t>(r.right) <= m_width && static_cast<int64_t>(r.bottom) <= m_height;
}

HRESULT CMemorySurface::LockRect(D3DLOCKED_RECT *lockedRect, const RECT *rect, DWORD flags)
{
    if (!lockedRect || m_locked)
        return D3DERR_INVALIDCALL;
    const RECT whole = {0, 0, static_cast<LONG>(m_width), static_cast<LONG>(m_height)};
    const RECT area = rect ? *rect : whole;
    if (!Contains(area))
        return D3DERR_INVALIDCALL;
    m_locked = true;
    m_lockReadOnly = (flags & D3DLOCK_READONLY) != 0;
    m_lockRect = area;
    lockedRect->Pitch = static_cast<INT>(Pitch());
    // The pointer starts at the rectangle's first pixel, but Pitch stays that of a whole row. With
    // 64 pixels of 4 bytes a row, a lock at (8, 2) starts at byte 2 * 256 + 32 = 544.
    lockedRect->pBits = m_bits.data() + static_cast<size_t>(area.top) * Pitch() + area.left * m_bytesPerPixel;
    return D3D_OK;
}

HRESULT CMemorySurface::UnlockRect()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    // The whole locked rectangle is reported as written, whatever the caller really changed.
    if (!m_lockReadOnly)
        MarkDirty(m_lockRect);
    return D3D_OK;
}

void CMemorySurface::MarkDirty(const RECT &r)
{
    // An empty rectangle is dropped, as its corners would still stretch the union and raise the
    // version for no change.
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    // ClearDirty lowers only the flag and leaves the old rectangle behind, so the flag decides
    // whether there is anything to unite with.
    m_dirtyRect = m_dirty ? Union(m_dirtyRect, r) : r;
    m_dirty = true;
    Touch();
}

HRESULT CopySurfaceRects(IDirect3DSurface8 *sourceSurface, const RECT *sourceRects, UINT count,
                         IDirect3DSurface8 *destinationSurface, const POINT *destPoints)
{
    // The cast gives null both for a null pointer and for a surface of another class, so one test
    // refuses either.
    auto *src = dynamic_cast<CMemorySurface *>(sourceSurface);
    auto *dst = dynamic_cast<CMemorySurface *>(destinationSurface);
    if (!src || !dst || src->Format() != dst->Format() || src->IsLocked() || dst->IsLocked())
        return D3DERR_INVALIDCALL;

    const RECT whole = {0, 0, static_cast<LONG>(src->Width()), static_cast<LONG>(src->Height())};
    // Without rectangles the caller's count is ignored, so even 0 copies the whole source, and at
    // most the first point is read.
    if (!sourceRects)
        count = 1;
    auto rectAt = [&](UINT i) { return sourceRects ? sourceRects[i] : whole; };
    // Gives the destination rectangle, or one with left -1 if it does not fit; a fitting one has
    // left 0 or more, so the check below needs only left. A 32-wide rectangle put at x = 40 in a
    // 64-wide surface ends at 72 and is refused.
    auto targetAt = [&](UINT i) {
        const RECT r = rectAt(i);
        const POINT p = destPoints ? destPoints[i] : POINT{r.left, r.top};
        // 64-bit sums: a hostile point plus a width must not wrap into the surface.
        const int64_t right = static_cast<int64_t>(p.x) + (static_cast<int64_t>(r.right) - r.left);
        const int64_t bottom = static_cast<int64_t>(p.y) + (static_cast<int64_t>(r.bottom) - r.top);
        const bool fits = p.x >= 0 && p.y >= 0 && right <= dst->Width() && bottom <= dst->Height();
        return fits ? RECT{p.x, p.y, static_cast<LONG>(right), static_cast<LONG>(bottom)} : RECT{-1, -1, -1, -1};
    };

    // Everything is checked before anything is written, so a refused call leaves the destination as it was.
    for (UINT i = 0; i < count; ++i)
        if (!src->Contains(rectAt(i)) || targetAt(i).left < 0)
            return D3DERR_INVALIDCALL;

    const UINT bpp = src->BytesPerPixel();
    std::vector<BYTE> scratch;
    for (UINT i = 0; i < count; ++i) {
        const RECT r = rectAt(i);
        const RECT t = targetAt(i);
        const size_t rowBytes = static_cast<size_t>(r.right - r.left) * bpp;
        // An empty rectangle passes the checks but copies nothing and leaves the destination's
        // change report alone.
        if (rowBytes == 0 || r.bottom == r.top)
            continue;
        const BYTE *from = src->Bits() + static_cast<size_t>(r.top) * src->Pitch() + r.left * bpp;
        BYTE *to = dst->Bits() + static_cast<size_t>(t.top) * dst->Pitch() + t.left * bpp;
        const int rows = r.bottom - r.top;
        // Moving rows 0 to 3 down by one directly would overwrite row 1 before it was read. Only
        // each single rectangle is protected: a later one in the same call reads what earlier ones
        // wrote.
        if (src == dst) {
            // A copy within one surface may overlap itself; going through a scratch copy keeps it exact.
            scratch.resize(rowBytes * rows);
            for (int y = 0; y < rows; ++y)
                std::memcpy(&scratch[y * rowBytes], from + static_cast<size_t>(y) * src->Pitch(), rowBytes);
            from = scratch.data();
            for (int y = 0; y < rows; ++y)
                std::memcpy(to + static_cast<size_t>(y) * dst->Pitch(), from + y * rowBytes, rowBytes);
        } else {
            for (int y = 0; y < rows; ++y)
                std::memcpy(to + static_cast<size_t>(y) * dst->Pitch(), from + static_cast<size_t>(y) * src->Pitch(),
                            rowBytes);
        }
        // Marked once for each rectangle copied, so three of them raise the version by three and
        // leave one dirty rectangle around them all.
        dst->MarkDirty(t);
    }
    return D3D_OK;
}

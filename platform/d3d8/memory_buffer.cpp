// In-memory vertex and index buffers: locking and the changed byte range.
#include "platform/d3d8/memory_buffer.h"

#include <algorithm>

namespace {

// Larger than any buffer the program makes by far; refusing it keeps a bad length from exhausting memory.
constexpr UINT kMaxBufferLength = 256u << 20;

} // namespace

// The lock only records its range and hands out a pointer into the buffer's own bytes; Unlock uses
// the record for the change report.
HRESULT CBufferStorage::Lock(UINT offsetToLock, UINT sizeToLock, BYTE **data, DWORD flags)
{
    // A refused second lock leaves *data as it was, while a refused range sets it to null.
    if (!data || m_locked)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    // Worked out in 64 bits so the sum cannot wrap: offset 0xFFFFFFF0 plus size 0x20 stays
    // 0x100000010, far past the end.
    const uint64_t begin = offsetToLock;
    // In a 100-byte buffer, offset 40 with size 0 locks [40, 100) and offset 100 with size 0 is an
    // empty lock; offset 101 with size 0 fails because begin exceeds end.
    const uint64_t end = sizeToLock == 0 ? m_bytes.size() : begin + sizeToLock;
    if (begin > end || end > m_bytes.size())
        return D3DERR_INVALIDCALL;
    m_locked = true;
    m_lockReadOnly = (flags & D3DLOCK_READONLY) != 0;
    m_lockBegin = static_cast<UINT>(begin);
    m_lockEnd = static_cast<UINT>(end);
    *data = m_bytes.data() + begin;
    return D3D_OK;
}

HRESULT CBufferStorage::Unlock(bool *changed)
{
    *changed = false;
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    // The bytes are not compared: a writable lock counts its whole range as changed, even if
    // nothing was written.
    if (m_lockReadOnly || m_lockEnd == m_lockBegin)
        return D3D_OK;
    // One range covers all changes, so [0, 16) and then [64, 80) report [0, 80), the untouched gap
    // included. A cleared report is replaced, not widened, since its zero start would drag every
    // range back to byte 0.
    if (IsDirty()) {
        m_dirtyBegin = std::min(m_dirtyBegin, m_lockBegin);
        m_dirtyEnd = std::max(m_dirtyEnd, m_lockEnd);
    } else {
        m_dirtyBegin = m_lockBegin;
        m_dirtyEnd = m_lockEnd;
    }
    *changed = true;
    return D3D_OK;
}

HRESULT CMemoryVertexBuffer::Create(std::shared_ptr<CDeviceLink> link, UINT length, DWORD usage, DWORD fvf,
                                    D3DPOOL pool, CMemoryVertexBuffer **buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0 || length > kMaxBufferLength)
        return D3DERR_INVALIDCALL;
    *buffer = new CMemoryVertexBuffer(std::move(link), length, usage, fvf, pool);
    return D3D_OK;
}

CMemoryVertexBuffer::CMemoryVertexBuffer(std::shared_ptr<CDeviceLink> link, UINT length, DWORD usage, DWORD fvf,
                                         D3DPOOL pool)
    : CMemoryResource(std::move(link), pool, true), CBufferStorage(length), m_usage(usage), m_fvf(fvf)
{
}

// The base must be named in the call: plain Lock would find this override and recurse without end.
HRESULT CMemoryVertexBuffer::Lock(UINT offsetToLock, UINT sizeToLock, BYTE **data, DWORD flags)
{
    return CBufferStorage::Lock(offsetToLock, sizeToLock, data, flags);
}

HRESULT CMemoryVertexBuffer::Unlock()
{
    bool changed = false;
    const HRESULT hr = CBufferStorage::Unlock(&changed);
    // A read-only, empty or refused unlock leaves Version() alone, so a backend comparing versions
    // sees nothing to upload.
    if (changed)
        Touch();
    return hr;
}

HRESULT CMemoryVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC *desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, m_usage, Pool(), Length(), m_fvf};
    return D3D_OK;
}

HRESULT CMemoryIndexBuffer::Create(std::shared_ptr<CDeviceLink> link, UINT length, DWORD usage, D3DFORMAT format,
                                   D3DPOOL pool, CMemoryIndexBuffer **buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // IndexSize() takes every format but D3DFMT_INDEX32 as two bytes wide, so other formats must
    // not get past this point.
    if (length == 0 || length > kMaxBufferLength || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    *buffer = new CMemoryIndexBuffer(std::move(link), length, usage, format, pool);
    return D3D_OK;
}

CMemoryIndexBuffer::CMemoryIndexBuffer(std::shared_ptr<CDeviceLink> link, UINT length, DWORD usage, D3DFORMAT format,
                                       D3DPOOL pool)
    : CMemoryResource(std::move(link), pool, true), CBufferStorage(length), m_usage(usage), m_format(format)
{
}

HRESULT CMemoryIndexBuffer::Lock(UINT offsetToLock, UINT sizeToLock, BYTE **data, DWORD flags)
{
    return CBufferStorage::Lock(offsetToLock, sizeToLock, data, flags);
}

HRESULT CMemoryIndexBuffer::Unlock()
{
    bool changed = false;
    const HRESULT hr = CBufferStorage::Unlock(&changed);
    if (changed)
        Touch();
    return hr;
}

// The range is not checked here, and a count of 0 gives 0, the same answer as a range holding only
// zeros.
UINT CMemoryIndexBuffer::MaxIndex(UINT start, UINT count) const
{
    UINT largest = 0;
    // start counts indices, not bytes: start 3 begins at byte 6 with 16-bit indices and at byte 12
    // with 32-bit ones.
    const BYTE *p = Data() + static_cast<size_t>(start) * IndexSize();
    for (UINT i = 0; i < count; ++i, p += IndexSize()) {
        // Indices are put together low byte first, so the bytes 34 12 (hex) read as 0x1234
        // whatever the host's byte order. The top byte is widened to UINT before its shift, as
        // 0x80 or more would reach the sign bit of an int.
        const UINT index = IndexSize() == 4 ? (p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<UINT>(p[3]) << 24))
                                            : (p[0] | (p[1] << 8));
        if (index > largest)
            largest = index;
    }
    return largest;
}

HRESULT CMemoryIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC *desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = {m_format, D3DRTYPE_INDEXBUFFER, m_usage, Pool(), Length()};
    return D3D_OK;
}

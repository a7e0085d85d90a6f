// Vertex and index buffers whose bytes live in memory; a backend uploads the byte range reported as changed.
#pragma once

#include "platform/d3d8/memory_resource.h"
#include "platform/win32/ref_counted.h"

#include <vector>

// The bytes, the lock and the change report shared by both kinds of buffer.
class CBufferStorage {
public:
    explicit CBufferStorage(UINT length) : m_bytes(length, 0) {}

    // sizeToLock 0 locks from the offset to the end; a range past the end and a second lock are refused.
    HRESULT Lock(UINT offsetToLock, UINT sizeToLock, BYTE **data, DWORD flags);
    // *changed tells whether the content may have changed (the lock was not read-only).
    HRESULT Unlock(bool *changed);

    UINT Length() const { return static_cast<UINT>(m_bytes.size()); }
    const BYTE *Data() const { return m_bytes.data(); }
    bool IsLocked() const { return m_locked; }
    // Change report: bytes [DirtyBegin, DirtyEnd) were written since the last ClearDirty.
    bool IsDirty() const { return m_dirtyEnd > m_dirtyBegin; }
    UINT DirtyBegin() const { return m_dirtyBegin; }
    UINT DirtyEnd() const { return m_dirtyEnd; }
    void ClearDirty() { m_dirtyBegin = m_dirtyEnd = 0; }

private:
    std::vector<BYTE> m_bytes;
    bool m_locked = false;
    bool m_lockReadOnly = false;
    UINT m_lockBegin = 0;
    UINT m_lockEnd = 0;
    UINT m_dirtyBegin = 0;
    UINT m_dirtyEnd = 0;
};

class CMemoryVertexBuffer : public CRefCounted<IDirect3DVertexBuffer8>, public CMemoryResource, public CBufferStorage {
public:
    static HRESULT Create(std::shared_ptr<CDeviceLink> link, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                          CMemoryVertexBuffer **buffer);

    HRESULT GetDevice(IDirect3DDevice8 **device) override { return DeviceOf(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT Lock(UINT offsetToLock, UINT sizeToLock, BYTE **data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC *desc) override;

    DWORD FVF() const { return m_fvf; }

private:
    CMemoryVertexBuffer(std::shared_ptr<CDeviceLink> link, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);

    DWORD m_usage;
    DWORD m_fvf;
};

class CMemoryIndexBuffer : public CRefCounted<IDirect3DIndexBuffer8>, public CMemoryResource, public CBufferStorage {
public:
    // The format must be D3DFMT_INDEX16 or D3DFMT_INDEX32.
    static HRESULT Create(std::shared_ptr<CDeviceLink> link, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          CMemoryIndexBuffer **buffer);

    HRESULT GetDevice(IDirect3DDevice8 **device) override { return DeviceOf(device); }
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    HRESULT Lock(UINT offsetToLock, UINT sizeToLock, BYTE **data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DINDEXBUFFER_DESC *desc) override;

    D3DFORMAT Format() const { return m_format; }
    UINT IndexSize() const { return m_format == D3DFMT_INDEX32 ? 4 : 2; }
    // The largest of count indices from index number start; the range must lie inside the buffer.
    UINT MaxIndex(UINT start, UINT count) const;

private:
    CMemoryIndexBuffer(std::shared_ptr<CDeviceLink> link, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool);

    DWORD m_usage;
    D3DFORMAT m_format;
};

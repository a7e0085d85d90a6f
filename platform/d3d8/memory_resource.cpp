// Device link, pool accounting and change counting of the in-memory resources.
#include "platform/d3d8/memory_resource.h"

// Counts a default-pool resource on the link; the destructor takes it off under the same
// m_counted. The test must read m_link, since link has already been moved from.
CMemoryResource::CMemoryResource(std::shared_ptr<CDeviceLink> link, D3DPOOL pool, bool counted)
    : m_link(std::move(link)), m_pool(pool), m_counted(counted && m_link && pool == D3DPOOL_DEFAULT)
{
    if (m_counted)
        ++m_link->liveDefaultPool;
}

CMemoryResource::~CMemoryResource()
{
    if (m_counted)
        --m_link->liveDefaultPool;
}

// On success the caller owns one reference to the device and must release it.
HRESULT CMemoryResource::DeviceOf(IDirect3DDevice8 **device) const
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = m_link ? m_link->device : nullptr;
    if (!*device)
        return D3DERR_INVALIDCALL;
    (*device)->AddRef();
    return D3D_OK;
}

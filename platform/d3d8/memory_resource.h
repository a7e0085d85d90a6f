// What every in-memory Direct3D resource shares: the link to its device, its pool, a change counter,
// and a slot where a GPU backend keeps its own copy of the resource.
//
// Extension point for GPU backends: a backend that mirrors a resource on the GPU (a GL texture or buffer)
// stores that mirror with SetBackendData; the mirror dies with the resource. Before drawing it compares
// Version() with the version it last uploaded and, if they differ, uploads only what the resource reports
// as changed (the dirty rectangle of a surface, the dirty byte range of a buffer), then clears that report.
#pragma once

#include "platform/d3d8/d3d8.h"

#include <atomic>
#include <cstdint>
#include <memory>

// A backend's own data for one resource (for example the GL object that mirrors it).
class CBackendData {
public:
    virtual ~CBackendData() = default;
};

// Shared by a device and the resources it made, so either may go first: resources find their device through
// it (null once the device is gone) and the device counts the default-pool resources still alive, which
// must all be released before a Reset.
struct CDeviceLink {
    IDirect3DDevice8 *device = nullptr;
    std::atomic<int> liveDefaultPool{0};
};

class CMemoryResource {
public:
    // A resource that is part of another one (a texture's level) passes counted = false: its pool is the
    // container's and the container alone is counted.
    CMemoryResource(std::shared_ptr<CDeviceLink> link, D3DPOOL pool, bool counted);
    virtual ~CMemoryResource();
    CMemoryResource(const CMemoryResource &) = delete;
    CMemoryResource &operator=(const CMemoryResource &) = delete;

    D3DPOOL Pool() const { return m_pool; }
    // Grows by one with every change of the content.
    uint64_t Version() const { return m_version; }

    CBackendData *BackendData() const { return m_backendData.get(); }
    void SetBackendData(std::unique_ptr<CBackendData> data) { m_backendData = std::move(data); }

protected:
    HRESULT DeviceOf(IDirect3DDevice8 **device) const;
    void Touch() { ++m_version; }

private:
    std::shared_ptr<CDeviceLink> m_link;
    D3DPOOL m_pool;
    bool m_counted;
    uint64_t m_version = 0;
    std::unique_ptr<CBackendData> m_backendData;
};

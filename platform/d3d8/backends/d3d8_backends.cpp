// The factory: the first window backend that opens makes the program's Direct3D object, and each one tried
// and refused is named in the reason the player reads.
#include "platform/d3d8/backends/d3d8_backends.h"

#include "platform/d3d8/backends/d3d8_backend_list.h"

#include <string>

namespace {

const D3DBackend *g_chosen = nullptr;
std::string g_failureReason;

// One backend's reason as it stands alone, several as "Title: reason; Title: reason".
void AddFailure(const D3DBackend &backend, bool alone)
{
    const std::string reason = backend.failureReason();
    if (alone) {
        g_failureReason = reason;
        return;
    }
    if (!g_failureReason.empty())
        g_failureReason += "; ";
    g_failureReason += std::string(backend.title) + ": " + (reason.empty() ? "not available" : reason);
}

} // namespace

const std::vector<const D3DBackend *> &D3DBackends()
{
    static const std::vector<const D3DBackend *> all = [] {
        std::vector<const D3DBackend *> backends = {&kNullBackend};
        backends.insert(backends.end(), D3DWindowBackends().begin(), D3DWindowBackends().end());
        return backends;
    }();
    return all;
}

const std::vector<const D3DBackend *> &D3DWindowBackends()
{
    static const std::vector<const D3DBackend *> order = WindowBackendOrder();
    return order;
}

const D3DBackend *D3DBackendNamed(const std::string &name)
{
    for (const D3DBackend *backend : D3DBackends())
        if (name == backend->name)
            return backend;
    return nullptr;
}

std::string D3DBackendNames(const char *separator)
{
    std::string names;
    for (const D3DBackend *backend : D3DBackends())
        names += (names.empty() ? "" : separator) + std::string(backend->name);
    return names;
}

IDirect3D8 *Direct3DCreate8With(const D3DBackend &backend)
{
    g_chosen = &backend;
    g_failureReason.clear();
    IDirect3D8 *d3d = backend.create();
    if (!d3d)
        AddFailure(backend, true);
    return d3d;
}

IDirect3D8 *Direct3DCreate8(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    g_failureReason.clear();
    const std::vector<const D3DBackend *> &order = D3DWindowBackends();
    for (const D3DBackend *backend : order) {
        g_chosen = backend;
        if (IDirect3D8 *d3d = backend->create())
            return d3d;
        AddFailure(*backend, order.size() == 1);
    }
    return nullptr;
}

const char *Direct3DFailureReason() { return g_failureReason.c_str(); }

uint32_t D3DWindowFlags()
{
    const D3DBackend *backend = g_chosen ? g_chosen : D3DWindowBackends().front();
    return backend->windowFlags;
}

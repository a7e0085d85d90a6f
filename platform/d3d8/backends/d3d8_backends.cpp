// The factory: the first window backend that opens makes the program's Direct3D object, and each one tried
// and refused is named in the reason the player reads.
#include "platform/d3d8/backends/d3d8_backends.h"

#include "platform/d3d8/backends/d3d8_backend_list.h"

#include <string>

namespace {

// The backend the program draws with (or the last one tried), and the ones tried before it and refused, as
// "Title: reason; Title: reason".
const D3DBackend *g_chosen = nullptr;
std::string g_refused;

std::string TitledReason(const D3DBackend &backend)
{
    const std::string reason = backend.failureReason();
    return std::string(backend.title) + ": " + (reason.empty() ? "not available" : reason);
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
    g_refused.clear();
    return backend.create();
}

IDirect3D8 *Direct3DCreate8(UINT sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    g_refused.clear();
    g_chosen = nullptr;
    for (const D3DBackend *backend : D3DWindowBackends()) {
        if (g_chosen)
            g_refused += (g_refused.empty() ? "" : "; ") + TitledReason(*g_chosen);
        g_chosen = backend;
        if (IDirect3D8 *d3d = backend->create())
            return d3d;
    }
    return nullptr;
}

const char *Direct3DFailureReason()
{
    // The chosen backend's reason is read when asked for, as it may fail after its Direct3D object was made
    // (an OpenGL driver too old for a device).
    static std::string reason;
    const std::string own = g_chosen ? g_chosen->failureReason() : "";
    if (g_refused.empty())
        reason = own;
    else
        reason = own.empty() ? g_refused : g_refused + "; " + TitledReason(*g_chosen);
    return reason.c_str();
}

const D3DBackend &D3DChosenBackend() { return g_chosen ? *g_chosen : *D3DWindowBackends().front(); }

uint32_t D3DWindowFlags() { return D3DChosenBackend().windowFlags; }

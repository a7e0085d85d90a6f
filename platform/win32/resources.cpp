// Lookup of the program's resources by type and name, ignoring case, with run-time overrides for tests.
#include "platform/win32/resources.h"
#include "platform/win32/resource_table.h"

#include "platform/image/zlib_inflate.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The handle type behind HRSRC: one resource, its bytes staying valid as long as the program runs.
struct HRSRC__ {
    const BYTE *data;
    DWORD size;
};

namespace {

// Integer ids and "#123" strings name the same resource; names compare in upper case.
std::string KeyOf(LPCSTR nameOrId)
{
    if (IS_INTRESOURCE(nameOrId))
        return "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(nameOrId)));
    std::string key(nameOrId);
    for (char &c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key.size() > 1 && key[0] == '#') {
        // "#0002" and "#2" are the same id.
        char *end = nullptr;
        const unsigned long id = std::strtoul(key.c_str() + 1, &end, 10);
        if (end && *end == '\0')
            key = "#" + std::to_string(id);
    }
    return key;
}

typedef std::pair<std::string, std::string> Key;

// One override's bytes with the handle that points at them.
struct OverrideData {
    std::vector<BYTE> bytes;
    HRSRC__ handle;
};

// The overrides of one resource, newest last: a handle taken before a newer override stays valid until the
// override is removed. A hidden resource has no override and is not found.
struct Override {
    bool hidden = false;
    std::vector<std::unique_ptr<OverrideData>> generations;
};

// A built-in resource as its table gives it, and its handle once found (packed ones are unpacked then, once, and
// kept for the run as Windows keeps a module's resources).
struct BuiltIn {
    const EmbeddedResource *stored;
    std::vector<BYTE> unpacked;
    HRSRC__ handle = {nullptr, 0};
    bool unreadable = false;
};

struct Registry {
    std::mutex mutex;
    std::map<Key, BuiltIn> builtIn;
    std::map<Key, Override> overrides;
};

Registry &TheRegistry()
{
    static Registry registry;
    return registry;
}

int g_moduleTag;

} // namespace

void RegisterEmbeddedResources(const EmbeddedResource *table, size_t count)
{
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (size_t i = 0; i < count; ++i) {
        const Key key(KeyOf(table[i].type), KeyOf(table[i].name));
        if (r.builtIn.count(key))
            continue;
        r.builtIn[key].stored = &table[i];
    }
}

namespace {

// The handle of a built-in resource, unpacking it on its first use; null for a packed one that does not unpack
// to its size, which is then not found, rather than handed out damaged.
HRSRC HandleOf(BuiltIn &resource)
{
    if (resource.handle.data || resource.unreadable)
        return resource.unreadable ? nullptr : &resource.handle;
    const EmbeddedResource &stored = *resource.stored;
    if (!stored.packed) {
        resource.handle = {stored.data, stored.size};
        return &resource.handle;
    }
    resource.unpacked.resize(stored.unpackedSize);
    if (!InflateZlib(stored.data, stored.size, resource.unpacked.data(), resource.unpacked.size())) {
        resource.unpacked = {};
        resource.unreadable = true;
        return nullptr;
    }
    resource.handle = {resource.unpacked.data(), stored.unpackedSize};
    return &resource.handle;
}

} // namespace

void SetResourceOverride(LPCSTR type, LPCSTR name, const void *data, DWORD size)
{
    auto made = std::make_unique<OverrideData>();
    const BYTE *bytes = static_cast<const BYTE *>(data);
    made->bytes.assign(bytes, bytes + size);
    made->handle = {made->bytes.data(), size};
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Override &entry = r.overrides[Key(KeyOf(type), KeyOf(name))];
    entry.hidden = false;
    entry.generations.push_back(std::move(made));
}

void RemoveResourceOverride(LPCSTR type, LPCSTR name, bool hide)
{
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const Key key(KeyOf(type), KeyOf(name));
    r.overrides.erase(key);
    if (hide)
        r.overrides[key].hidden = true;
}

void ClearResourceOverrides()
{
    Registry &r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.overrides.clear();
}

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type)
{
    if (!name || !type)
        return nullptr;
    Registry &r = TheRegistry();
    const Key key(KeyOf(type), KeyOf(name));
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto overridden = r.overrides.find(key);
    if (overridden != r.overrides.end())
        return overridden->second.hidden ? nullptr : &overridden->second.generations.back()->handle;
    const auto found = r.builtIn.find(key);
    return found != r.builtIn.end() ? HandleOf(found->second) : nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource; }

DWORD SizeofResource(HMODULE, HRSRC resource) { return resource ? resource->size : 0; }

LPVOID LockResource(HGLOBAL resourceData)
{
    if (!resourceData)
        return nullptr;
    return const_cast<BYTE *>(static_cast<HRSRC>(resourceData)->data);
}

HMODULE GetModuleHandleA(LPCSTR moduleName)
{
    // Only the program itself is a module here.
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(&g_moduleTag);
}

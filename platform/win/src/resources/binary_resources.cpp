// Resources other than strings: found by type and name (or number) in a module's exported
// table or in a test's replacement, loaded and locked in place.
#include <win/last_error.h>
#include <win/resource.h>
#include <winsim/resources.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "kernel/module_names.h"
#include "kernel/module_table.h"

namespace win::detail {

namespace {

// A name or a type: a number (MAKEINTRESOURCE) or a text.
struct ResourceKey {
    // Stays 0 for a text key, while a number key leaves `text` empty.
    UINT number = 0;
    std::wstring text;
    friend bool operator<(const ResourceKey& a, const ResourceKey& b) {
        // This order serves the maps in Store and is also how matches() tests for equality.
        return std::tie(a.number, a.text) < std::tie(b.number, b.text);
    }
};

// Brings every spelling of a name to one key, so lookups, replacements and table entries compare
// alike: "logo" and "Logo" both give {0, "LOGO"}, while "#123" and MAKEINTRESOURCE(123) both give
// {123, ""}. A lone "#" stays a text.
ResourceKey keyOf(LPCWSTR name) {
    if (IS_INTRESOURCE(name)) {
        return {static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)), {}};
    }
    std::wstring text = name;
    // "#123" names the number 123.
    if (text.size() > 1 && text[0] == L'#') {
        return {static_cast<UINT>(std::wcstoul(text.c_str() + 1, nullptr, 10)), {}};
    }
    for (auto& c : text) {
        c = static_cast<wchar_t>(std::towupper(c));
    }
    return {0, text};
}

// What FindResourceW hands out; records live as long as the process, so handles stay valid.
struct Found {
    // Points at the bytes where they lie, in a module's table or a replacement; the record does
    // not own them.
    const void* data = nullptr;
    DWORD size = 0;
};

struct Store {
    std::mutex mutex;
    // Replacements: module key, type, name -> bytes.
    std::map<std::tuple<std::string, ResourceKey, ResourceKey>, std::vector<BYTE>> replaced;
    // The data pointer is part of the key, so a lookup that finds its bytes at another address
    // gets a new record and does not alter one already handed out. Repeating the same lookup gives
    // the same handle.
    std::map<std::tuple<std::string, ResourceKey, ResourceKey, const void*>, std::unique_ptr<Found>>
        handles;
};

Store& store() {
    // Never deleted, so it can still be used while static objects are being destroyed at exit.
    static Store* s = new Store;
    return *s;
}

std::optional<std::string> moduleKeyOf(HINSTANCE module) {
    const std::optional<ModuleInfo> info = moduleInfo(module);
    if (!info) {
        return std::nullopt;
    }
    // The main module's key is the empty string, which is also what setResource uses for a null
    // module name.
    return info->main ? std::string() : moduleKey(info->path);
}

bool matches(const WinBinaryResource& r, const ResourceKey& type, const ResourceKey& name) {
    // A non-null text takes precedence over the number in the same table entry.
    ResourceKey rType = r.typeName ? keyOf(r.typeName) : ResourceKey{r.type, {}};
    ResourceKey rName = r.name ? keyOf(r.name) : ResourceKey{r.id, {}};
    return !(rType < type) && !(type < rType) && !(rName < name) && !(name < rName);
}

}  // namespace

}  // namespace win::detail

using namespace win::detail;

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    if (!name || !type) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto key = moduleKeyOf(module);
    if (!key) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ResourceKey t = keyOf(type);
    ResourceKey n = keyOf(name);
    Found found;
    {
        auto& s = store();
        std::lock_guard lock(s.mutex);
        // Replacements are looked up first, so a test's bytes hide the module's own. The lock ends
        // with this block and is not held while the module's table function runs.
        auto it = s.replaced.find({*key, t, n});
        if (it != s.replaced.end()) {
            found = {it->second.data(), static_cast<DWORD>(it->second.size())};
        }
    }
    if (!found.data) {
        withOwnSymbol(module, WIN_RESOURCE_TABLE_SYMBOL, [&](void* symbol) {
            if (!symbol) {
                return;
            }
            const WinResourceTable* table = reinterpret_cast<WinResourceTableFunction>(symbol)();
            // The first matching entry wins; a null table or null array simply leaves the resource
            // not found.
            for (std::size_t i = 0; table && table->resources && i < table->resourceCount; ++i) {
                if (matches(table->resources[i], t, n)) {
                    found = {table->resources[i].data,
                             static_cast<DWORD>(table->resources[i].size)};
                    return;
                }
            }
        });
    }
    if (!found.data) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // operator[] makes an empty slot on the first lookup. The record sits behind a unique_ptr, so
    // its address, which is the handle, does not depend on the map's own storage.
    auto& slot = s.handles[{*key, t, n, found.data}];
    if (!slot) {
        slot = std::make_unique<Found>(found);
    }
    return reinterpret_cast<HRSRC>(slot.get());
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    auto* found = reinterpret_cast<const Found*>(resource);
    // The HGLOBAL is the data pointer itself; nothing is allocated, which is why LockResource can
    // return its argument and FreeResource has nothing to release.
    return found ? reinterpret_cast<HGLOBAL>(const_cast<void*>(found->data)) : nullptr;
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    auto* found = reinterpret_cast<const Found*>(resource);
    // A null handle gives size 0, matching the null pointer from LoadResource.
    return found ? found->size : 0;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
    // The resource handle first, then the main module.
    HINSTANCE handle = AfxGetResourceHandle();
    if (FindResourceW(handle, name, type)) {
        return handle;
    }
    if (FindResourceW(nullptr, name, type)) {
        // Null here means the main module, not a failure. When neither module has the resource,
        // the resource handle is returned and the caller's own lookup reports the error.
        return nullptr;
    }
    return handle;
}

namespace winsim::resources {

void setResource(const wchar_t* module, LPCWSTR type, LPCWSTR name, std::vector<BYTE> bytes) {
    const std::optional<std::string> key =
        module ? moduleKeyOfName(module) : std::optional<std::string>(std::string());
    // An unknown module name is ignored without a report.
    if (!key) {
        return;
    }
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // A second call for the same module, type and name replaces the earlier bytes.
    s.replaced[{*key, keyOf(type), keyOf(name)}] = std::move(bytes);
}

void clearResources() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // Later lookups go back to the modules' tables; the records in `handles` are kept.
    s.replaced.clear();
}

}  // namespace winsim::resources

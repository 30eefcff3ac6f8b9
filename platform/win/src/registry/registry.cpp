// The registry functions over the in-memory hive.
#include <win/registry.h>

#include <cstring>

#include "registry/registry_hive.h"
#include "registry/registry_store.h"

using win::detail::foldName;
using win::detail::RegistryHive;
using win::detail::RegistryKey;
using win::detail::RegistryKeyPtr;
using win::detail::RegistryStore;
using winsim::registry::Operation;

namespace {

// A null name and an empty one mean the same: the default value, or the key itself where a path is
// expected. The literal lasts for the whole program, so the view stays good.
std::wstring_view nameOrEmpty(LPCWSTR name) {
    return name != nullptr ? name : L"";
}

// The key a handle stands for, or the error of using that handle.
LONG resolve(HKEY handle, RegistryKeyPtr& key, REGSAM* access = nullptr) {
    key = RegistryHive::instance().keyOf(handle, access);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    // A handle can outlive its key, since another handle may delete it. The flag set by
    // RegDeleteKeyExW makes such a handle fail here.
    return key->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

// Joins the names as text and needs no key for them, so it can name a path that does not exist
// yet: base A\B with parts C and D gives A\B\C\D.
std::wstring joinedPath(const RegistryKey& base, const std::vector<std::wstring>& parts) {
    std::wstring path = base.fullPath();
    for (const std::wstring& part : parts) {
        path += L'\\';
        path += part;
    }
    return path;
}

}  // namespace

extern "C" {

// An empty path opens the key itself; for a predefined key the same handle comes back and no new
// one is made. result is written only on success.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    RegistryHive& hive = RegistryHive::instance();
    // Held until the function returns, so the lookup and the new handle belong to one state of the
    // hive.
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    RegistryKeyPtr base;
    // The error is tested as a condition, which works because ERROR_SUCCESS is 0.
    if (const LONG error = resolve(key, base)) {
        return error;
    }
    std::vector<std::wstring> parts;
    if (!win::detail::splitKeyPath(nameOrEmpty(subKey), parts)) {
        return ERROR_BAD_PATHNAME;
    }
    const RegistryKeyPtr target = win::detail::walkKey(base, parts, false);
    if (!target) {
        return ERROR_FILE_NOT_FOUND;
    }
    // Comes after the lookup, so a missing key reports ERROR_FILE_NOT_FOUND even when a failure is
    // set for its path.
    if (const LONG error = hive.injectedFailure(Operation::Open, target->fullPath())) {
        return error;
    }
    *result = (parts.empty() && hive.isPredefined(key)) ? key : hive.openHandle(target, access);
    return ERROR_SUCCESS;
}

// Opens the key if it exists and otherwise creates it with the missing keys above it. The class,
// options and security arguments are not used.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access,
                        LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
    if (result == nullptr || subKey == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    RegistryKeyPtr base;
    REGSAM baseAccess = 0;
    if (const LONG error = resolve(key, base, &baseAccess)) {
        return error;
    }
    std::vector<std::wstring> parts;
    if (!win::detail::splitKeyPath(subKey, parts)) {
        return ERROR_BAD_PATHNAME;
    }
    // Uses the joined path because the key may not exist yet. It comes before the access check, so
    // an injected failure wins over ERROR_ACCESS_DENIED.
    if (const LONG error = hive.injectedFailure(Operation::Create, joinedPath(*base, parts))) {
        return error;
    }
    const std::vector<std::wstring> missing = win::detail::missingPaths(base, parts);
    // The right to create subkeys is needed only if a key on the path is missing; opening an
    // existing one passes without it.
    if (!missing.empty() && (baseAccess & KEY_CREATE_SUB_KEY) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    // The store is written before the tree in memory, so a failed write leaves the tree as it was.
    if (!missing.empty()) {
        if (const LONG error =
                hive.persist([&](RegistryStore& store) { return store.putKeys(missing); })) {
            return error;
        }
    }
    bool created = false;
    // Here the walk adds the missing keys, and created tells whether it had to.
    const RegistryKeyPtr target = win::detail::walkKey(base, parts, true, &created);
    if (disposition != nullptr) {
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    *result = (parts.empty() && hive.isPredefined(key)) ? key : hive.openHandle(target, access);
    return ERROR_SUCCESS;
}

// The handle must have been opened with KEY_QUERY_VALUE. Values are found by folded name, and a
// null name reads the default value. With null data only the type and size are reported.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                         LPDWORD size) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    RegistryKeyPtr target;
    REGSAM access = 0;
    if (const LONG error = resolve(key, target, &access)) {
        return error;
    }
    if ((access & KEY_QUERY_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    if (const LONG error = hive.injectedFailure(Operation::Query, target->fullPath())) {
        return error;
    }
    const auto it = target->values.find(foldName(nameOrEmpty(valueName)));
    if (it == target->values.end()) {
        return ERROR_FILE_NOT_FOUND;
    }
    const winsim::registry::Value& value = it->second;
    const auto stored = static_cast<DWORD>(value.data.size());
    if (type != nullptr) {
        *type = value.type;
    }
    if (data != nullptr) {
        // Nothing is copied when the buffer is too small, but type and size are filled in: 10
        // stored bytes against room for 4 give ERROR_MORE_DATA and a size of 10, so the caller can
        // try again.
        if (*size < stored) {
            *size = stored;
            return ERROR_MORE_DATA;
        }
        // An empty vector may give a null pointer, which memcpy must not get even for 0 bytes.
        if (stored != 0) {
            std::memcpy(data, value.data.data(), stored);
        }
    }
    if (size != nullptr) {
        *size = stored;
    }
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                       DWORD size) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    RegistryKeyPtr target;
    REGSAM access = 0;
    if (const LONG error = resolve(key, target, &access)) {
        return error;
    }
    if ((access & KEY_SET_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    // Null data is allowed with size 0 and stores an empty value.
    if (data == nullptr && size != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    if (const LONG error = hive.injectedFailure(Operation::Set, target->fullPath())) {
        return error;
    }
    const std::wstring_view name = nameOrEmpty(valueName);
    winsim::registry::Value value;
    const auto existing = target->values.find(foldName(name));
    // An existing value keeps the spelling it was created with; only its type and data are
    // replaced. A new one takes the caller's spelling.
    value.name = existing != target->values.end() ? existing->second.name : std::wstring(name);
    value.type = type;
    value.data.assign(data, data + size);
    // Written to the store first; if that fails, the value in memory keeps its old content.
    if (const LONG error = hive.persist(
            [&](RegistryStore& store) { return store.putValue(target->fullPath(), value); })) {
        return error;
    }
    target->values[foldName(name)] = std::move(value);
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    RegistryKeyPtr target;
    REGSAM access = 0;
    if (const LONG error = resolve(key, target, &access)) {
        return error;
    }
    if ((access & KEY_SET_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (const LONG error = hive.injectedFailure(Operation::DeleteValue, target->fullPath())) {
        return error;
    }
    const auto it = target->values.find(foldName(nameOrEmpty(valueName)));
    if (it == target->values.end()) {
        return ERROR_FILE_NOT_FOUND;
    }
    // The store is given the spelling kept in the value, not the caller's, which may differ. The
    // entry must stay in the map until this is done, because the name is read from it.
    if (const LONG error = hive.persist([&](RegistryStore& store) {
            return store.deleteValue(target->fullPath(), it->second.name);
        })) {
        return error;
    }
    target->values.erase(it);
    return ERROR_SUCCESS;
}

// Deletes one key below the handle; the access and reserved arguments are not used.
LSTATUS RegDeleteKeyExW(HKEY key, LPCWSTR subKey, REGSAM, DWORD) {
    // The key itself (an empty path) is not deleted through its own handle here.
    if (subKey == nullptr || *subKey == L'\0') {
        return ERROR_INVALID_PARAMETER;
    }
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    RegistryKeyPtr base;
    if (const LONG error = resolve(key, base)) {
        return error;
    }
    std::vector<std::wstring> parts;
    if (!win::detail::splitKeyPath(subKey, parts)) {
        return ERROR_BAD_PATHNAME;
    }
    const RegistryKeyPtr target = win::detail::walkKey(base, parts, false);
    if (!target) {
        return ERROR_FILE_NOT_FOUND;
    }
    // A key with subkeys is refused, so a whole branch has to be deleted from the bottom up. Its
    // values do not stand in the way.
    if (!target->subkeys.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    if (const LONG error = hive.injectedFailure(Operation::DeleteKey, target->fullPath())) {
        return error;
    }
    if (const LONG error = hive.persist(
            [&](RegistryStore& store) { return store.deleteKey(target->fullPath()); })) {
        return error;
    }
    // The key leaves its parent's map, but target still holds it, so setting the flag afterwards
    // is valid. Handles still open on the key then get ERROR_KEY_DELETED from resolve.
    const RegistryKeyPtr parent = target->parent.lock();
    parent->subkeys.erase(foldName(target->name));
    target->deleted = true;
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    return RegDeleteKeyExW(key, subKey, 0, 0);
}

// Does not go through resolve, so the handle of a deleted key can still be closed.
LSTATUS RegCloseKey(HKEY key) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    return hive.closeHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // extern "C"

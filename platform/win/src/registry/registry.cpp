// The registry functions over the in-memory hive.
#include <win/registry.h>

#include <cstring>

#include "registry/registry_hive.h"

using win::detail::foldName;
using win::detail::RegistryHive;
using win::detail::RegistryKey;
using win::detail::RegistryKeyPtr;
using winsim::registry::Operation;

namespace {

std::wstring_view nameOrEmpty(LPCWSTR name) {
    return name != nullptr ? name : L"";
}

// The key a handle stands for, or the error of using that handle.
LONG resolve(HKEY handle, RegistryKeyPtr& key, REGSAM* access = nullptr) {
    key = RegistryHive::instance().keyOf(handle, access);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    return key->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

std::wstring joinedPath(const RegistryKey& base, const std::vector<std::wstring>& parts) {
    std::wstring path = base.fullPath();
    for (const std::wstring& part : parts) {
        path += L'\\';
        path += part;
    }
    return path;
}

// Would walking create a key? (Creation needs KEY_CREATE_SUB_KEY on the starting handle.)
bool pathExists(const RegistryKeyPtr& key, const std::vector<std::wstring>& parts) {
    return win::detail::walkKey(key, parts, false) != nullptr;
}

}  // namespace

extern "C" {

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    RegistryKeyPtr base;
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
    if (const LONG error = hive.injectedFailure(Operation::Open, target->fullPath())) {
        return error;
    }
    *result = (parts.empty() && hive.isPredefined(key)) ? key : hive.openHandle(target, access);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access,
                        LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
    if (result == nullptr || subKey == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    RegistryKeyPtr base;
    REGSAM baseAccess = 0;
    if (const LONG error = resolve(key, base, &baseAccess)) {
        return error;
    }
    std::vector<std::wstring> parts;
    if (!win::detail::splitKeyPath(subKey, parts)) {
        return ERROR_BAD_PATHNAME;
    }
    if (const LONG error = hive.injectedFailure(Operation::Create, joinedPath(*base, parts))) {
        return error;
    }
    if (!pathExists(base, parts) && (baseAccess & KEY_CREATE_SUB_KEY) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    bool created = false;
    const RegistryKeyPtr target = win::detail::walkKey(base, parts, true, &created);
    if (disposition != nullptr) {
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    *result = (parts.empty() && hive.isPredefined(key)) ? key : hive.openHandle(target, access);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                         LPDWORD size) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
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
        if (*size < stored) {
            *size = stored;
            return ERROR_MORE_DATA;
        }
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
    RegistryKeyPtr target;
    REGSAM access = 0;
    if (const LONG error = resolve(key, target, &access)) {
        return error;
    }
    if ((access & KEY_SET_VALUE) == 0) {
        return ERROR_ACCESS_DENIED;
    }
    if (data == nullptr && size != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    if (const LONG error = hive.injectedFailure(Operation::Set, target->fullPath())) {
        return error;
    }
    const std::wstring_view name = nameOrEmpty(valueName);
    const auto [it, inserted] = target->values.try_emplace(foldName(name));
    winsim::registry::Value& value = it->second;
    if (inserted) {
        value.name = name;
    }
    value.type = type;
    value.data.assign(data, data + size);
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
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
    return target->values.erase(foldName(nameOrEmpty(valueName))) != 0 ? ERROR_SUCCESS
                                                                       : ERROR_FILE_NOT_FOUND;
}

LSTATUS RegDeleteKeyExW(HKEY key, LPCWSTR subKey, REGSAM, DWORD) {
    // The key itself (an empty path) is not deleted through its own handle here.
    if (subKey == nullptr || *subKey == L'\0') {
        return ERROR_INVALID_PARAMETER;
    }
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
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
    if (!target->subkeys.empty()) {
        return ERROR_ACCESS_DENIED;
    }
    if (const LONG error = hive.injectedFailure(Operation::DeleteKey, target->fullPath())) {
        return error;
    }
    const RegistryKeyPtr parent = target->parent.lock();
    parent->subkeys.erase(foldName(target->name));
    target->deleted = true;
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    return RegDeleteKeyExW(key, subKey, 0, 0);
}

LSTATUS RegCloseKey(HKEY key) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    return hive.closeHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // extern "C"

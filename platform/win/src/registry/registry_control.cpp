// The control face of the hive: arranging, inspection, failures and reset.
#include <cstring>

#include "registry/registry_hive.h"
#include "registry/registry_store.h"
#include "winsim/registry.h"

using win::detail::foldName;
using win::detail::RegistryHive;
using win::detail::RegistryKeyPtr;

namespace {

// Creates the keys of a full path that are missing, in the store first.
bool putKeyLocked(RegistryHive& hive, std::wstring_view keyPath) {
    // For a bare root name `slash` is npos, so substr takes the whole path and `parts` stays
    // empty; the root itself is then the key.
    const std::size_t slash = keyPath.find(L'\\');
    const RegistryKeyPtr root = hive.find(keyPath.substr(0, slash));
    std::vector<std::wstring> parts;
    if (!root || (slash != std::wstring_view::npos &&
                  !win::detail::splitKeyPath(keyPath.substr(slash + 1), parts))) {
        return false;
    }
    // With only HKEY_CURRENT_USER\A present, asking for HKEY_CURRENT_USER\A\B\C gives two paths
    // here, the ones ending in A\B and A\B\C. An empty list skips the commit altogether.
    const std::vector<std::wstring> missing = win::detail::missingPaths(root, parts);
    if (!missing.empty() && hive.persist([&](win::detail::RegistryStore& store) {
            return store.putKeys(missing);
        }) != ERROR_SUCCESS) {
        return false;
    }
    // The tree is extended only after the store took the keys, so a failed commit leaves both
    // without them.
    return win::detail::walkKey(root, parts, true) != nullptr;
}

}  // namespace

namespace winsim::registry {

// Reads the data as characters up to the first NUL, whatever the type says. Division drops a
// trailing partial character: with a two-byte wchar_t, 7 bytes give 3 characters. Data without a
// terminator is used to its end.
std::wstring Value::text() const {
    std::wstring out(data.size() / sizeof(wchar_t), L'\0');
    if (!out.empty()) {
        std::memcpy(out.data(), data.data(), out.size() * sizeof(wchar_t));
    }
    const std::size_t end = out.find(L'\0');
    if (end != std::wstring::npos) {
        out.resize(end);
    }
    return out;
}

// Copies the first four bytes without looking at the type; shorter data gives 0.
DWORD Value::dword() const {
    DWORD value = 0;
    if (data.size() >= sizeof(value)) {
        std::memcpy(&value, data.data(), sizeof(value));
    }
    return value;
}

// Also detaches the store without deleting its rows, so later changes stay in memory.
void reset() {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.reset();
}

// Failures are kept in the order added and the first match wins, so a second one for the same
// operation and path has no effect until the failures are cleared.
void fail(Operation op, LONG error, std::wstring_view keyPath) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.addFailure(op, error, keyPath);
}

void clearFailures() {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.clearFailures();
}

// Makes the key and then the value in two separate commits, so a key created here remains when the
// value's commit fails.
bool putValue(std::wstring_view keyPath, std::wstring_view name, DWORD type, const void* data,
              std::size_t size) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    if (!putKeyLocked(hive, keyPath)) {
        return false;
    }
    // Not null: putKeyLocked has just found or made this path, and the lock is still held.
    const RegistryKeyPtr key = hive.find(keyPath);
    const auto* bytes = static_cast<const BYTE*>(data);
    Value value;
    value.name = name;
    value.type = type;
    // Null data is stored as empty, whatever `size` says.
    value.data.assign(bytes, bytes + (bytes != nullptr ? size : 0));
    // fullPath() is used rather than `keyPath` because the caller may have ended the path in a
    // backslash, which would give the row a different folded key.
    if (hive.persist([&](win::detail::RegistryStore& store) {
            return store.putValue(key->fullPath(), value);
        }) != ERROR_SUCCESS) {
        return false;
    }
    // Moved only now, since the commit above reads `value` by reference.
    key->values[foldName(name)] = std::move(value);
    return true;
}

// Stores the terminator as part of the data: "AB" becomes three characters. The copy is needed
// because a string_view need not end in a NUL.
bool putString(std::wstring_view keyPath, std::wstring_view name, std::wstring_view text,
               DWORD type) {
    const std::wstring terminated(text);
    return putValue(keyPath, name, type, terminated.c_str(),
                    (terminated.size() + 1) * sizeof(wchar_t));
}

// The bytes go in as they lie in memory, which is how dword() reads them back.
bool putDword(std::wstring_view keyPath, std::wstring_view name, DWORD value) {
    return putValue(keyPath, name, REG_DWORD, &value, sizeof(value));
}

// Succeeds without a commit when the key is already there.
bool putKey(std::wstring_view keyPath) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    return putKeyLocked(hive, keyPath);
}

bool keyExists(std::wstring_view keyPath) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    return hive.find(keyPath) != nullptr;
}

// Gives a copy, so the result stays usable after the lock is released. A missing key and a missing
// value both give nullopt.
std::optional<Value> value(std::wstring_view keyPath, std::wstring_view name) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    const RegistryKeyPtr key = hive.find(keyPath);
    if (!key) {
        return std::nullopt;
    }
    const auto it = key->values.find(foldName(name));
    if (it == key->values.end()) {
        return std::nullopt;
    }
    return it->second;
}

// Names keep their creation spelling but come in the order of their folded form. A missing key
// gives an empty list, just like a key without children.
std::vector<std::wstring> subkeys(std::wstring_view keyPath) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    std::vector<std::wstring> names;
    if (const RegistryKeyPtr key = hive.find(keyPath)) {
        for (const auto& [folded, child] : key->subkeys) {
            names.push_back(child->name);
        }
    }
    return names;
}

std::vector<std::wstring> valueNames(std::wstring_view keyPath) {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.refresh();
    std::vector<std::wstring> names;
    if (const RegistryKeyPtr key = hive.find(keyPath)) {
        for (const auto& [folded, value] : key->values) {
            names.push_back(value.name);
        }
    }
    return names;
}

// No refresh is needed, as handles belong to this process alone. Predefined handles have no table
// entry and are not counted.
std::size_t openHandles() {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    return hive.openHandles();
}

}  // namespace winsim::registry

// The in-memory hive behind the registry functions: a tree of keys under the predefined
// roots, the table of open handles, and the injected failures. One process-wide instance,
// guarded by its own lock.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <win/registry.h>

#include "winsim/registry.h"

namespace win::detail {

struct RegistryKey;
class RegistryStore;
using RegistryKeyPtr = std::shared_ptr<RegistryKey>;

struct RegistryKey {
    std::wstring name;  // spelling of its creation; the root's name for a root
    std::weak_ptr<RegistryKey> parent;
    bool deleted = false;
    // Keyed by the upper-cased name, so lookups ignore case and listings are ordered.
    std::map<std::wstring, RegistryKeyPtr> subkeys;
    std::map<std::wstring, winsim::registry::Value> values;

    // "HKEY_CURRENT_USER\\Software\\A".
    std::wstring fullPath() const;
};

// Upper-case fold of a name (ASCII letters), the key of the maps above.
std::wstring foldName(std::wstring_view name);

// The parts of a subkey path. Empty parts (a leading backslash, two in a row) make it
// malformed; one trailing backslash is accepted.
bool splitKeyPath(std::wstring_view path, std::vector<std::wstring>& parts);

class RegistryHive {
  public:
    static RegistryHive& instance();
    ~RegistryHive();

    std::recursive_mutex& lock() { return m_lock; }

    // The key of a handle, or null for a handle that is not open.
    RegistryKeyPtr keyOf(HKEY handle, REGSAM* access = nullptr) const;
    HKEY openHandle(const RegistryKeyPtr& key, REGSAM access);
    bool closeHandle(HKEY handle);
    std::size_t openHandles() const { return m_handles.size(); }
    bool isPredefined(HKEY handle) const;

    RegistryKeyPtr root(HKEY predefined) const;
    // The key at a full path ("HKEY_CURRENT_USER\\Software"), or null.
    RegistryKeyPtr find(std::wstring_view fullPath) const;
    // Like find, creating what is missing; null for an unknown root or a malformed path.
    RegistryKeyPtr findOrCreate(std::wstring_view fullPath);

    // The error injected for this operation on the key at this full path, 0 when none.
    LONG injectedFailure(winsim::registry::Operation op, std::wstring_view fullPath) const;
    void addFailure(winsim::registry::Operation op, LONG error, std::wstring_view keyPath);
    void clearFailures() { m_failures.clear(); }

    // Empties every root, forgets every handle, failure and backing store.
    void reset();
    // Replaces every root's contents (for loading a saved hive).
    void replaceRoots(std::vector<RegistryKeyPtr> roots);
    const std::vector<RegistryKeyPtr>& roots() const { return m_roots; }

    // The backing store, once attached, takes every change before the tree does; its
    // contents replace the tree's, and open handles stay valid on the keys that remain.
    void attachStore(std::unique_ptr<RegistryStore> store, std::vector<RegistryKeyPtr> roots);
    void detachStore();
    RegistryStore* store() const { return m_store.get(); }
    // Takes in what other processes committed to the store since the last look.
    void refresh();
    // Commits a change to the store (when there is one): ERROR_SUCCESS, or the error that
    // makes the caller leave the tree as it is. A failure is also counted for the host.
    template <typename Change>
    LONG persist(Change change) {
        if (!m_store) {
            return ERROR_SUCCESS;
        }
        const LONG error = change(*m_store);
        if (error != ERROR_SUCCESS) {
            noteStoreFailure();
        }
        return error;
    }
    std::size_t failedCommits() const { return m_failedCommits; }

  private:
    RegistryHive();
    void noteStoreFailure() { ++m_failedCommits; }
    // Brings the tree to `fresh`, keeping the key objects that open handles point to.
    void mergeRoots(const std::vector<RegistryKeyPtr>& fresh);

    struct OpenHandle {
        RegistryKeyPtr key;
        REGSAM access;
    };
    struct Failure {
        winsim::registry::Operation op;
        LONG error;
        std::wstring foldedPrefix;  // empty: every key
    };

    mutable std::recursive_mutex m_lock;
    std::vector<RegistryKeyPtr> m_roots;  // in the order of kRootKeys
    std::map<ULONG_PTR, OpenHandle> m_handles;
    ULONG_PTR m_nextHandle = 0x1000;  // handles are never reused
    std::vector<Failure> m_failures;
    std::unique_ptr<RegistryStore> m_store;
    std::size_t m_failedCommits = 0;
};

// Fresh, empty root keys in the order of the predefined handles.
std::vector<RegistryKeyPtr> makeRootKeys();

// Walks from key along parts; with `create`, missing keys are made (and *created, when
// given, becomes true). Null when a key is missing and `create` is false.
RegistryKeyPtr walkKey(RegistryKeyPtr key, const std::vector<std::wstring>& parts, bool create,
                       bool* created = nullptr);

// The full paths of the keys that walking from `key` along `parts` would create, outermost
// first; empty when the whole path exists.
std::vector<std::wstring> missingPaths(RegistryKeyPtr key, const std::vector<std::wstring>& parts);

// The key at a full path below one of the roots; with `create`, missing keys are made. Null
// for an unknown root name, a malformed path, or (without `create`) a missing key.
RegistryKeyPtr findKey(const std::vector<RegistryKeyPtr>& roots, std::wstring_view fullPath,
                       bool create);

}  // namespace win::detail

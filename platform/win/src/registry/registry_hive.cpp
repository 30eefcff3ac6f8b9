/*
 * Keeps the registry tree in memory and resolves handles and paths to shared key objects. Paths
 * are split into parts and walked from a root through maps keyed by folded names, while handles
 * lead to their key through a table. When a store is attached, its contents are merged into the
 * existing objects, so open handles keep working on keys that remain. The hive's methods take no
 * lock themselves: callers hold lock() across a whole sequence, usually refresh, lookup, commit to
 * the store and then the change to the tree.
 */
#include "registry/registry_hive.h"

#include "kernel/text_encoding.h"
#include "registry/registry_store.h"

namespace win::detail {

namespace {

struct RootKey {
    HKEY handle;
    const wchar_t* name;
};

// The order matters: root() uses an entry's position here as its index into m_roots, and
// mergeRoots pairs two sets of roots by position.
const RootKey kRootKeys[] = {
    {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT"},     {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE"},   {HKEY_USERS, L"HKEY_USERS"},
    {HKEY_CURRENT_CONFIG, L"HKEY_CURRENT_CONFIG"},
};

// Both arguments must already be folded, and the prefix must not end in a backslash, because the
// character after it is tested for one.
bool startsWithPath(std::wstring_view folded, std::wstring_view prefix) {
    if (folded.size() < prefix.size() || folded.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    // "A\\BC" is not below "A\\B".
    return folded.size() == prefix.size() || folded[prefix.size()] == L'\\';
}

}  // namespace

// Climbs the parent links, putting each name in front: from B to "A\B" to "HKEY_CURRENT_USER\A\B".
// The links are weak, so the path is complete only while the ancestors are alive.
std::wstring RegistryKey::fullPath() const {
    std::wstring path = name;
    for (auto up = parent.lock(); up; up = up->parent.lock()) {
        path = up->name + L"\\" + path;
    }
    return path;
}

std::wstring foldName(std::wstring_view name) {
    std::wstring folded(name);
    for (wchar_t& c : folded) {
        c = asciiUpper(c);
    }
    return folded;
}

// An empty path is valid and has no parts, meaning the starting key itself. "Software\A\" gives
// "Software" and "A"; a lone backslash is refused. After a failure `parts` may hold the parts read
// before the empty one.
bool splitKeyPath(std::wstring_view path, std::vector<std::wstring>& parts) {
    parts.clear();
    if (path.empty()) {
        return true;
    }
    if (path.back() == L'\\') {
        path.remove_suffix(1);
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find(L'\\', start);
        // For the last part `end` is npos, and substr cuts the oversized count at the end of the
        // path.
        const std::wstring_view part = path.substr(start, end - start);
        if (part.empty()) {
            return false;
        }
        parts.emplace_back(part);
        if (end == std::wstring_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

// The parent stays empty, which is what marks a root: fullPath() stops there, and the store writes
// no key row for it.
std::vector<RegistryKeyPtr> makeRootKeys() {
    std::vector<RegistryKeyPtr> roots;
    for (const RootKey& root : kRootKeys) {
        auto key = std::make_shared<RegistryKey>();
        key->name = root.name;
        roots.push_back(key);
    }
    return roots;
}

RegistryHive::RegistryHive() : m_roots(makeRootKeys()) {}

// Defined here because the header only declares RegistryStore, and destroying the unique_ptr needs
// the complete type.
RegistryHive::~RegistryHive() = default;

RegistryHive& RegistryHive::instance() {
    static RegistryHive hive;
    return hive;
}

bool RegistryHive::isPredefined(HKEY handle) const {
    for (const RootKey& root : kRootKeys) {
        if (root.handle == handle) {
            return true;
        }
    }
    return false;
}

RegistryKeyPtr RegistryHive::root(HKEY predefined) const {
    for (std::size_t i = 0; i < std::size(kRootKeys); ++i) {
        if (kRootKeys[i].handle == predefined) {
            return m_roots[i];
        }
    }
    return nullptr;
}

// Predefined handles are tried first and carry full access. The shared pointer keeps the key
// object alive, so a handle to a key that a merge removed still resolves, with `deleted` set on
// the key.
RegistryKeyPtr RegistryHive::keyOf(HKEY handle, REGSAM* access) const {
    if (RegistryKeyPtr predefined = root(handle)) {
        if (access != nullptr) {
            *access = KEY_ALL_ACCESS;
        }
        return predefined;
    }
    const auto it = m_handles.find(reinterpret_cast<ULONG_PTR>(handle));
    if (it == m_handles.end()) {
        return nullptr;
    }
    if (access != nullptr) {
        *access = it->second.access;
    }
    return it->second.key;
}

// Values go up in steps of four: 0x1000, 0x1004 and so on. A closed value is not given out again,
// so a stale handle cannot reach another key.
HKEY RegistryHive::openHandle(const RegistryKeyPtr& key, REGSAM access) {
    const ULONG_PTR value = m_nextHandle;
    m_nextHandle += 4;
    m_handles[value] = OpenHandle{key, access};
    return reinterpret_cast<HKEY>(value);
}

// Closing a predefined handle succeeds without effect; closing another handle twice fails the
// second time.
bool RegistryHive::closeHandle(HKEY handle) {
    if (isPredefined(handle)) {
        return true;
    }
    return m_handles.erase(reinterpret_cast<ULONG_PTR>(handle)) != 0;
}

// `created` is only ever set to true, so the caller must set it to false beforehand. With no parts
// the starting key is returned.
RegistryKeyPtr walkKey(RegistryKeyPtr key, const std::vector<std::wstring>& parts, bool create,
                       bool* created) {
    for (const std::wstring& part : parts) {
        const std::wstring folded = foldName(part);
        const auto it = key->subkeys.find(folded);
        if (it != key->subkeys.end()) {
            key = it->second;
            continue;
        }
        if (!create) {
            return nullptr;
        }
        auto child = std::make_shared<RegistryKey>();
        // The caller's spelling is kept for display, while the folded form is the map key.
        child->name = part;
        child->parent = key;
        key->subkeys.emplace(folded, child);
        key = child;
        if (created != nullptr) {
            *created = true;
        }
    }
    return key;
}

// Uses the same folded lookup as walkKey but changes nothing, so the paths can be committed before
// the keys are made. `key` must not be null.
std::vector<std::wstring> missingPaths(RegistryKeyPtr key, const std::vector<std::wstring>& parts) {
    std::vector<std::wstring> missing;
    std::wstring path = key->fullPath();
    for (const std::wstring& part : parts) {
        path += L'\\';
        path += part;
        // Once a part is missing, `key` stays null and each deeper part counts as missing too.
        if (key) {
            const auto it = key->subkeys.find(foldName(part));
            key = it != key->subkeys.end() ? it->second : nullptr;
        }
        if (!key) {
            missing.push_back(path);
        }
    }
    return missing;
}

// Takes the roots as an argument, so it also serves trees that are still being built and are not
// yet in the hive.
RegistryKeyPtr findKey(const std::vector<RegistryKeyPtr>& roots, std::wstring_view fullPath,
                       bool create) {
    const std::size_t slash = fullPath.find(L'\\');
    const std::wstring_view rootName = fullPath.substr(0, slash);
    RegistryKeyPtr key;
    for (const RegistryKeyPtr& root : roots) {
        if (equalsNoCase(root->name, rootName)) {
            key = root;
        }
    }
    std::vector<std::wstring> parts;
    if (!key ||
        (slash != std::wstring_view::npos && !splitKeyPath(fullPath.substr(slash + 1), parts))) {
        return nullptr;
    }
    return walkKey(key, parts, create);
}

RegistryKeyPtr RegistryHive::find(std::wstring_view fullPath) const {
    return findKey(m_roots, fullPath, false);
}

RegistryKeyPtr RegistryHive::findOrCreate(std::wstring_view fullPath) {
    return findKey(m_roots, fullPath, true);
}

// Returns the error of the first matching entry, in the order added. An entry with an empty prefix
// matches each path for its operation.
LONG RegistryHive::injectedFailure(winsim::registry::Operation op,
                                   std::wstring_view fullPath) const {
    if (m_failures.empty()) {
        return ERROR_SUCCESS;
    }
    const std::wstring path = foldName(fullPath);
    for (const Failure& failure : m_failures) {
        if (failure.op == op &&
            (failure.foldedPrefix.empty() || startsWithPath(path, failure.foldedPrefix))) {
            return failure.error;
        }
    }
    return ERROR_SUCCESS;
}

void RegistryHive::addFailure(winsim::registry::Operation op, LONG error,
                              std::wstring_view keyPath) {
    std::wstring prefix = foldName(keyPath);
    // A trailing backslash would defeat startsWithPath, which expects the separator after the
    // prefix.
    if (!prefix.empty() && prefix.back() == L'\\') {
        prefix.pop_back();
    }
    m_failures.push_back(Failure{op, error, std::move(prefix)});
}

// m_nextHandle is left alone, so handles from before the reset stay unknown instead of naming new
// keys.
void RegistryHive::reset() {
    m_roots = makeRootKeys();
    m_handles.clear();
    m_failures.clear();
    m_store.reset();
    m_failedCommits = 0;
}

// `roots` is expected to be the store's contents: keys and values found only in memory are
// dropped, not written to the store.
void RegistryHive::attachStore(std::unique_ptr<RegistryStore> store,
                               std::vector<RegistryKeyPtr> roots) {
    mergeRoots(roots);
    m_store = std::move(store);
    m_failedCommits = 0;
}

// The tree and its handles stay; from here on persist() succeeds without writing.
void RegistryHive::detachStore() {
    m_store.reset();
}

// Reads into a separate tree and merges only after a complete read, so a failed one leaves the
// current tree untouched.
void RegistryHive::refresh() {
    if (!m_store || !m_store->changedElsewhere()) {
        return;
    }
    std::vector<RegistryKeyPtr> fresh;
    if (m_store->read(fresh)) {
        mergeRoots(fresh);
    }
}

namespace {

// Handles may still hold these objects after they leave the tree, so the whole branch is flagged,
// not just its top key.
void markDeleted(const RegistryKeyPtr& key) {
    key->deleted = true;
    for (const auto& [folded, child] : key->subkeys) {
        markDeleted(child);
    }
}

// Makes `kept` match `fresh` while keeping its object. With subkeys A and B kept and B and C
// fresh, A is flagged and removed, B is merged in turn, and C is taken over. The values are moved,
// so `fresh` is used up.
void mergeKey(const RegistryKeyPtr& kept, const RegistryKeyPtr& fresh) {
    kept->values = std::move(fresh->values);
    for (auto it = kept->subkeys.begin(); it != kept->subkeys.end();) {
        if (fresh->subkeys.count(it->first) == 0) {
            // Flagged before the erase, which invalidates the iterator and may free the key.
            markDeleted(it->second);
            it = kept->subkeys.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [folded, child] : fresh->subkeys) {
        const auto existing = kept->subkeys.find(folded);
        if (existing != kept->subkeys.end()) {
            mergeKey(existing->second, child);
        } else {
            // The child still points to its parent in the fresh tree. That tree is soon released,
            // and the weak link would expire and cut fullPath() short.
            child->parent = kept;
            kept->subkeys.emplace(folded, child);
        }
    }
}

}  // namespace

void RegistryHive::mergeRoots(const std::vector<RegistryKeyPtr>& fresh) {
    for (std::size_t i = 0; i < m_roots.size() && i < fresh.size(); ++i) {
        mergeKey(m_roots[i], fresh[i]);
    }
}

// The new roots must be in the order of kRootKeys. Handles are cleared because they refer to
// objects of the old tree. The store is not written here, so the caller commits first.
void RegistryHive::replaceRoots(std::vector<RegistryKeyPtr> roots) {
    m_roots = std::move(roots);
    m_handles.clear();
}

}  // namespace win::detail

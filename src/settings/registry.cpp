// CMoEdRegistry: lifetime, opening keys and subkeys, deleting.
#include <plinthos/registry.h>

#include <cwchar>
#include <string>

namespace {

// Read and write: every key this class opens or creates.
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;

}  // namespace

CMoEdRegistry::CMoEdRegistry() : m_root(nullptr), m_path(nullptr) {}

// A copy makes its own locale switch: the source's stays with the source, which may outlive it.
CMoEdRegistry::CMoEdRegistry(CMoEdRegistry& other)
    : m_key(other.m_key), m_root(other.m_root), m_path(nullptr) {
    setPath(other.m_path);
}

// CRegKey's copy takes the handle over, as a move would.
CMoEdRegistry::CMoEdRegistry(CMoEdRegistry&& other) noexcept
    : m_key(other.m_key),  // NOLINT(performance-move-constructor-init)
      m_root(other.m_root),
      m_path(other.m_path) {
    other.m_path = nullptr;
}

CMoEdRegistry::CMoEdRegistry(HKEY root) : m_key(root), m_root(root), m_path(nullptr) {}

CMoEdRegistry& CMoEdRegistry::operator=(CMoEdRegistry& other) {
    if (this != &other) {
        freePath();
        m_key = other.m_key;  // closes this key, takes the other's
        m_root = other.m_root;
        setPath(other.m_path);
    }
    return *this;
}

CMoEdRegistry::~CMoEdRegistry() {
    freePath();
    m_key.Close();
}

void CMoEdRegistry::setPath(const wchar_t* path) {
    freePath();
    if (path != nullptr) {
        const std::size_t length = std::wcslen(path);
        m_path = new wchar_t[length + 1];
        std::wmemcpy(m_path, path, length + 1);
    }
}

void CMoEdRegistry::freePath() {
    delete[] m_path;
    m_path = nullptr;
}

LONG CMoEdRegistry::close() {
    freePath();
    return m_key.Close();
}

CMoEdRegistry CMoEdRegistry::REG_HKEY_CLASSES_ROOT() {
    return CMoEdRegistry(HKEY_CLASSES_ROOT);
}
CMoEdRegistry CMoEdRegistry::REG_HKEY_CURRENT_USER() {
    return CMoEdRegistry(HKEY_CURRENT_USER);
}
CMoEdRegistry CMoEdRegistry::REG_HKEY_LOCAL_MACHINE() {
    return CMoEdRegistry(HKEY_LOCAL_MACHINE);
}
CMoEdRegistry CMoEdRegistry::REG_HKEY_USERS() {
    return CMoEdRegistry(HKEY_USERS);
}
CMoEdRegistry CMoEdRegistry::REG_HKEY_CURRENT_CONFIG() {
    return CMoEdRegistry(HKEY_CURRENT_CONFIG);
}

int CMoEdRegistry::open(const wchar_t* path) {
    freePath();
    m_key.Close();
    setPath(path);
    return m_key.Open(m_root, path, kAccess);
}

int CMoEdRegistry::openSubKey(const wchar_t* subkey, CMoEdRegistry& target) {
    // Built before target is touched: target may be this object.
    std::wstring path;
    if (m_path != nullptr && *m_path != L'\0') {
        path = m_path;
        if (subkey != nullptr && *subkey != L'\0') {
            path += L'\\';
        }
    }
    if (subkey != nullptr) {
        path += subkey;
    }
    CRegKey opened;
    const LONG result = opened.Create(m_key, subkey, nullptr, REG_OPTION_NON_VOLATILE, kAccess);
    const HKEY root = m_root;
    target.close();
    if (result == ERROR_SUCCESS) {
        target.m_key = opened;
        target.m_root = root;
        target.setPath(path.c_str());
    }
    return result;
}

LONG CMoEdRegistry::DeleteValue(const wchar_t* name) {
    return m_key.DeleteValue(name);
}

LONG CMoEdRegistry::DeleteSubKey(const wchar_t* subkey) {
    return m_key.DeleteSubKey(subkey);
}

/*
 * Opens a registry key for reading, holds it for the object's lifetime and reads text values from
 * it.
 */
#include <host/registry_access.h>

#include <vector>

#include <win/registry.h>

CNyUiRegistryAccess::CNyUiRegistryAccess(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    // A failed open is not reported here; readString() tests the handle and returns false when it
    // is null.
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        m_key = key;
    }
}

CNyUiRegistryAccess::~CNyUiRegistryAccess() {
    if (m_key != nullptr) {
        RegCloseKey(m_key);
    }
}

bool CNyUiRegistryAccess::readString(const wchar_t* name, CString& value) const {
    if (m_key == nullptr) {
        return false;
    }
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    if (RegQueryValueExW(m_key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return false;
    }
    // One character more than stored, so a text stored without terminator still ends.
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 2, L'\0');
    // Leaves out the last character so that it stays zero. Six stored bytes with two-byte
    // characters give a buffer of 5 characters and room for 8 bytes.
    DWORD room = static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t));
    if (RegQueryValueExW(m_key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &room) != ERROR_SUCCESS) {
        return false;
    }
    value = text.data();
    return true;
}

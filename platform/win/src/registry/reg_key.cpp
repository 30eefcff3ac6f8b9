/*
 * Holds one registry key handle and closes it when the object ends. Create and Open fill it, and
 * the query, set and delete methods pass it to the registry functions and return their error codes
 * instead of throwing. Copying moves the handle, so two objects do not close the same key. The
 * 32-bit or 64-bit view chosen at opening is kept beside the handle, because DeleteSubKey needs it
 * again.
 */
#include <win/reg_key.h>

#include <cwchar>

// Takes a non-const source because it empties it: the handle has one owner, and the source's
// destructor then has nothing to close.
CRegKey::CRegKey(CRegKey& other) noexcept
    : m_hKey(other.m_hKey), m_samWOW64(other.m_samWOW64), m_pTM(other.m_pTM) {
    other.m_hKey = nullptr;
    other.m_samWOW64 = 0;
}

CRegKey::~CRegKey() noexcept {
    Close();
}

CRegKey& CRegKey::operator=(CRegKey& other) noexcept {
    // Without this check, assigning an object to itself would close its key and lose the handle.
    if (this != &other) {
        Close();
        m_hKey = other.m_hKey;
        m_samWOW64 = other.m_samWOW64;
        m_pTM = other.m_pTM;
        other.m_hKey = nullptr;
        other.m_samWOW64 = 0;
    }
    return *this;
}

// Takes over the key without closing one already held, so the object should be empty before the
// call. The registry view is reset to the default.
void CRegKey::Attach(HKEY key) noexcept {
    m_hKey = key;
    m_samWOW64 = 0;
}

HKEY CRegKey::Detach() noexcept {
    HKEY key = m_hKey;
    m_hKey = nullptr;
    m_samWOW64 = 0;
    return key;
}

// The handle is forgotten even if closing fails, so it is not closed twice. An empty object gives
// ERROR_SUCCESS.
LONG CRegKey::Close() noexcept {
    LONG result = ERROR_SUCCESS;
    if (m_hKey != nullptr) {
        result = RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }
    m_samWOW64 = 0;
    return result;
}

// Works on a local handle, so a failure leaves the present key open. disposition is written either
// way and is 0 if the call did not set it.
LONG CRegKey::Create(HKEY parent, LPCWSTR keyName, LPWSTR keyClass, DWORD options, REGSAM access,
                     LPSECURITY_ATTRIBUTES security, LPDWORD disposition) noexcept {
    HKEY key = nullptr;
    DWORD made = 0;
    LONG result =
        RegCreateKeyExW(parent, keyName, 0, keyClass, options, access, security, &key, &made);
    if (disposition != nullptr) {
        *disposition = made;
    }
    if (result == ERROR_SUCCESS) {
        // The old key is closed only now, so it can serve as the parent of the new one. The result
        // of closing it is returned, and the new key is kept whatever that result is.
        result = Close();
        m_hKey = key;
        m_samWOW64 = access & KEY_WOW64_RES;
    }
    return result;
}

LONG CRegKey::Open(HKEY parent, LPCWSTR keyName, REGSAM access) noexcept {
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(parent, keyName, 0, access, &key);
    if (result == ERROR_SUCCESS) {
        result = Close();
        m_hKey = key;
        m_samWOW64 = access & KEY_WOW64_RES;
    }
    return result;
}

// With null data and a size pointer this asks only for the size in bytes.
LONG CRegKey::QueryValue(LPCWSTR valueName, DWORD* type, void* data, ULONG* bytes) noexcept {
    return RegQueryValueExW(m_hKey, valueName, nullptr, type, static_cast<LPBYTE>(data), bytes);
}

LONG CRegKey::QueryDWORDValue(LPCWSTR valueName, DWORD& value) noexcept {
    DWORD type = 0;
    DWORD read = 0;
    ULONG bytes = sizeof(read);
    const LONG result = QueryValue(valueName, &type, &read, &bytes);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    // The size alone is not enough: a 4-byte binary value would fit, but its type is wrong. The
    // caller's value is changed only on success.
    if (type != REG_DWORD || bytes != sizeof(read)) {
        return ERROR_INVALID_DATA;
    }
    value = read;
    return ERROR_SUCCESS;
}

// The type is checked after the copy, so on ERROR_INVALID_DATA the buffer may already hold the
// data of another type.
LONG CRegKey::QueryBinaryValue(LPCWSTR valueName, void* value, ULONG* bytes) noexcept {
    DWORD type = 0;
    const LONG result = QueryValue(valueName, &type, value, bytes);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    return type == REG_BINARY ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

// chars counts characters with the terminator: room on entry, length used on return. It is 0 after
// a failure other than ERROR_MORE_DATA, and a null value asks for the length only.
LONG CRegKey::QueryStringValue(LPCWSTR valueName, LPWSTR value, ULONG* chars) noexcept {
    if (chars == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    DWORD type = 0;
    ULONG bytes = *chars * sizeof(wchar_t);
    *chars = 0;
    const LONG result = QueryValue(valueName, &type, value, &bytes);
    // Rounded up so that an odd byte count still gets enough room: with 2-byte characters, 7 bytes
    // give 4.
    if (result == ERROR_MORE_DATA) {
        *chars = (bytes + sizeof(wchar_t) - 1) / sizeof(wchar_t);
    }
    if (result != ERROR_SUCCESS) {
        return result;
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        return ERROR_INVALID_DATA;
    }
    // A string must be whole characters and end in a terminator; 6 bytes of 2-byte characters have
    // it at value[2]. A query for the length has no text to check.
    if (value != nullptr) {
        if (bytes == 0) {
            value[0] = L'\0';
        } else if (bytes % sizeof(wchar_t) != 0 || value[bytes / sizeof(wchar_t) - 1] != L'\0') {
            return ERROR_INVALID_DATA;
        }
    }
    *chars = bytes / sizeof(wchar_t);
    return ERROR_SUCCESS;
}

LONG CRegKey::SetValue(LPCWSTR valueName, DWORD type, const void* value, ULONG bytes) noexcept {
    return RegSetValueExW(m_hKey, valueName, 0, type, static_cast<const BYTE*>(value), bytes);
}

LONG CRegKey::SetDWORDValue(LPCWSTR valueName, DWORD value) noexcept {
    return SetValue(valueName, REG_DWORD, &value, sizeof(value));
}

LONG CRegKey::SetBinaryValue(LPCWSTR valueName, const void* value, ULONG bytes) noexcept {
    return SetValue(valueName, REG_BINARY, value, bytes);
}

LONG CRegKey::SetStringValue(LPCWSTR valueName, LPCWSTR value, DWORD type) noexcept {
    if (value == nullptr) {
        return ERROR_INVALID_DATA;
    }
    // The terminator is stored too, as QueryStringValue expects: with 2-byte characters "ab" takes
    // 6 bytes.
    const auto bytes = static_cast<ULONG>((std::wcslen(value) + 1) * sizeof(wchar_t));
    return SetValue(valueName, type, value, bytes);
}

LONG CRegKey::DeleteValue(LPCWSTR valueName) noexcept {
    return RegDeleteValueW(m_hKey, valueName);
}

// Passes the view the key was opened with, so the subkey is looked for in the same view.
LONG CRegKey::DeleteSubKey(LPCWSTR subKey) noexcept {
    return RegDeleteKeyExW(m_hKey, subKey, m_samWOW64, 0);
}

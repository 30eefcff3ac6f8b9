// ATL's registry key class: one open key handle that it closes when it goes, with typed
// reads and writes. Results are Windows error codes; a value of an unexpected type gives
// ERROR_INVALID_DATA (13).
#pragma once

#include <win/registry.h>
#include <win/types.h>

class CRegKey {
  public:
    CRegKey() noexcept = default;
    // Takes the other's handle over; the other is left with none.
    CRegKey(CRegKey& other) noexcept;
    explicit CRegKey(HKEY key) noexcept : m_hKey(key) {}
    ~CRegKey() noexcept;

    // Closes this key, then takes the other's handle over.
    CRegKey& operator=(CRegKey& other) noexcept;

    operator HKEY() const noexcept { return m_hKey; }

    void Attach(HKEY key) noexcept;
    HKEY Detach() noexcept;
    // 0 when nothing was open, else the close result.
    LONG Close() noexcept;

    // On success the old key is closed and the new one kept, with the 32/64-bit view flags of
    // `access`.
    LONG Create(HKEY parent, LPCWSTR keyName, LPWSTR keyClass = nullptr,
                DWORD options = REG_OPTION_NON_VOLATILE, REGSAM access = KEY_READ | KEY_WRITE,
                LPSECURITY_ATTRIBUTES security = nullptr, LPDWORD disposition = nullptr) noexcept;
    LONG Open(HKEY parent, LPCWSTR keyName, REGSAM access = KEY_READ | KEY_WRITE) noexcept;

    LONG QueryValue(LPCWSTR valueName, DWORD* type, void* data, ULONG* bytes) noexcept;
    LONG QueryDWORDValue(LPCWSTR valueName, DWORD& value) noexcept;
    LONG QueryBinaryValue(LPCWSTR valueName, void* value, ULONG* bytes) noexcept;
    // chars: on entry the room in value (terminator included), on return the characters
    // read with the terminator; after ERROR_MORE_DATA the room needed. A stored text without
    // its terminator gives ERROR_INVALID_DATA.
    LONG QueryStringValue(LPCWSTR valueName, LPWSTR value, ULONG* chars) noexcept;

    LONG SetValue(LPCWSTR valueName, DWORD type, const void* value, ULONG bytes) noexcept;
    LONG SetDWORDValue(LPCWSTR valueName, DWORD value) noexcept;
    LONG SetBinaryValue(LPCWSTR valueName, const void* value, ULONG bytes) noexcept;
    // The text with its terminator; a null text gives ERROR_INVALID_DATA.
    LONG SetStringValue(LPCWSTR valueName, LPCWSTR value, DWORD type = REG_SZ) noexcept;

    LONG DeleteValue(LPCWSTR valueName) noexcept;
    // A subkey without subkeys of its own, in this key's view.
    LONG DeleteSubKey(LPCWSTR subKey) noexcept;

    HKEY m_hKey = nullptr;
    REGSAM m_samWOW64 = 0;
    void* m_pTM = nullptr;  // transaction; never set here, so every operation is plain
};

// The registry: predefined root keys, keys opened below them as handles, and typed values.
//
// Key and value names are compared without regard to case and keep the spelling they were
// created with. A subkey path separates its keys with single backslashes; it may not begin
// with one (ERROR_BAD_PATHNAME). Results are Windows error codes: 0 success, 2 key or value
// missing, 5 access denied (also: deleting a key that still has subkeys), 6 invalid handle,
// 87 invalid parameter, 234 the caller's buffer is too small (the needed size is reported),
// 1018 the key was deleted while the handle was open.
#pragma once

#include <win/types.h>

#ifndef ERROR_BAD_PATHNAME
#define ERROR_BAD_PATHNAME 161L
#endif
#ifndef ERROR_REGISTRY_IO_FAILED
#define ERROR_REGISTRY_IO_FAILED 1016L
#endif
#ifndef ERROR_KEY_DELETED
#define ERROR_KEY_DELETED 1018L
#endif

using REGSAM = DWORD;
using PHKEY = HKEY*;

// Predefined keys: fixed pseudo handles that are always open and never need closing.
#define WIN_PREDEFINED_KEY(value) \
    (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(value))))
#define HKEY_CLASSES_ROOT WIN_PREDEFINED_KEY(0x80000000)
#define HKEY_CURRENT_USER WIN_PREDEFINED_KEY(0x80000001)
#define HKEY_LOCAL_MACHINE WIN_PREDEFINED_KEY(0x80000002)
#define HKEY_USERS WIN_PREDEFINED_KEY(0x80000003)
#define HKEY_CURRENT_CONFIG WIN_PREDEFINED_KEY(0x80000005)

// Value types.
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_LITTLE_ENDIAN 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

// Access rights of a key handle.
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_WOW64_RES 0x0300u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003Fu

// Creation options and dispositions.
#define REG_OPTION_NON_VOLATILE 0u
#define REG_OPTION_VOLATILE 1u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

extern "C" {

// Opens key\subKey (no creation). A null or empty subKey opens the key itself again (a
// predefined key hands back its own pseudo handle).
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);

// Opens key\subKey, creating every missing key of the path; disposition (may be null) tells
// which happened. Creating needs KEY_CREATE_SUB_KEY on the handle the new key goes below.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                        REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                        LPDWORD disposition);

// Reads a value (null or empty name: the key's unnamed default value). type and data may be
// null; size is in bytes: on entry the room in data, on return the value's size. When data
// is given and too small, 234 is returned with the needed size and data is left alone.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD size);

// Writes a value of the given type with exactly `size` bytes of data.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD size);

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);

// Deletes key\subKey with its values; a key that has subkeys of its own is refused (5).
LSTATUS RegDeleteKeyExW(HKEY key, LPCWSTR subKey, REGSAM access, DWORD reserved);
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// Closing a predefined key is accepted and changes nothing.
LSTATUS RegCloseKey(HKEY key);

}  // extern "C"

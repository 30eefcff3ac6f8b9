// Control face of the in-memory registry: arrange and inspect keys and values by full path
// ("HKEY_CURRENT_USER\\Software\\A", root names spelt out), make operations fail, count the
// open handles, reset, and save or load the whole hive as a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <win/registry.h>

namespace winsim::registry {

struct Value {
    std::wstring name;  // spelling of its first write; empty for the unnamed default value
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    // The data read as wide characters up to the first terminator (REG_SZ, REG_EXPAND_SZ).
    std::wstring text() const;
    // The first four bytes as a DWORD (0 when fewer are stored).
    DWORD dword() const;
};

// Empties the hive, forgets every open handle (later calls on them give 6) and every
// injected failure.
void reset();

// Operations that can be made to fail.
enum class Operation { Open, Create, Query, Set, DeleteValue, DeleteKey };

// Every later call of `op` on a key at or below `keyPath` (every key when it is empty) fails
// with `error` and changes nothing. For Open and Create the key is the one being opened or
// created; for the value operations the key of the handle; for DeleteKey the key deleted.
void fail(Operation op, LONG error, std::wstring_view keyPath = {});
void clearFailures();

// Arranging: creates the keys of the path as needed. False for an unknown root.
bool putValue(std::wstring_view keyPath, std::wstring_view name, DWORD type, const void* data,
              std::size_t size);
bool putString(std::wstring_view keyPath, std::wstring_view name, std::wstring_view text,
               DWORD type = REG_SZ);
bool putDword(std::wstring_view keyPath, std::wstring_view name, DWORD value);
bool putKey(std::wstring_view keyPath);

// Inspection.
bool keyExists(std::wstring_view keyPath);
std::optional<Value> value(std::wstring_view keyPath, std::wstring_view name);
std::vector<std::wstring> subkeys(std::wstring_view keyPath);
std::vector<std::wstring> valueNames(std::wstring_view keyPath);
// Handles opened and not yet closed (predefined keys are not counted).
std::size_t openHandles();

// The whole hive as a text file (UTF-8); loading replaces the hive only when the file reads
// completely, and leaves open handles invalid. False on any I/O or format error.
bool save(const std::string& file);
bool load(const std::string& file);

}  // namespace winsim::registry

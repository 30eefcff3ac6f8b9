// Control face of the in-memory registry: arrange and inspect keys and values by full path
// ("HKEY_CURRENT_USER\\Software\\A", root names spelt out), make operations fail, count the
// open handles, reset, save or load the whole hive as a file, and back it with a database.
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

// Empties the hive, forgets every open handle (later calls on them give 6), every injected
// failure and the backing store (the database keeps what it holds).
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

// The whole hive as a text file (UTF-8); saving replaces the file only once the new one is
// written; loading replaces the hive (and the backing store's contents) only when the file
// reads completely, and leaves open handles invalid. False on any I/O or format error.
bool save(const std::string& file);
bool load(const std::string& file);

// A backing store: an SQLite database that the hive is loaded from and that takes every
// change a registry call makes, one transaction a call, before the call returns success (a
// change that cannot be committed fails with 112 for a full disk, 5 where the file cannot be
// written, 1016 otherwise, and is not made). Changes that other processes commit to the same
// file are taken in at the next registry call; open handles stay valid.
struct StoreOpening {
    bool attached = false;  // the hive is backed by the database from now on
    bool created = false;   // the database was new: this opening made its layout
    bool readOnly = false;  // not attached, but the hive was loaded from it for reading
    std::string problem;    // why it is not attached, or what was done to a damaged file
    std::string setAside;   // where a damaged database was moved (empty when none)
};

// Replaces the hive's contents with the database's (making a new database when there is
// none). A damaged file is moved aside under a new name and a new database made in its
// place; a file that cannot be opened for writing is read when it can be and never written.
StoreOpening attachStore(const std::string& file);
// The hive keeps its contents in memory only from now on.
void detachStore();

struct StoreHealth {
    bool attached = false;
    std::size_t failedCommits = 0;  // since attaching
    std::string lastError;          // of the last failed commit
};
StoreHealth storeHealth();

}  // namespace winsim::registry

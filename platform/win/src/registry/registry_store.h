// The hive's backing store: an SQLite database in WAL mode that holds every key and value.
// Each change is one transaction, committed before the in-memory hive takes it, so what a
// call reported as done survives a kill; a change that cannot be committed is not made.
// Other processes on the same file are seen through the database's data version.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <win/registry.h>

#include "registry/registry_hive.h"

namespace win::detail {

class RegistryStore {
  public:
    // Opens an existing database read-write (or makes a new one: `created`, for the one
    // connection that made its layout); null with `error` set when it cannot, and `corrupt`
    // true when the file is not a sound database of ours.
    static std::unique_ptr<RegistryStore> open(const std::string& file, bool& created,
                                               bool& corrupt, std::string& error);
    // Opens a database only for reading, where it cannot be written (a read-only folder).
    static std::unique_ptr<RegistryStore> openReadOnly(const std::string& file, std::string& error);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // Every key and value of the database as fresh roots; false on a read error.
    bool read(std::vector<RegistryKeyPtr>& roots);
    // True when another connection committed since the last read or check.
    bool changedElsewhere();

    // Each returns ERROR_SUCCESS once committed, else a Windows error and nothing changed.
    LONG putKeys(const std::vector<std::wstring>& fullPaths);
    LONG putValue(std::wstring_view keyPath, const winsim::registry::Value& value);
    LONG deleteValue(std::wstring_view keyPath, std::wstring_view name);
    LONG deleteKey(std::wstring_view keyPath);
    // Replaces the whole contents with these roots.
    LONG replaceAll(const std::vector<RegistryKeyPtr>& roots);

    // The last failure in words, for the host's messages.
    const std::string& lastError() const { return m_lastError; }

  private:
    explicit RegistryStore(sqlite3* db) : m_db(db) {}
    LONG fail(int code);
    // WAL mode, the integrity check and the layout: SQLITE_OK, or the code that stopped them
    // (SQLITE_BUSY while another connection holds the file), with `error` set for a problem
    // that is not SQLite's own code.
    int settle(bool& created, bool& corrupt, std::string& error);
    // Makes the tables in a new database (`made`); `problem` set for a file that is not ours.
    int prepareLayout(bool& made, bool& foreign, std::string& problem);
    bool exec(const char* sql);
    std::int64_t dataVersion();
    // Runs `body` between BEGIN IMMEDIATE and COMMIT; rolls back when it fails.
    template <typename Body>
    LONG transaction(Body body);

    sqlite3* m_db;
    std::int64_t m_seenVersion = -1;
    std::string m_lastError;
};

}  // namespace win::detail

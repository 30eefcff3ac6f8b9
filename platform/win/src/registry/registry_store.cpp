#include "registry/registry_store.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

#include "kernel/text_encoding.h"

namespace win::detail {

namespace {

// Raised when the layout changes; a database of a later version is left alone.
constexpr int kSchemaVersion = 1;

// How long a host waits for another's hold on the database.
constexpr std::chrono::milliseconds kBusyWait(5000);
constexpr std::chrono::milliseconds kLongestPause(100);

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS registry_key ("
    "  folded TEXT PRIMARY KEY,"  // upper-cased full path: lookups ignore case
    "  path TEXT NOT NULL"        // spelling of its creation
    ");"
    "CREATE TABLE IF NOT EXISTS registry_value ("
    "  key TEXT NOT NULL,"     // folded full path of its key
    "  folded TEXT NOT NULL,"  // upper-cased name
    "  name TEXT NOT NULL,"    // spelling of its first write
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  PRIMARY KEY (key, folded)"
    ");";

// One prepared statement, finalised on every path.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        m_status = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return m_status; }
    Statement& text(int index, std::wstring_view value) {
        const std::string utf8 = narrow(std::wstring(value));
        sqlite3_bind_text(m_stmt, index, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& integer(int index, std::int64_t value) {
        sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    Statement& blob(int index, const std::vector<BYTE>& data) {
        // A zero-length blob, not NULL, for empty data.
        sqlite3_bind_blob(m_stmt, index, data.empty() ? "" : static_cast<const void*>(data.data()),
                          static_cast<int>(data.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int step() { return sqlite3_step(m_stmt); }
    // Runs a statement that returns no rows; SQLITE_OK or the error.
    int run() {
        if (m_status != SQLITE_OK) {
            return m_status;
        }
        const int code = step();
        return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
    }
    std::wstring columnText(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return widen(std::string(bytes ? bytes : "",
                                 static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))));
    }
    std::int64_t columnInteger(int column) const { return sqlite3_column_int64(m_stmt, column); }
    std::vector<BYTE> columnBlob(int column) const {
        const auto* bytes = static_cast<const BYTE*>(sqlite3_column_blob(m_stmt, column));
        return std::vector<BYTE>(bytes, bytes + (bytes ? sqlite3_column_bytes(m_stmt, column) : 0));
    }

  private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_status = SQLITE_OK;
};

bool isCorruption(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file name as an SQLite URI path: everything but unreserved characters and '/' escaped.
std::string uriPath(const std::string& file) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<RegistryStore> RegistryStore::openReadOnly(const std::string& file,
                                                           std::string& error) {
    // Without write access to the folder, a WAL database cannot make its shared-memory file;
    // "immutable" reads the main file alone (changes still in a WAL file are not seen).
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        const int code = sqlite3_open_v2((uriPath(file) + options).c_str(), &db,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::unique_ptr<RegistryStore> store(db ? new RegistryStore(db) : nullptr);
        if (code != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
            continue;
        }
        Statement probe(db, "SELECT count(*) FROM registry_key");
        if (probe.prepared() == SQLITE_OK && probe.step() == SQLITE_ROW) {
            return store;
        }
        error = sqlite3_errmsg(db);
    }
    return nullptr;
}

std::unique_ptr<RegistryStore> RegistryStore::open(const std::string& file, bool& created,
                                                   bool& corrupt, std::string& error) {
    created = false;
    corrupt = false;
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<RegistryStore> store(db ? new RegistryStore(db) : nullptr);
    if (code != SQLITE_OK) {
        corrupt = isCorruption(code);
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return nullptr;
    }
    // A second host waits for the other's short write transactions instead of failing.
    sqlite3_busy_timeout(db, static_cast<int>(kBusyWait.count()));
    sqlite3_extended_result_codes(db, 1);
    // Two hosts starting on one new file: the switch to write-ahead logging needs the file to
    // itself, and where waiting could deadlock SQLite refuses at once without its busy
    // handler. The first steps are tried again until the busy wait is spent.
    const auto deadline = std::chrono::steady_clock::now() + kBusyWait;
    for (auto pause = std::chrono::milliseconds(2);; pause = std::min(pause * 2, kLongestPause)) {
        const int settled = store->settle(created, corrupt, error);
        if (settled == SQLITE_OK) {
            return store;
        }
        if ((settled & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
            if (error.empty()) {
                corrupt = isCorruption(settled);
                error = sqlite3_errmsg(db);
            }
            return nullptr;
        }
        std::this_thread::sleep_for(pause);
    }
}

int RegistryStore::settle(bool& created, bool& corrupt, std::string& error) {
    error.clear();
    int code = SQLITE_OK;
    {
        Statement mode(m_db, "PRAGMA journal_mode=WAL");
        if ((code = mode.prepared()) != SQLITE_OK || (code = mode.step()) != SQLITE_ROW) {
            return code;
        }
        if (mode.columnText(0) != L"wal") {
            error = "the database cannot be switched to write-ahead logging";
            return SQLITE_ERROR;
        }
    }
    {
        Statement check(m_db, "PRAGMA quick_check");
        if ((code = check.prepared()) != SQLITE_OK || (code = check.step()) != SQLITE_ROW) {
            return code;
        }
        if (check.columnText(0) != L"ok") {
            corrupt = true;
            error = "the database is damaged: " + narrow(check.columnText(0));
            return SQLITE_CORRUPT;
        }
    }
    // Looking at the layout and making it is one transaction, so two hosts starting on a new
    // file do not take each other's half-made database for a foreign one, and only the one
    // that makes the layout reports the database as created.
    if (!exec("BEGIN IMMEDIATE")) {
        return sqlite3_extended_errcode(m_db);
    }
    bool made = false;
    code = prepareLayout(made, corrupt, error);
    if (code == SQLITE_OK && error.empty() && exec("COMMIT")) {
        created = made;
        return SQLITE_OK;
    }
    const int failed = code != SQLITE_OK ? code : sqlite3_extended_errcode(m_db);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error.empty() ? failed : SQLITE_ERROR;
}

int RegistryStore::prepareLayout(bool& made, bool& foreign, std::string& problem) {
    Statement user(m_db, "PRAGMA user_version");
    Statement tables(m_db, "SELECT count(*) FROM sqlite_schema");
    int code = SQLITE_OK;
    if ((code = user.prepared()) != SQLITE_OK || (code = user.step()) != SQLITE_ROW ||
        (code = tables.prepared()) != SQLITE_OK || (code = tables.step()) != SQLITE_ROW) {
        return code;
    }
    const std::int64_t version = user.columnInteger(0);
    if (version > kSchemaVersion) {
        problem =
            "the database was written by a later version (layout " + std::to_string(version) + ")";
    } else if (version == 0 && tables.columnInteger(0) != 0) {
        foreign = true;
        problem = "the file is a database of something else";
    } else if (version == 0) {
        if (!exec(kSchema) || !exec("PRAGMA user_version=1")) {
            return sqlite3_extended_errcode(m_db);
        }
        made = true;
    }
    return SQLITE_OK;
}

RegistryStore::~RegistryStore() {
    sqlite3_close(m_db);
}

bool RegistryStore::exec(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        m_lastError = message ? message : sqlite3_errstr(code);
    }
    sqlite3_free(message);
    return code == SQLITE_OK;
}

LONG RegistryStore::fail(int code) {
    m_lastError = sqlite3_errmsg(m_db);
    if (m_lastError.empty() || m_lastError == "not an error") {
        m_lastError = sqlite3_errstr(code);
    }
    switch (code & 0xFF) {
        case SQLITE_FULL:
            return ERROR_DISK_FULL;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return ERROR_ACCESS_DENIED;
        default:
            return ERROR_REGISTRY_IO_FAILED;
    }
}

std::int64_t RegistryStore::dataVersion() {
    Statement version(m_db, "PRAGMA data_version");
    return version.prepared() == SQLITE_OK && version.step() == SQLITE_ROW
               ? version.columnInteger(0)
               : -1;
}

bool RegistryStore::changedElsewhere() {
    const std::int64_t version = dataVersion();
    if (version == m_seenVersion) {
        return false;
    }
    m_seenVersion = version;
    return true;
}

bool RegistryStore::read(std::vector<RegistryKeyPtr>& roots) {
    roots = makeRootKeys();
    m_seenVersion = dataVersion();
    // Parents sort before their children, so each key is made with its own spelling.
    Statement keys(m_db, "SELECT path FROM registry_key ORDER BY folded");
    if (keys.prepared() != SQLITE_OK) {
        fail(keys.prepared());
        return false;
    }
    int code = SQLITE_OK;
    while ((code = keys.step()) == SQLITE_ROW) {
        findKey(roots, keys.columnText(0), true);
    }
    if (code != SQLITE_DONE) {
        fail(code);
        return false;
    }
    // Values of a root key have no key row; their key column names the root.
    Statement values(m_db,
                     "SELECT coalesce(k.path, v.key), v.name, v.type, v.data "
                     "FROM registry_value v LEFT JOIN registry_key k ON k.folded = v.key");
    if (values.prepared() != SQLITE_OK) {
        fail(values.prepared());
        return false;
    }
    while ((code = values.step()) == SQLITE_ROW) {
        const RegistryKeyPtr key = findKey(roots, values.columnText(0), true);
        if (!key) {
            continue;  // under no root of ours: it could never be reached
        }
        winsim::registry::Value value;
        value.name = values.columnText(1);
        value.type = static_cast<DWORD>(values.columnInteger(2));
        value.data = values.columnBlob(3);
        key->values[foldName(value.name)] = std::move(value);
    }
    if (code != SQLITE_DONE) {
        fail(code);
        return false;
    }
    return true;
}

template <typename Body>
LONG RegistryStore::transaction(Body body) {
    // IMMEDIATE takes the write lock at once, so a busy peer is waited for here and not in
    // the middle of the change.
    if (!exec("BEGIN IMMEDIATE")) {
        return fail(sqlite3_extended_errcode(m_db));
    }
    const int code = body();
    if (code == SQLITE_OK) {
        const int committed = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (committed == SQLITE_OK) {
            // Our own commit does not move the data version seen by this connection.
            return ERROR_SUCCESS;
        }
        const LONG error = fail(committed);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    }
    const LONG error = fail(code);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

LONG RegistryStore::putKeys(const std::vector<std::wstring>& fullPaths) {
    return transaction([&] {
        for (const std::wstring& path : fullPaths) {
            Statement insert(m_db,
                             "INSERT OR IGNORE INTO registry_key (folded, path) VALUES (?, ?)");
            if (const int code = insert.text(1, foldName(path)).text(2, path).run()) {
                return code;
            }
        }
        return SQLITE_OK;
    });
}

LONG RegistryStore::putValue(std::wstring_view keyPath, const winsim::registry::Value& value) {
    return transaction([&] {
        Statement upsert(
            m_db,
            "INSERT INTO registry_value (key, folded, name, type, data) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
        return upsert.text(1, foldName(keyPath))
            .text(2, foldName(value.name))
            .text(3, value.name)
            .integer(4, value.type)
            .blob(5, value.data)
            .run();
    });
}

LONG RegistryStore::deleteValue(std::wstring_view keyPath, std::wstring_view name) {
    return transaction([&] {
        Statement remove(m_db, "DELETE FROM registry_value WHERE key = ? AND folded = ?");
        return remove.text(1, foldName(keyPath)).text(2, foldName(name)).run();
    });
}

LONG RegistryStore::deleteKey(std::wstring_view keyPath) {
    return transaction([&] {
        const std::wstring folded = foldName(keyPath);
        Statement values(m_db, "DELETE FROM registry_value WHERE key = ?");
        if (const int code = values.text(1, folded).run()) {
            return code;
        }
        Statement key(m_db, "DELETE FROM registry_key WHERE folded = ?");
        return key.text(1, folded).run();
    });
}

LONG RegistryStore::replaceAll(const std::vector<RegistryKeyPtr>& roots) {
    return transaction([&] {
        if (!exec("DELETE FROM registry_value; DELETE FROM registry_key;")) {
            return sqlite3_extended_errcode(m_db);
        }
        // Depth first, parents before children.
        std::vector<RegistryKeyPtr> pending(roots.rbegin(), roots.rend());
        while (!pending.empty()) {
            const RegistryKeyPtr key = pending.back();
            pending.pop_back();
            const std::wstring path = key->fullPath();
            if (key->parent.lock()) {
                Statement insert(m_db, "INSERT INTO registry_key (folded, path) VALUES (?, ?)");
                if (const int code = insert.text(1, foldName(path)).text(2, path).run()) {
                    return code;
                }
            }
            for (const auto& [folded, value] : key->values) {
                Statement insert(m_db,
                                 "INSERT INTO registry_value (key, folded, name, type, data) "
                                 "VALUES (?, ?, ?, ?, ?)");
                if (const int code = insert.text(1, foldName(path))
                                         .text(2, folded)
                                         .text(3, value.name)
                                         .integer(4, value.type)
                                         .blob(5, value.data)
                                         .run()) {
                    return code;
                }
            }
            for (auto it = key->subkeys.rbegin(); it != key->subkeys.rend(); ++it) {
                pending.push_back(it->second);
            }
        }
        return SQLITE_OK;
    });
}

}  // namespace win::detail

// The tables of the value store, and the test hook that ends the store.
#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <host/documents.h>
#include <plinthos/export.h>
#include <plinthos/global_var_manager.h>
#include <sdk/db_object_id.h>
#include <sdk/resbuf.h>
#include <win/cstring.h>

namespace settings::detail {

// What the store holds for a key: the scope it is registered with (0 when it is not), and
// its values, one for the application and one for each document that has one. Each buffer
// is owned by its entry.
struct KeyEntry {
    int mode = 0;
    resbuf* application = nullptr;
    std::vector<std::pair<MoApDocument*, resbuf*>> documents;

    // The value of the scope (1 the application, 2 the document), null when there is none.
    resbuf* value(int scope, MoApDocument* document) const;
    // Puts the value in the scope; the one held before is released, a factory object left to
    // whoever holds its pointer.
    void put(int scope, MoApDocument* document, resbuf* value);
    // Releases the value of the scope, disposing of a factory object when asked; none is fine.
    void erase(int scope, MoApDocument* document, bool disposeObject);
    bool holdsNothing() const { return mode == 0 && application == nullptr && documents.empty(); }
};

struct KeyHash {
    std::size_t operator()(const CString& key) const {
        return std::hash<std::wstring_view>{}(
            std::wstring_view(key.GetString(), static_cast<std::size_t>(key.GetLength())));
    }
};

struct GlobalVarTables {
    std::unordered_map<CString, KeyEntry, KeyHash> keys;
    std::map<MoApDocument*, std::map<CString, OdDbObjectIdArray>> idArrays;

    GlobalVarTables() = default;
    GlobalVarTables(const GlobalVarTables&) = delete;
    GlobalVarTables& operator=(const GlobalVarTables&) = delete;
    // Releases every value, those of the application first, then document by document;
    // objects of the documents are disposed of, those of the application are not (the store
    // lives until the process ends, when their makers are gone too).
    ~GlobalVarTables();

    // The entries in the order of their keys.
    std::vector<std::pair<const CString, KeyEntry>*> inKeyOrder();
};

// The document whose values a call reads and writes: the current one, or null.
MoApDocument* currentDocument();

// Releases a value (a byte chunk with it); a factory object is disposed of first when asked.
void releaseValue(resbuf* value, bool disposeObject);

// Ends the single instance (destructor and memory), so the next MoGlobalVarManager::instance()
// makes a fresh store. For tests, whose stand-ins are reset between cases.
void destroyGlobalVarManager();

}  // namespace settings::detail

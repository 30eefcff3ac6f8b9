// The tables of the value store, and the test hook that ends the store.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include <host/documents.h>
#include <plinthos/export.h>
#include <plinthos/global_var_manager.h>
#include <sdk/db_object_id.h>
#include <sdk/resbuf.h>
#include <win/cstring.h>

#include "settings/global_var_key_table.h"

namespace settings::detail {

// What the store holds for a key: the scope it is registered with (0 when it is not), and
// its values, one for the application and one for each document that has one. Each buffer
// is owned by its entry.
struct KeyEntry {
    int mode = 0;
    resbuf* application = nullptr;
    std::vector<std::pair<MoApDocument*, resbuf*>> documents;

    // The value of the scope (1 the application, 2 the document), null when there is none.
    resbuf* value(int scope, MoApDocument* document) const {
        if (scope == MoGlobalVarManager::kApplication) {
            return application;
        }
        for (const auto& [owner, held] : documents) {
            if (owner == document) {
                return held;
            }
        }
        return nullptr;
    }
    // Puts the value in the scope; the one held before is released, a factory object left to
    // whoever holds its pointer.
    void put(int scope, MoApDocument* document, resbuf* value);
    // Releases the value of the scope, disposing of a factory object when asked; none is fine.
    void erase(int scope, MoApDocument* document, bool disposeObject);
    bool holdsNothing() const { return mode == 0 && application == nullptr && documents.empty(); }
};

struct GlobalVarTables {
    KeyTable<KeyEntry> keys;
    std::map<MoApDocument*, std::map<CString, OdDbObjectIdArray>> idArrays;

    GlobalVarTables() = default;
    GlobalVarTables(const GlobalVarTables&) = delete;
    GlobalVarTables& operator=(const GlobalVarTables&) = delete;
    // Releases every value, those of the application first, then document by document;
    // objects of the documents are disposed of, those of the application are not (the store
    // lives until the process ends, when their makers are gone too).
    ~GlobalVarTables();

    // The entries in the order of their keys.
    std::vector<KeyTable<KeyEntry>::Item*> inKeyOrder();
};

// The document whose values a call reads and writes: the current one, or null.
MoApDocument* currentDocument();

// The value under the key in the key's scope when its type is one of Types: 0, else 1 (none in
// that scope), 4 (not registered), 5 (another type) or 6 (a mode of neither scope). The caller
// holds the store's lock.
template <short... Types>
int findValue(const GlobalVarTables* tables, const CString& key, const resbuf*& value) {
    const auto* item = tables != nullptr ? tables->keys.find(key) : nullptr;
    const int mode = item != nullptr ? item->second.mode : 0;
    if (mode == 0) {
        return 4;
    }
    if (mode != MoGlobalVarManager::kApplication && mode != MoGlobalVarManager::kDocument) {
        return 6;
    }
    const resbuf* held = item->second.value(
        mode, mode == MoGlobalVarManager::kDocument ? currentDocument() : nullptr);
    if (held == nullptr) {
        return 1;
    }
    if (((held->restype == Types) || ...)) {
        value = held;
        return 0;
    }
    return 5;
}

// Releases a value (a byte chunk with it); a factory object is disposed of first when asked.
void releaseValue(resbuf* value, bool disposeObject);

// Ends the single instance (destructor and memory), so the next MoGlobalVarManager::instance()
// makes a fresh store. For tests, whose stand-ins are reset between cases.
void destroyGlobalVarManager();

}  // namespace settings::detail

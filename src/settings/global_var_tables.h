// The tables of the value store, and the test hook that ends the store.
#pragma once

#include <map>

#include <host/documents.h>
#include <plinthos/export.h>
#include <plinthos/global_var_manager.h>
#include <sdk/db_object_id.h>
#include <sdk/resbuf.h>
#include <win/cstring.h>

namespace settings::detail {

// Values under their keys; each buffer is owned by its table.
using ValueMap = std::map<CString, resbuf*>;

struct GlobalVarTables {
    ValueMap application;
    std::map<MoApDocument*, ValueMap> documents;
    std::map<CString, int> modes;
    std::map<MoApDocument*, std::map<CString, OdDbObjectIdArray>> idArrays;

    GlobalVarTables() = default;
    GlobalVarTables(const GlobalVarTables&) = delete;
    GlobalVarTables& operator=(const GlobalVarTables&) = delete;
    // Releases every value; objects of the documents are disposed of, those of the
    // application are not (the store lives until the process ends, when their makers are
    // gone too).
    ~GlobalVarTables();
};

// The document whose values a call reads and writes: the current one, or null.
MoApDocument* currentDocument();

// Releases a value (a byte chunk with it); a factory object is disposed of first when asked.
void releaseValue(resbuf* value, bool disposeObject);

// Removes the value under the key from the map; a factory object is disposed of when asked.
void eraseValue(ValueMap& values, const CString& key, bool disposeObject);

// Ends the single instance (destructor and memory), so the next MoGlobalVarManager::instance()
// makes a fresh store. For tests, whose stand-ins are reset between cases.
void destroyGlobalVarManager();

}  // namespace settings::detail

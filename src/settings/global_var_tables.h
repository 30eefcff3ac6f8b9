// The tables of the value store, and the test hook that ends the store.
#pragma once

#include <cstdint>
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

// Two characters at a time through a multiply-and-fold mix: keys are short dotted names, read
// on every get, and a byte-wise hash costs as much as the rest of the lookup.
struct KeyHash {
    std::size_t operator()(const CString& key) const {
        const wchar_t* text = key.GetString();
        const auto length = static_cast<std::size_t>(key.GetLength());
        std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ length;
        const auto mix = [&hash](std::uint64_t word) {
            hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
            hash ^= hash >> 31;
        };
        std::size_t i = 0;
        for (; i + 2 <= length; i += 2) {
            mix(static_cast<std::uint32_t>(text[i]) |
                std::uint64_t{static_cast<std::uint32_t>(text[i + 1])} << 32);
        }
        if (i < length) {
            mix(static_cast<std::uint32_t>(text[i]));
        }
        return static_cast<std::size_t>(hash);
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

// The extended data an object keeps: per registered application, copies of its items. The
// store owns its own copies of texts and chunks, so chains handed in and out stay their
// callers' and the result-buffer count sees only what callers made and were handed.
#pragma once

#include <string>
#include <vector>

#include <sdk/od_result.h>
#include <sdk/resbuf.h>

namespace sdk::detail {

struct XDataStore {
    struct Item {
        short type = 0;
        ads_u_val value{};  // owned pointers cleared; the text and bytes are kept below
        bool hasText = false;
        std::wstring text;
        std::vector<char> bytes;
    };
    struct App {
        std::wstring name;
        std::vector<Item> items;
    };

    // The applications of a chain (each 1001 name with the items up to the next), checked;
    // eInvalidResBuf for a chain that does not begin with a named 1001 or holds a code
    // outside 1000-1071.
    static OdResult parse(const resbuf* chain, std::vector<App>& apps);

    // Replaces the data of each application given; one without items is dropped.
    void merge(std::vector<App> given);
    // Appends the data (of every application, or of the one named, case-insensitively) to a
    // new chain; false and *chain null when a node cannot be made.
    bool copyOut(const wchar_t* appName, resbuf** chain) const;

    std::vector<App> apps;
};

// The item of a node, with copies of its text or chunk; false for a chunk whose length or
// buffer is bad.
bool copyItemIn(const resbuf* node, XDataStore::Item& item);
// A new node for the item, linked after tail; false when it cannot be made (what was made
// is linked, so the caller's release of the chain takes it).
bool appendItemNode(const XDataStore::Item& item, resbuf*& head, resbuf*& tail);

// Case-insensitive (ASCII letters) equality, as names of the database compare.
bool sameName(const wchar_t* a, const wchar_t* b);

}  // namespace sdk::detail

/*
 * Copies extended data between result-buffer chains and per-application item lists. copyItemIn and
 * appendItemNode move a single node each way; parse and copyOut apply them to whole chains, and
 * merge folds parsed applications into the store. Both directions ask ownedBy which member of the
 * value union is a pointer, so they must agree on it for every group code.
 */
#include "xdata_store.h"

#include <cstring>
#include <cwctype>

#include <sdk/dwg_data_type.h>

namespace sdk::detail {

namespace {

constexpr short kAppName = 1001;

enum class Owned { nothing, text, bytes };

// Handles count as text because their nodes carry them as strings.
Owned ownedBy(short type) {
    switch (oddbGroupCodeToType(type)) {
        case OdDb::kDwgText:
        case OdDb::kDwgHandle:
            return Owned::text;
        case OdDb::kDwgBChunk:
            return Owned::bytes;
        default:
            return Owned::nothing;
    }
}

}  // namespace

bool copyItemIn(const resbuf* node, XDataStore::Item& item) {
    item.type = node->restype;
    item.value = node->resval;
    switch (ownedBy(node->restype)) {
        case Owned::text:
            // The union was copied whole above, so the caller's pointer is dropped here, before it
            // could outlive the caller's chain.
            item.value.rstring = nullptr;
            // Keeps a null string apart from an empty one, so each comes back out as it went in.
            item.hasText = node->resval.rstring != nullptr;
            if (item.hasText) {
                item.text = node->resval.rstring;
            }
            break;
        case Owned::bytes: {
            const ads_binary& chunk = node->resval.rbinary;
            item.value.rbinary.buf = nullptr;
            // An empty chunk may have a null buffer; a negative length would make the range below
            // run backwards.
            if (chunk.clen < 0 || (chunk.clen > 0 && !chunk.buf)) {
                return false;
            }
            item.bytes.assign(chunk.buf, chunk.buf + chunk.clen);
            break;
        }
        case Owned::nothing:
            break;
    }
    return true;
}

bool appendItemNode(const XDataStore::Item& item, resbuf*& head, resbuf*& tail) {
    resbuf* node = odutNewRb(item.type);
    if (!node) {
        return false;
    }
    (tail ? tail->rbnext : head) = node;
    tail = node;
    node->resval = item.value;
    switch (ownedBy(item.type)) {
        case Owned::text:
            // Cleared before the allocation, so a failure leaves no stray pointer in a node that
            // is already linked.
            node->resval.rstring = nullptr;
            return !item.hasText ||
                   odutNewString(item.text.c_str(), node->resval.rstring) == RTNORM;
        case Owned::bytes:
            node->resval.rbinary.buf = nullptr;
            if (odutNewBuffer(node->resval.rbinary.buf, item.bytes.size()) != RTNORM) {
                return false;
            }
            if (!item.bytes.empty()) {
                std::memcpy(node->resval.rbinary.buf, item.bytes.data(), item.bytes.size());
            }
            return true;
        case Owned::nothing:
            return true;
    }
    return true;
}

bool sameName(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) {
        return a == b;
    }
    for (; *a && *b; ++a, ++b) {
        const wchar_t x = (*a >= L'A' && *a <= L'Z') ? *a - L'A' + L'a' : *a;
        const wchar_t y = (*b >= L'A' && *b <= L'Z') ? *b - L'A' + L'a' : *b;
        if (x != y) {
            return false;
        }
    }
    // At least one string has ended here, so they match only if both have: "AB" against "ABC"
    // compares the terminator with C and fails.
    return *a == *b;
}

OdResult XDataStore::parse(const resbuf* chain, std::vector<App>& apps) {
    apps.clear();
    // Beginning with a name guarantees that apps.back() exists when the first item arrives.
    if (!chain || chain->restype != kAppName) {
        return eInvalidResBuf;
    }
    for (const resbuf* node = chain; node; node = node->rbnext) {
        if (node->restype == kAppName) {
            if (!node->resval.rstring || !*node->resval.rstring) {
                return eInvalidResBuf;
            }
            apps.push_back({node->resval.rstring, {}});
            continue;
        }
        // On failure, apps still holds what was parsed before the bad node, so it is meaningful
        // only with eOk.
        if (node->restype < 1000 || node->restype > 1071 ||
            oddbGroupCodeToType(node->restype) == OdDb::kDwgNotRecognized) {
            return eInvalidResBuf;
        }
        Item item;
        if (!copyItemIn(node, item)) {
            return eInvalidResBuf;
        }
        apps.back().items.push_back(std::move(item));
    }
    return eOk;
}

// A replaced application moves to the end. If a name is given twice the later entry wins, so A
// with two items followed by A with none leaves no A.
void XDataStore::merge(std::vector<App> given) {
    for (App& app : given) {
        std::erase_if(apps, [&app](const App& held) {
            return sameName(held.name.c_str(), app.name.c_str());
        });
        if (!app.items.empty()) {
            apps.push_back(std::move(app));
        }
    }
}

// A null name selects every application. A name that matches nothing still returns true, with a
// null chain.
bool XDataStore::copyOut(const wchar_t* appName, resbuf** chain) const {
    *chain = nullptr;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const App& app : apps) {
        if (appName && !sameName(appName, app.name.c_str())) {
            continue;
        }
        Item name;
        name.type = kAppName;
        name.hasText = true;
        name.text = app.name;
        bool made = appendItemNode(name, head, tail);
        // Stops at the first node that cannot be made, since made is tested before each step.
        for (auto it = app.items.begin(); made && it != app.items.end(); ++it) {
            made = appendItemNode(*it, head, tail);
        }
        if (!made) {
            odutRelRb(head);
            return false;
        }
    }
    *chain = head;
    return true;
}

}  // namespace sdk::detail

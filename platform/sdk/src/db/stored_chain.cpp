/*
 * Converts between a caller's result-buffer chain and the held items, leaving the copying of each
 * node to copyItemIn and appendItemNode.
 */
#include "stored_chain.h"

#include <sdk/dwg_data_type.h>

namespace sdk::detail {

OdResult StoredChain::assign(const resbuf* chain) {
    // Items gather here first, so a bad node late in the chain leaves the held ones untouched.
    std::vector<XDataStore::Item> items;
    for (const resbuf* node = chain; node; node = node->rbnext) {
        XDataStore::Item item;
        if (oddbGroupCodeToType(node->restype) == OdDb::kDwgNotRecognized ||
            !copyItemIn(node, item)) {
            return eInvalidResBuf;
        }
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
    return eOk;
}

OdResult StoredChain::copyOut(resbuf** chain) const {
    *chain = nullptr;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const XDataStore::Item& item : m_items) {
        if (!appendItemNode(item, head, tail)) {
            // The failed node may already be linked, so releasing from head takes it too.
            odutRelRb(head);
            return eOutOfMemory;
        }
    }
    *chain = head;
    return eOk;
}

}  // namespace sdk::detail

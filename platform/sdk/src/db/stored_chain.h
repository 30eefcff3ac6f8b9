// A result-buffer chain kept inside a database object (an extended record's data), held as
// copies in the extended data's item form, so the chains that go in and come out stay their
// callers' and the result-buffer count sees only what callers made and were handed.
#pragma once

#include <cstddef>
#include <vector>

#include <sdk/od_result.h>
#include <sdk/resbuf.h>

#include "xdata_store.h"

namespace sdk::detail {

class StoredChain {
  public:
    // Replaces the held items with copies of the chain's (null: none). eInvalidResBuf, and
    // nothing changed, when a node's type is no group code the drawing format knows.
    OdResult assign(const resbuf* chain);
    // A new chain of copies, the caller's (null for no items). eOutOfMemory, and *chain
    // null, when a node cannot be made.
    OdResult copyOut(resbuf** chain) const;

    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }

  private:
    std::vector<XDataStore::Item> m_items;
};

}  // namespace sdk::detail

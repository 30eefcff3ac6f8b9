// An extended record: a result-buffer chain of any group codes the drawing format knows,
// kept in a dictionary (the named-objects dictionary's children, extension dictionaries).
// The record keeps its own copy of the chain; chains handed in and out stay the callers'.
#pragma once

#include <memory>

#include <sdk/db_object.h>
#include <sdk/resbuf.h>

class OdDbDatabase;

namespace sdk::detail {
class StoredChain;
}  // namespace sdk::detail

class OdDbXrecord : public OdDbObject {
    RX_DECLARE_MEMBERS(OdDbXrecord);

  public:
    OdDbXrecord();
    ~OdDbXrecord() override;

    // A new chain of the record's data (the caller's, odutRelRb); null for an empty record.
    // Needs the record open for read. eOk; eOutOfMemory (chain null) when a node cannot be
    // made. The database argument is accepted for the SDK's signature.
    OdResult rbChain(resbuf** chain, OdDbDatabase* db = nullptr) const;
    // Replaces the data with a copy of the chain (null empties the record). Needs the record
    // open for write. eOk; eInvalidResBuf, data unchanged, for a node whose type is no group
    // code of the drawing format (result-buffer type codes 5000 and up included).
    OdResult setFromRbChain(const resbuf* chain, OdDbDatabase* db = nullptr);

  private:
    std::unique_ptr<sdk::detail::StoredChain> m_data;
};
using OdDbXrecordPtr = OdSmartPtr<OdDbXrecord>;

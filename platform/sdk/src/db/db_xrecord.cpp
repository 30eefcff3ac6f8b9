/*
 * Stores a resbuf chain in a StoredChain that is made with the record, so both methods can use it
 * at once.
 */
#include <sdk/db_xrecord.h>

#include <sdk/rx_class.h>

#include "stored_chain.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbXrecord, OdDbObject)

OdDbXrecord::OdDbXrecord() : m_data(std::make_unique<sdk::detail::StoredChain>()) {}

OdDbXrecord::~OdDbXrecord() = default;

OdResult OdDbXrecord::rbChain(resbuf** chain, OdDbDatabase* /*db*/) const {
    assertReadEnabled();
    // This tests the place for the result, not whether the stored chain is empty.
    if (!chain) {
        return eInvalidInput;
    }
    return m_data->copyOut(chain);
}

OdResult OdDbXrecord::setFromRbChain(const resbuf* chain, OdDbDatabase* /*db*/) {
    assertWriteEnabled();
    return m_data->assign(chain);
}

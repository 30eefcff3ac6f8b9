/*
 * Stores the id of a dimension as given; updateDimension works nothing out, and just counts its
 * calls and keeps the arguments of the latest one.
 */
#include <sdk/db_dim_assoc.h>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDimAssoc, OdDbObject)

OdDbDimAssoc::OdDbDimAssoc() = default;
OdDbDimAssoc::~OdDbDimAssoc() = default;

OdDbObjectId OdDbDimAssoc::dimObjId() const {
    assertReadEnabled();
    return m_dimId;
}

OdResult OdDbDimAssoc::setDimObjId(const OdDbObjectId& dimId) {
    assertWriteEnabled();
    m_dimId = dimId;
    return eOk;
}

OdResult OdDbDimAssoc::updateDimension(bool update, bool skipReactors) {
    assertWriteEnabled();
    ++m_updates;
    m_lastUpdate = update;
    m_lastSkipReactors = skipReactors;
    return eOk;
}

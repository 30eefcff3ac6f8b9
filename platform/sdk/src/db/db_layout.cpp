/*
 * Stores a layout's name, its block table record id and its style sheet name. The style sheet is
 * handed out as a raw pointer into a separate copy, which lasts until the layout is closed or the
 * style sheet is set again.
 */
#include <sdk/db_layout.h>

#include <sdk/rx_class.h>

#include "failure_plan.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbLayout, OdDbObject)

OdDbLayout::OdDbLayout() = default;
OdDbLayout::~OdDbLayout() = default;

OdString OdDbLayout::getLayoutName() const {
    assertReadEnabled();
    return m_name;
}

void OdDbLayout::setLayoutName(const OdString& name) {
    assertWriteEnabled();
    m_name = name;
}

OdDbObjectId OdDbLayout::getBlockTableRecordId() const {
    assertReadEnabled();
    return m_blockRecordId;
}

void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& id) {
    assertWriteEnabled();
    m_blockRecordId = id;
}

OdResult OdDbLayout::getCurrentStyleSheet(const OdChar*& name) const {
    assertReadEnabled();
    if (const OdResult failure =
            sdk::detail::injectedFailure(sdksim::DbOperation::query, objectId());
        failure != eOk) {
        // The caller's pointer isn't written on this path, so it must check the result before
        // using it.
        return failure;
    }
    // A copy for this open, released at close, so that a caller keeping the pointer past the
    // close reads freed memory (which the sanitizers report).
    if (!m_handedOut) {
        m_handedOut = std::make_unique<OdString>(m_styleSheet);
    }
    name = m_handedOut->c_str();
    return eOk;
}

void OdDbLayout::setCurrentStyleSheet(const OdString& name) {
    assertWriteEnabled();
    m_styleSheet = name;
    // Dropping the copy makes the next query show the new name, and ends the life of pointers
    // handed out before.
    m_handedOut.reset();
}

OdResult OdDbLayout::close() {
    m_handedOut.reset();
    return OdDbObject::close();
}

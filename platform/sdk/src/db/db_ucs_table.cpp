/*
 * Stores a coordinate system as an origin and two axis vectors in a named symbol table record. The
 * accessors need a read open and the setters a write open.
 */
#include <sdk/db_ucs_table.h>

#include <sdk/rx_class.h>

#include "curves/curve_support.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbUCSTableRecord, OdDbSymbolTableRecord)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbUCSTable, OdDbSymbolTable)

OdDbUCSTableRecord::OdDbUCSTableRecord() = default;
OdDbUCSTableRecord::~OdDbUCSTableRecord() = default;
OdDbUCSTable::OdDbUCSTable() = default;
OdDbUCSTable::~OdDbUCSTable() = default;

OdRxClass* OdDbUCSTable::recordClass() const {
    return OdDbUCSTableRecord::desc();
}

OdGePoint3d OdDbUCSTableRecord::origin() const {
    assertReadEnabled();
    return m_origin;
}

void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& origin) {
    assertWriteEnabled();
    m_origin = origin;
}

OdGeVector3d OdDbUCSTableRecord::xAxis() const {
    assertReadEnabled();
    return m_xAxis;
}

// The axis is kept as given: it is neither made unit length nor tested against the Y axis.
void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& axis) {
    assertWriteEnabled();
    m_xAxis = axis;
}

OdGeVector3d OdDbUCSTableRecord::yAxis() const {
    assertReadEnabled();
    return m_yAxis;
}

void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& axis) {
    assertWriteEnabled();
    m_yAxis = axis;
}

// Copies the geometry but not the name, so the target keeps the name its table knows it by. A new
// member must be added here to be copied.
void OdDbUCSTableRecord::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbUCSTableRecord>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_origin = other.m_origin;
    m_xAxis = other.m_xAxis;
    m_yAxis = other.m_yAxis;
}

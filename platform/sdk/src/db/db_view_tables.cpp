/*
 * Holds saved views and viewports as records of two separate symbol tables. Both record classes
 * share one base that keeps the camera values, the visual style and a coordinate system; the
 * viewport record adds grid, snap and icon settings. Copying follows the same split, with the
 * shared part done by one helper that each derived record calls.
 */
#include <sdk/db_view_tables.h>

#include <sdk/rx_class.h>

#include "curves/curve_support.h"

// View and viewport records are siblings under the abstract record, so neither is a kind of the
// other. That is what keeps them apart when a table checks a new record's class.
RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbViewTableRecord, OdDbAbstractViewTableRecord)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbViewTable, OdDbSymbolTable)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbViewportTable, OdDbSymbolTable)

OdDbAbstractViewTableRecord::OdDbAbstractViewTableRecord() = default;
OdDbAbstractViewTableRecord::~OdDbAbstractViewTableRecord() = default;
OdDbViewTableRecord::OdDbViewTableRecord() = default;
OdDbViewTableRecord::~OdDbViewTableRecord() = default;
OdDbViewportTableRecord::OdDbViewportTableRecord() = default;
OdDbViewportTableRecord::~OdDbViewportTableRecord() = default;
OdDbViewTable::OdDbViewTable() = default;
OdDbViewTable::~OdDbViewTable() = default;
OdDbViewportTable::OdDbViewportTable() = default;
OdDbViewportTable::~OdDbViewportTable() = default;

// Narrows OdDbSymbolTable::add to view records; a viewport record is refused with eWrongObjectType
// although it shares the base.
OdRxClass* OdDbViewTable::recordClass() const {
    return OdDbViewTableRecord::desc();
}

OdRxClass* OdDbViewportTable::recordClass() const {
    return OdDbViewportTableRecord::desc();
}

// Plain values: read needs a read open, write a write open.
#define ODDB_RECORD_VALUE(Class, Type, getter, setter, member) \
    Type Class::getter() const {                               \
        assertReadEnabled();                                   \
        return member;                                         \
    }                                                          \
    void Class::setter(Type value) {                           \
        assertWriteEnabled();                                  \
        member = value;                                        \
    }

// The setters return nothing and test nothing, so a zero or negative height or width is stored as
// it comes. The visual style is held by id, and the style itself is not opened here.
ODDB_RECORD_VALUE(OdDbAbstractViewTableRecord, OdGePoint2d, centerPoint, setCenterPoint, m_center)
ODDB_RECORD_VALUE(OdDbAbstractViewTableRecord, double, height, setHeight, m_height)
ODDB_RECORD_VALUE(OdDbAbstractViewTableRecord, double, width, setWidth, m_width)
ODDB_RECORD_VALUE(OdDbAbstractViewTableRecord, OdGePoint3d, target, setTarget, m_target)
ODDB_RECORD_VALUE(OdDbAbstractViewTableRecord, OdGeVector3d, viewDirection, setViewDirection,
                  m_direction)
ODDB_RECORD_VALUE(OdDbAbstractViewTableRecord, double, viewTwist, setViewTwist, m_twist)
ODDB_RECORD_VALUE(OdDbAbstractViewTableRecord, OdDb::RenderMode, renderMode, setRenderMode,
                  m_renderMode)
ODDB_RECORD_VALUE(OdDbAbstractViewTableRecord, OdDbObjectId, visualStyle, setVisualStyle,
                  m_visualStyle)
ODDB_RECORD_VALUE(OdDbViewportTableRecord, bool, gridEnabled, setGridEnabled, m_gridEnabled)
ODDB_RECORD_VALUE(OdDbViewportTableRecord, bool, snapEnabled, setSnapEnabled, m_snapEnabled)
ODDB_RECORD_VALUE(OdDbViewportTableRecord, bool, iconAtOrigin, setIconAtOrigin, m_iconAtOrigin)
ODDB_RECORD_VALUE(OdDbViewportTableRecord, OdGeVector2d, gridIncrements, setGridIncrements,
                  m_gridIncrements)
ODDB_RECORD_VALUE(OdDbViewportTableRecord, short, gridMajor, setGridMajor, m_gridMajor)
ODDB_RECORD_VALUE(OdDbViewportTableRecord, bool, isGridBoundToLimits, setGridBoundToLimits,
                  m_gridBoundToLimits)

void OdDbAbstractViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                         const OdGeVector3d& yAxis) {
    // Origin and axes change together under one write check. They are values, not a link to a
    // record of the UCS table, so a later edit of such a record does not reach this view. The axes
    // are not normalized or tested for being square to each other.
    assertWriteEnabled();
    m_ucsOrigin = origin;
    m_ucsXAxis = xAxis;
    m_ucsYAxis = yAxis;
}

void OdDbAbstractViewTableRecord::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis,
                                         OdGeVector3d& yAxis) const {
    assertReadEnabled();
    origin = m_ucsOrigin;
    xAxis = m_ucsXAxis;
    yAxis = m_ucsYAxis;
}

// The shared half of both copyFrom methods. It also makes the open checks for them: read on the
// source, write on this record. A member added to the abstract record must be added here too, or
// copies lose it. The name is left alone, and the copied visual style id makes both records refer
// to the same style.
void OdDbAbstractViewTableRecord::copyViewFrom(const OdDbAbstractViewTableRecord& other) {
    other.assertReadEnabled();
    assertWriteEnabled();
    m_center = other.m_center;
    m_height = other.m_height;
    m_width = other.m_width;
    m_target = other.m_target;
    m_direction = other.m_direction;
    m_twist = other.m_twist;
    m_renderMode = other.m_renderMode;
    m_visualStyle = other.m_visualStyle;
    m_ucsOrigin = other.m_ucsOrigin;
    m_ucsXAxis = other.m_ucsXAxis;
    m_ucsYAxis = other.m_ucsYAxis;
}

// A view record has no fields of its own to copy, so the shared values are enough.
void OdDbViewTableRecord::copyFrom(const OdRxObject* source) {
    copyViewFrom(sdk::detail::copySource<OdDbViewTableRecord>(source));
}

void OdDbViewportTableRecord::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbViewportTableRecord>(source);
    // This goes first because it holds the only open checks; the viewport's own fields below are
    // written without another.
    copyViewFrom(other);
    m_gridEnabled = other.m_gridEnabled;
    m_snapEnabled = other.m_snapEnabled;
    m_iconAtOrigin = other.m_iconAtOrigin;
    m_gridIncrements = other.m_gridIncrements;
    m_gridMajor = other.m_gridMajor;
    m_gridBoundToLimits = other.m_gridBoundToLimits;
}

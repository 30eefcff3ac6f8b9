/*
 * Stores a viewport's rectangle, clipping, view, grid and coordinate system settings behind read
 * and write checks. Two macros generate the simple accessors; the rest are written out because
 * they take references, set several fields or validate input. Many view and display setters also
 * add their own name to the simulator's call log, while those for the rectangle, number and
 * clipping do not. The settings are independent: changing one leaves the others as they are.
 */
#include <sdk/db_viewport.h>

#include <sdk/rx_class.h>
#include "sdksim/call_log.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbViewport, OdDbEntity)

OdDbViewport::OdDbViewport() = default;
OdDbViewport::~OdDbViewport() = default;

// Plain values: read needs a read open, write a write open.
#define ODDB_VIEWPORT_VALUE(Type, getter, setter, member) \
    Type OdDbViewport::getter() const {                   \
        assertReadEnabled();                              \
        return member;                                    \
    }                                                     \
    OdResult OdDbViewport::setter(Type value) {           \
        assertWriteEnabled();                             \
        member = value;                                   \
        return eOk;                                       \
    }

// The same, with the write recorded.
#define ODDB_VIEWPORT_LOGGED_VALUE(Type, getter, setter, member) \
    Type OdDbViewport::getter() const {                          \
        assertReadEnabled();                                     \
        return member;                                           \
    }                                                            \
    OdResult OdDbViewport::setter(Type value) {                  \
        assertWriteEnabled();                                    \
        sdksim::callLog().add("OdDbViewport::" #setter);         \
        member = value;                                          \
        return eOk;                                              \
    }

// Which macro a value uses decides whether its setter shows up in the call log. The entry is built
// from the setter's name, so the viewHeight row records OdDbViewport::setViewHeight, and renaming
// a setter changes the logged text. The clip entity and the clip flag are separate values; setting
// the id does not turn clipping on.
ODDB_VIEWPORT_VALUE(double, width, setWidth, m_width)
ODDB_VIEWPORT_VALUE(double, height, setHeight, m_height)
ODDB_VIEWPORT_VALUE(int, number, setNumber, m_number)
ODDB_VIEWPORT_VALUE(OdDbObjectId, nonRectClipEntityId, setNonRectClipEntityId, m_clipEntity)
ODDB_VIEWPORT_VALUE(bool, isNonRectClipOn, setNonRectClipOn, m_clipOn)
ODDB_VIEWPORT_LOGGED_VALUE(double, viewHeight, setViewHeight, m_viewHeight)
ODDB_VIEWPORT_LOGGED_VALUE(double, twistAngle, setTwistAngle, m_twist)
ODDB_VIEWPORT_LOGGED_VALUE(OdDb::RenderMode, renderMode, setRenderMode, m_renderMode)
ODDB_VIEWPORT_LOGGED_VALUE(OdDbObjectId, visualStyle, setVisualStyle, m_visualStyle)
ODDB_VIEWPORT_LOGGED_VALUE(bool, isGridOn, setGridOn, m_gridOn)
ODDB_VIEWPORT_LOGGED_VALUE(bool, isSnapOn, setSnapOn, m_snapOn)
ODDB_VIEWPORT_LOGGED_VALUE(bool, isUcsIconAtOrigin, setUcsIconAtOrigin, m_iconAtOrigin)
ODDB_VIEWPORT_LOGGED_VALUE(OdGeVector2d, gridIncrement, setGridIncrement, m_gridIncrement)
ODDB_VIEWPORT_LOGGED_VALUE(short, gridMajor, setGridMajor, m_gridMajor)
ODDB_VIEWPORT_LOGGED_VALUE(bool, isGridBoundToLimits, setGridBoundToLimits, m_gridBoundToLimits)

OdResult OdDbViewport::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                              const OdGeVector3d& yAxis) {
    assertWriteEnabled();
    // One entry covers the whole call, although three fields change.
    sdksim::callLog().add("OdDbViewport::setUcs");
    // Origin and axes are kept exactly as given, and getUcs hands back the same values.
    m_ucsOrigin = origin;
    m_ucsXAxis = xAxis;
    m_ucsYAxis = yAxis;
    return eOk;
}

OdResult OdDbViewport::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
    assertReadEnabled();
    origin = m_ucsOrigin;
    xAxis = m_ucsXAxis;
    yAxis = m_ucsYAxis;
    return eOk;
}

OdGePoint3d OdDbViewport::centerPoint() const {
    assertReadEnabled();
    return m_center;
}

// Moves the viewport's rectangle, which getGeomExtents and transformBy work from, and adds no log
// entry. setViewCenter changes a separate 2D point and is logged.
OdResult OdDbViewport::setCenterPoint(const OdGePoint3d& point) {
    assertWriteEnabled();
    m_center = point;
    return eOk;
}

OdGePoint2d OdDbViewport::viewCenter() const {
    assertReadEnabled();
    return m_viewCenter;
}

OdResult OdDbViewport::setViewCenter(const OdGePoint2d& point) {
    assertWriteEnabled();
    sdksim::callLog().add("OdDbViewport::setViewCenter");
    m_viewCenter = point;
    return eOk;
}

OdGePoint3d OdDbViewport::viewTarget() const {
    assertReadEnabled();
    return m_viewTarget;
}

OdResult OdDbViewport::setViewTarget(const OdGePoint3d& point) {
    assertWriteEnabled();
    sdksim::callLog().add("OdDbViewport::setViewTarget");
    m_viewTarget = point;
    return eOk;
}

OdGeVector3d OdDbViewport::viewDirection() const {
    assertReadEnabled();
    return m_viewDirection;
}

OdResult OdDbViewport::setViewDirection(const OdGeVector3d& direction) {
    // A zero vector gives no direction to look along. It is refused before the write check and the
    // log entry, so a rejected call leaves no trace in the log.
    if (direction.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    sdksim::callLog().add("OdDbViewport::setViewDirection");
    // The length is kept as given, so viewDirection may return a vector that is not of unit
    // length.
    m_viewDirection = direction;
    return eOk;
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    // The rectangle lies along the x and y axes around the centre, with no depth: centre (10, 5,
    // 0), width 8 and height 6 give (6, 2, 0) to (14, 8, 0).
    const OdGeVector3d half(m_width / 2, m_height / 2, 0.0);
    extents.set(m_center - half, m_center + half);
    return eOk;
}

OdResult OdDbViewport::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    // One width and one height can follow only a single scale factor, so other transforms are
    // refused before anything changes.
    if (!transform.isUniScaledOrtho()) {
        return eNotApplicable;
    }
    m_center.transformBy(transform);
    // A scale by 2 about the origin takes centre (10, 5, 0) to (20, 10, 0) and a width of 8 to 16.
    // The view settings are not touched.
    m_width *= transform.scale();
    m_height *= transform.scale();
    return eOk;
}

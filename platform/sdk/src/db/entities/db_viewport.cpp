#include <sdk/db_viewport.h>

#include <sdk/rx_class.h>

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

ODDB_VIEWPORT_VALUE(double, width, setWidth, m_width)
ODDB_VIEWPORT_VALUE(double, height, setHeight, m_height)
ODDB_VIEWPORT_VALUE(double, viewHeight, setViewHeight, m_viewHeight)
ODDB_VIEWPORT_VALUE(double, twistAngle, setTwistAngle, m_twist)
ODDB_VIEWPORT_VALUE(int, number, setNumber, m_number)

OdGePoint3d OdDbViewport::centerPoint() const {
    assertReadEnabled();
    return m_center;
}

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
    m_viewCenter = point;
    return eOk;
}

OdGePoint3d OdDbViewport::viewTarget() const {
    assertReadEnabled();
    return m_viewTarget;
}

OdResult OdDbViewport::setViewTarget(const OdGePoint3d& point) {
    assertWriteEnabled();
    m_viewTarget = point;
    return eOk;
}

OdGeVector3d OdDbViewport::viewDirection() const {
    assertReadEnabled();
    return m_viewDirection;
}

OdResult OdDbViewport::setViewDirection(const OdGeVector3d& direction) {
    if (direction.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_viewDirection = direction;
    return eOk;
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    const OdGeVector3d half(m_width / 2, m_height / 2, 0.0);
    extents.set(m_center - half, m_center + half);
    return eOk;
}

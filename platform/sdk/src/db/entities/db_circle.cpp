/*
 * Keeps a circle as centre, radius and unit normal and answers curve queries by angle, from 0 to a
 * full turn. Point, parameter and extents queries build a temporary CircularFrame from the three
 * fields, so nothing derived is cached and a setter has nothing else to update. A value a setter
 * refuses is turned away before the write check, with the circle unchanged.
 */
#include <sdk/db_circle.h>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/rx_class.h>

#include "circular_geometry.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbCircle, OdDbCurve)

using sdk::detail::CircularFrame;
using sdk::detail::kTwoPi;

OdDbCircle::OdDbCircle() = default;
OdDbCircle::OdDbCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
    : m_center(center), m_radius(radius), m_normal(normal.normal()) {}
OdDbCircle::~OdDbCircle() = default;

OdGePoint3d OdDbCircle::center() const {
    assertReadEnabled();
    return m_center;
}

OdResult OdDbCircle::setCenter(const OdGePoint3d& center) {
    assertWriteEnabled();
    m_center = center;
    return eOk;
}

double OdDbCircle::radius() const {
    assertReadEnabled();
    return m_radius;
}

OdResult OdDbCircle::setRadius(double radius) {
    // The negated comparison refuses NaN as well as zero and negative radii; radius <= 0.0 would
    // let NaN through.
    if (!(radius > 0.0)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_radius = radius;
    return eOk;
}

OdGeVector3d OdDbCircle::normal() const {
    assertReadEnabled();
    return m_normal;
}

OdResult OdDbCircle::setNormal(const OdGeVector3d& normal) {
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    // Stored at unit length, so (0, 0, 5) is kept as (0, 0, 1); a zero vector has no direction to
    // keep.
    m_normal = normal.normal();
    return eOk;
}

bool OdDbCircle::isClosed() const {
    return true;
}

bool OdDbCircle::isPeriodic() const {
    return true;
}

OdResult OdDbCircle::getStartParam(double& param) const {
    param = 0.0;
    return eOk;
}

OdResult OdDbCircle::getEndParam(double& param) const {
    param = kTwoPi;
    return eOk;
}

OdResult OdDbCircle::getStartPoint(OdGePoint3d& point) const {
    return getPointAtParam(0.0, point);
}

OdResult OdDbCircle::getEndPoint(OdGePoint3d& point) const {
    // The circle closes on itself, so the end is evaluated at 0 and matches the start exactly,
    // without rounding from a full turn.
    return getPointAtParam(0.0, point);
}

OdResult OdDbCircle::getPointAtParam(double param, OdGePoint3d& point) const {
    assertReadEnabled();
    point = CircularFrame(m_center, m_radius, m_normal).pointAt(param);
    return eOk;
}

OdResult OdDbCircle::getParamAtPoint(const OdGePoint3d& point, double& param) const {
    assertReadEnabled();
    return CircularFrame(m_center, m_radius, m_normal).angleOf(point, param) ? eOk : eInvalidInput;
}

OdResult OdDbCircle::getArea(double& area) const {
    assertReadEnabled();
    area = kTwoPi / 2 * m_radius * m_radius;
    return eOk;
}

OdResult OdDbCircle::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    assertReadEnabled();
    // The caller owns the new curve; OdDbCurve::intersectWith, for one, holds it in a unique_ptr.
    curve = new OdGeCircArc3d(m_center, m_normal, m_normal.perpVector(), m_radius);
    return eOk;
}

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    extents = CircularFrame(m_center, m_radius, m_normal).arcExtents(0.0, kTwoPi);
    return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    // The helper updates the three fields in place. Its refusal, as eInvalidInput, is what makes a
    // block reference's explode try an ellipse instead.
    return sdk::detail::transformCircle(transform, m_center, m_radius, m_normal) ? eOk
                                                                                 : eInvalidInput;
}

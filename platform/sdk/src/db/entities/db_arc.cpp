/*
 * Describes an arc by centre, radius, unit normal and two angles measured from the normal's
 * perpVector. Parameters are angles too, running from the start angle up by the sweep, so the end
 * parameter can pass 2 pi. Points, parameters and extents are worked out from a CircularFrame
 * built anew from the fields, with no cached state to refresh after a change.
 */
#include <sdk/db_arc.h>

#include <cmath>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/rx_class.h>

#include "circular_geometry.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbArc, OdDbCurve)

using sdk::detail::CircularFrame;
using sdk::detail::kTwoPi;
using sdk::detail::normalizedAngle;

OdDbArc::OdDbArc() = default;
OdDbArc::OdDbArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle,
                 const OdGeVector3d& normal)
    : m_center(center),
      m_radius(radius),
      m_normal(normal.normal()),
      m_startAngle(normalizedAngle(startAngle)),
      m_endAngle(normalizedAngle(endAngle)) {}
OdDbArc::~OdDbArc() = default;

OdGePoint3d OdDbArc::center() const {
    assertReadEnabled();
    return m_center;
}

OdResult OdDbArc::setCenter(const OdGePoint3d& center) {
    assertWriteEnabled();
    m_center = center;
    return eOk;
}

double OdDbArc::radius() const {
    assertReadEnabled();
    return m_radius;
}

OdResult OdDbArc::setRadius(double radius) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(radius > 0.0)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_radius = radius;
    return eOk;
}

OdGeVector3d OdDbArc::normal() const {
    assertReadEnabled();
    return m_normal;
}

// The angles keep their values but are now measured from the new normal's perpVector, so the end
// points move with the plane.
OdResult OdDbArc::setNormal(const OdGeVector3d& normal) {
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_normal = normal.normal();
    return eOk;
}

double OdDbArc::startAngle() const {
    assertReadEnabled();
    return m_startAngle;
}

double OdDbArc::endAngle() const {
    assertReadEnabled();
    return m_endAngle;
}

OdResult OdDbArc::setStartAngle(double angle) {
    assertWriteEnabled();
    m_startAngle = normalizedAngle(angle);
    return eOk;
}

OdResult OdDbArc::setEndAngle(double angle) {
    assertWriteEnabled();
    m_endAngle = normalizedAngle(angle);
    return eOk;
}

// Folding the difference handles arcs that cross angle zero: from 3 pi/2 to pi/2 it is -pi, which
// becomes pi. Equal angles give zero, which is read as a full circle.
double OdDbArc::totalAngle() const {
    assertReadEnabled();
    const double sweep = normalizedAngle(m_endAngle - m_startAngle);
    return sweep == 0.0 ? kTwoPi : sweep;
}

OdResult OdDbArc::getStartParam(double& param) const {
    param = startAngle();
    return eOk;
}

OdResult OdDbArc::getEndParam(double& param) const {
    param = startAngle() + totalAngle();
    return eOk;
}

OdResult OdDbArc::getStartPoint(OdGePoint3d& point) const {
    return getPointAtParam(startAngle(), point);
}

OdResult OdDbArc::getEndPoint(OdGePoint3d& point) const {
    return getPointAtParam(startAngle() + totalAngle(), point);
}

// The parameter is not held to the arc's range; one beyond the ends gives a point on the rest of
// the circle.
OdResult OdDbArc::getPointAtParam(double param, OdGePoint3d& point) const {
    assertReadEnabled();
    point = CircularFrame(m_center, m_radius, m_normal).pointAt(param);
    return eOk;
}

OdResult OdDbArc::getParamAtPoint(const OdGePoint3d& point, double& param) const {
    assertReadEnabled();
    double angle = 0.0;
    if (!CircularFrame(m_center, m_radius, m_normal).angleOf(point, angle)) {
        return eInvalidInput;
    }
    const double along = normalizedAngle(angle - m_startAngle);
    // Turns the length tolerance into an angle at this radius.
    const double tolerance = OdGeContext::gTol.equalPoint() / m_radius;
    // A point a hair before the start has along just under 2 pi. It counts as the start, and below
    // its parameter is set to exactly the start angle.
    if (along > totalAngle() + tolerance && kTwoPi - along > tolerance) {
        return eInvalidInput;
    }
    param = m_startAngle + (kTwoPi - along <= tolerance ? 0.0 : along);
    return eOk;
}

OdResult OdDbArc::getArea(double& area) const {
    const double sweep = totalAngle();
    // The area between the arc and its chord. A half circle of radius 2 gives 0.5 * 4 * (pi - 0) =
    // 2 pi; for a full circle the sine term vanishes and the whole disc is left.
    area = 0.5 * m_radius * m_radius * (sweep - std::sin(sweep));
    return eOk;
}

OdResult OdDbArc::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    assertReadEnabled();
    // A new curve for each call, which the caller must delete. Passing the same perpVector as
    // reference axis keeps the angles meaning the same there.
    curve = new OdGeCircArc3d(m_center, m_normal, m_normal.perpVector(), m_radius, m_startAngle,
                              m_startAngle + totalAngle());
    return eOk;
}

OdResult OdDbArc::getExtendedGeCurve(OdGeCurve3d*& curve) const {
    assertReadEnabled();
    // Extending an arc gives its whole circle, so no angles are passed.
    curve = new OdGeCircArc3d(m_center, m_normal, m_normal.perpVector(), m_radius);
    return eOk;
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const {
    extents = CircularFrame(m_center, m_radius, m_normal).arcExtents(startAngle(), totalAngle());
    return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    OdGePoint3d start;
    // The start point and the sweep must be taken now, as transformCircle overwrites the fields
    // they come from.
    getStartPoint(start);
    const double sweep = totalAngle();
    if (!sdk::detail::transformCircle(transform, m_center, m_radius, m_normal)) {
        return eInvalidInput;
    }
    // The ends keep their places on the image; the angles are measured in the new plane.
    const CircularFrame frame(m_center, m_radius, m_normal);
    // The centre is already the transformed one, so the start point has to be transformed before
    // the two are subtracted.
    const OdGeVector3d toStart = start.transformBy(transform) - m_center;
    m_startAngle = normalizedAngle(
        std::atan2(toStart.dotProduct(frame.yAxis), toStart.dotProduct(frame.xAxis)));
    // The sweep is kept even for a mirror image, because the reversed normal makes the arc run
    // counter-clockwise again.
    m_endAngle = normalizedAngle(m_startAngle + sweep);
    return eOk;
}

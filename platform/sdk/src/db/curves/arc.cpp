/*
 * Implements the arc entity: centre, radius, unit normal and two angles, running counter-clockwise
 * about the normal. Accessors assert read or write access before touching the fields. The sweep
 * comes from totalAngle, which shape, splitting, projection, area, transform and extents share.
 * The curve handed out by shape uses the arc's angles directly as parameters, and derived curves
 * are new entities.
 */
#include <sdk/db_arc.h>
#include <sdk/db_ellipse.h>

#include <cmath>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"

using sdk::detail::CurveShape;
using sdk::detail::kTwoPi;
using sdk::detail::normalizeAngle;
using sdk::detail::owned;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbArc, OdDbCurve)

OdDbArc::OdDbArc() = default;

// Accepts any input by repairing it: a negative radius loses its sign and a zero-length normal
// becomes the Z axis. A radius of 0 stays possible here, though setRadius refuses it.
OdDbArc::OdDbArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle,
                 const OdGeVector3d& normal)
    : m_center(center),
      m_radius(std::fabs(radius)),
      m_normal(normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal()),
      m_startAngle(normalizeAngle(startAngle)),
      m_endAngle(normalizeAngle(endAngle)) {}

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
    // Written as a negated comparison so that NaN is refused as well. The test comes before the
    // write assertion, so bad input leaves the object untouched.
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

OdResult OdDbArc::setNormal(const OdGeVector3d& normal) {
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    // Kept at unit length; the sign tests and frames built from it rely on that direction alone.
    m_normal = normal.normal();
    return eOk;
}

double OdDbArc::thickness() const {
    assertReadEnabled();
    return m_thickness;
}

OdResult OdDbArc::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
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
    m_startAngle = normalizeAngle(angle);
    return eOk;
}

OdResult OdDbArc::setEndAngle(double angle) {
    assertWriteEnabled();
    m_endAngle = normalizeAngle(angle);
    return eOk;
}

double OdDbArc::totalAngle() const {
    assertReadEnabled();
    // The wrap handles arcs that cross angle 0: from 270 to 90 degrees the difference is -180,
    // which becomes 180.
    const double s = normalizeAngle(m_endAngle - m_startAngle);
    return s > 0.0 ? s : kTwoPi;  // equal angles make a full turn
}

std::unique_ptr<CurveShape> OdDbArc::shape(bool extend) const {
    assertReadEnabled();
    const double start = m_startAngle;
    // May exceed a full turn, since the range has to increase: an arc from 270 to 90 degrees runs
    // from 270 to 450.
    const double end = start + totalAngle();
    auto result = std::make_unique<CurveShape>();
    // Without a radius there is no circle to evaluate, so one point covers the whole parameter
    // range.
    if (m_radius <= 0.0) {
        result->addPoint(m_center, start, end);
        return result;
    }
    if (extend) {
        // The whole circle, its parameters still the arc's angles.
        result->addCurve(std::make_shared<OdGeCircArc3d>(m_center, m_normal, m_normal.perpVector(),
                                                         m_radius, start, start + kTwoPi),
                         start, start + kTwoPi, start, start + kTwoPi);
        result->setPeriod(kTwoPi);
        return result;
    }
    result->addCurve(std::make_shared<OdGeCircArc3d>(m_center, m_normal, m_normal.perpVector(),
                                                     m_radius, start, end),
                     start, end, start, end);
    return result;
}

// Offsets by changing the radius. The given normal must be parallel to the arc's, and its sign
// picks the side: radius 5 and distance 2 give 7 along the normal and 3 against it.
OdResult OdDbArc::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                  OdRxObjectPtrArray& offsetCurves) const {
    assertReadEnabled();
    if (normal.isZeroLength() || !normal.isParallelTo(m_normal)) {
        return eNotApplicable;
    }
    const double radius = m_radius + (normal.dotProduct(m_normal) > 0.0 ? offsetDist : -offsetDist);
    // Refuses an offset that reaches or passes the centre; the limit grows with the radius to
    // absorb rounding.
    if (radius <= 1e-12 * std::max(1.0, m_radius)) {
        return eInvalidInput;
    }
    auto* arc = new OdDbArc(m_center, radius, m_startAngle, m_endAngle, m_normal);
    arc->m_thickness = m_thickness;
    offsetCurves.append(owned(arc));
    return eOk;
}

OdResult OdDbArc::getSplitCurves(const OdGeDoubleArray& params,
                                 OdRxObjectPtrArray& curveSegments) const {
    assertReadEnabled();
    OdGeDoubleArray cuts;
    // The period of 0 marks the arc's range as open, unlike the circle's, so parameters aren't
    // treated as going round.
    if (!sdk::detail::splitParams(params, m_startAngle, m_startAngle + totalAngle(), 0.0, cuts)) {
        return eInvalidInput;
    }
    // Fewer than two cuts bound no segment, so the result is one arc with the original angles.
    if (cuts.size() < 2) {
        curveSegments.append(
            owned(new OdDbArc(m_center, m_radius, m_startAngle, m_endAngle, m_normal)));
        return eOk;
    }
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        // Cuts may lie beyond a full turn; the constructor brings them back into range.
        curveSegments.append(
            owned(new OdDbArc(m_center, m_radius, cuts[i], cuts[i + 1], m_normal)));
    }
    return eOk;
}

// A plane parallel to the arc keeps its shape and only moves the centre. Otherwise the two radius
// vectors are projected and an ellipse is built from them. The new curve isn't kept here, so it
// belongs to the caller; on failure projectedCurve is left as it was.
OdResult OdDbArc::getOrthoProjectedCurve(const OdGePlane& plane, OdDbCurve*& projectedCurve) const {
    assertReadEnabled();
    if (plane.normal().isParallelTo(m_normal)) {
        projectedCurve =
            new OdDbArc(m_center.orthoProject(plane), m_radius, m_startAngle, m_endAngle, m_normal);
        return eOk;
    }
    OdGeVector3d x;
    OdGeVector3d y;
    sdk::detail::ecsAxes(m_normal, x, y);
    sdk::detail::EllipseForm form;
    if (!sdk::detail::mapEllipse(sdk::detail::orthoProjection(plane), m_center, x * m_radius,
                                 y * m_radius, m_startAngle, m_startAngle + totalAngle(), form)) {
        return eNotApplicable;
    }
    projectedCurve = new OdDbEllipse(form.center, form.normal, form.majorAxis, form.ratio,
                                     form.startAngle, form.endAngle);
    return eOk;
}

OdResult OdDbArc::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    assertReadEnabled();
    plane.set(m_center, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbArc::getArea(double& area) const {
    assertReadEnabled();
    const double theta = totalAngle();
    // The area between arc and chord: sector minus triangle. For radius 2 and half a turn it is 2
    // * (pi - 0), about 6.28, half the disc.
    area = 0.5 * m_radius * m_radius * (theta - std::sin(theta));
    return eOk;
}

// Accepts only transforms for which similarityScale yields a scale, because an arc can't hold a
// distorted circle. That test precedes the write assertion and the changes.
OdResult OdDbArc::transformBy(const OdGeMatrix3d& transform) {
    double scale = 1.0;
    if (!sdk::detail::similarityScale(transform, scale)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    // Taken before the angles change, since totalAngle reads both of them.
    const double sweepBefore = totalAngle();
    double shift = 0.0;
    sdk::detail::transformCircleFrame(transform, m_normal, m_normal, shift);
    m_center.transformBy(transform);
    m_radius *= scale;
    m_thickness *= scale;
    // Angles count from a direction derived from the normal, so a new normal needs the start
    // shifted to keep the arc in place.
    m_startAngle = normalizeAngle(m_startAngle + shift);
    // Rebuilt from the new start and the saved sweep. A full turn brings the end back onto the
    // start, which totalAngle again reads as a full turn.
    m_endAngle = normalizeAngle(m_startAngle + sweepBefore);
    return eOk;
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    extents = sdk::detail::CircularFrame(m_center, m_radius, m_normal)
                  .arcExtents(m_startAngle, totalAngle());
    return eOk;
}

// The source must be readable and this arc writable before the first field is copied. The
// normalized fields are taken over as they stand.
void OdDbArc::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbArc>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_center = other.m_center;
    m_radius = other.m_radius;
    m_normal = other.m_normal;
    m_startAngle = other.m_startAngle;
    m_endAngle = other.m_endAngle;
    m_thickness = other.m_thickness;
    sdk::detail::copyEntityTraits(other, *this);
}

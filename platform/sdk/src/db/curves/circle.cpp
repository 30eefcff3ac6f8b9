/*
 * Implements the circle entity as centre, radius and unit normal, with parameters running from 0
 * to a full turn. It is closed and periodic, so splitting wraps round the start and yields arcs,
 * while projection yields a circle or an ellipse. Accessors assert read or write access, and
 * setters that can refuse input do so before the write assertion.
 */
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>

#include <cmath>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"

using sdk::detail::CurveShape;
using sdk::detail::kTwoPi;
using sdk::detail::owned;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbCircle, OdDbCurve)

OdDbCircle::OdDbCircle() = default;

// Takes the size of a negative radius and falls back on the Z axis for a zero-length normal. A
// zero radius is accepted and later handled by shape as a point.
OdDbCircle::OdDbCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
    : m_center(center),
      m_radius(std::fabs(radius)),
      m_normal(normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal()) {}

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
    // The negated comparison also refuses NaN, which a test for radius <= 0 would let through.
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
    m_normal = normal.normal();
    return eOk;
}

double OdDbCircle::thickness() const {
    assertReadEnabled();
    return m_thickness;
}

OdResult OdDbCircle::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return eOk;
}

bool OdDbCircle::isClosed() const {
    return true;
}

bool OdDbCircle::isPeriodic() const {
    return true;
}

double OdDbCircle::period() const {
    return kTwoPi;
}

// The flag for extending has no effect, since the circle is already whole. Curve and entity
// parameters coincide, both being the angle.
std::unique_ptr<CurveShape> OdDbCircle::shape(bool) const {
    assertReadEnabled();
    auto result = std::make_unique<CurveShape>();
    if (m_radius <= 0.0) {
        // A circle without a radius is one point that answers for the whole parameter range.
        result->addPoint(m_center, 0.0, kTwoPi);
    } else {
        result->addCurve(std::make_shared<OdGeCircArc3d>(m_center, m_normal, m_normal.perpVector(),
                                                         m_radius, 0.0, kTwoPi),
                         0.0, kTwoPi, 0.0, kTwoPi);
    }
    // Set for the point case too, so parameters outside the range wrap in both cases: -1 is read
    // as 2 * pi - 1.
    result->setPeriod(kTwoPi);
    return result;
}

OdResult OdDbCircle::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                     OdRxObjectPtrArray& offsetCurves) const {
    assertReadEnabled();
    if (normal.isZeroLength() || !normal.isParallelTo(m_normal)) {
        return eNotApplicable;
    }
    // Counter-clockwise about its own normal, tangent x normal points outwards.
    const double radius = m_radius + (normal.dotProduct(m_normal) > 0.0 ? offsetDist : -offsetDist);
    // Stops circles that shrink to nothing or turn inside out: radius 5 with distance 6 towards
    // the centre gives -1 and fails.
    if (radius <= 1e-12 * std::max(1.0, m_radius)) {
        return eInvalidInput;
    }
    auto* circle = new OdDbCircle(m_center, radius, m_normal);
    // The constructor doesn't take a thickness, so it is carried over separately.
    circle->m_thickness = m_thickness;
    offsetCurves.append(owned(circle));
    return eOk;
}

OdResult OdDbCircle::getSplitCurves(const OdGeDoubleArray& params,
                                    OdRxObjectPtrArray& curveSegments) const {
    assertReadEnabled();
    OdGeDoubleArray cuts;
    // One cut doesn't divide a closed curve, so at least two are needed; the arc, in contrast,
    // returns itself whole.
    if (!sdk::detail::splitParams(params, 0.0, kTwoPi, kTwoPi, cuts) || cuts.size() < 2) {
        return eInvalidInput;
    }
    for (unsigned i = 0; i < cuts.size(); ++i) {
        // The last segment closes the ring by ending at the first cut, one turn later. Cuts at 1
        // and 3 give the arcs 1 to 3 and 3 to 1 + 2 * pi, whose end the arc stores as 1.
        const double end = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + kTwoPi;
        curveSegments.append(owned(new OdDbArc(m_center, m_radius, cuts[i], end, m_normal)));
    }
    return eOk;
}

// Seen along its own normal the circle stays a circle. From other directions its two perpendicular
// radius vectors are mapped over a full turn to get the ellipse. The result is a new object for
// the caller to own, and it is set only on success.
OdResult OdDbCircle::getOrthoProjectedCurve(const OdGePlane& plane,
                                            OdDbCurve*& projectedCurve) const {
    assertReadEnabled();
    if (plane.normal().isParallelTo(m_normal)) {
        projectedCurve = new OdDbCircle(m_center.orthoProject(plane), m_radius, m_normal);
        return eOk;
    }
    OdGeVector3d x;
    OdGeVector3d y;
    sdk::detail::ecsAxes(m_normal, x, y);
    sdk::detail::EllipseForm form;
    if (!sdk::detail::mapEllipse(sdk::detail::orthoProjection(plane), m_center, x * m_radius,
                                 y * m_radius, 0.0, kTwoPi, form)) {
        return eNotApplicable;
    }
    projectedCurve = new OdDbEllipse(form.center, form.normal, form.majorAxis, form.ratio,
                                     form.startAngle, form.endAngle);
    return eOk;
}

OdResult OdDbCircle::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    assertReadEnabled();
    plane.set(m_center, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbCircle::getArea(double& area) const {
    assertReadEnabled();
    // Half of kTwoPi is pi, so radius 2 gives about 12.57.
    area = kTwoPi / 2 * m_radius * m_radius;
    return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& transform) {
    double scale = 1.0;
    // A transform without a single scale would need an ellipse, so it is refused before anything
    // is changed.
    if (!sdk::detail::similarityScale(transform, scale)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    // Required by the call but not used afterwards: a circle stores no start angle that would need
    // turning.
    double shift = 0.0;
    sdk::detail::transformCircleFrame(transform, m_normal, m_normal, shift);
    m_center.transformBy(transform);
    m_radius *= scale;
    m_thickness *= scale;
    return eOk;
}

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    extents = sdk::detail::CircularFrame(m_center, m_radius, m_normal).arcExtents(0.0, kTwoPi);
    return eOk;
}

void OdDbCircle::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbCircle>(source);
    // Both access checks come before the first assignment, so a failed check can't leave a
    // half-copied circle.
    other.assertReadEnabled();
    assertWriteEnabled();
    m_center = other.m_center;
    m_radius = other.m_radius;
    m_normal = other.m_normal;
    m_thickness = other.m_thickness;
    sdk::detail::copyEntityTraits(other, *this);
}

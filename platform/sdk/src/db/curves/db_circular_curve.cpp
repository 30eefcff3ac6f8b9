/*
 * Holds what circles and arcs share: centre, radius, unit normal and thickness, with the geometry
 * that does not depend on where an arc starts or ends. Derived classes call the helpers for
 * offsetting, projecting, transforming and copying, then deal with their own angles. The normal is
 * kept at unit length and the radius is not negative.
 */
#include <sdk/db_circular_curve.h>
#include <sdk/db_ellipse.h>

#include <cmath>

#include "curve_support.h"

namespace sdk::detail {

// Input is repaired instead of refused: a negative radius loses its sign and a zero normal becomes
// the Z axis. A zero radius is let through, unlike in setRadius().
OdDbCircularCurve::OdDbCircularCurve(const OdGePoint3d& center, double radius,
                                     const OdGeVector3d& normal)
    : m_center(center),
      m_radius(std::fabs(radius)),
      m_normal(normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal()) {}

OdDbCircularCurve::~OdDbCircularCurve() = default;

OdGePoint3d OdDbCircularCurve::center() const {
    assertReadEnabled();
    return m_center;
}

OdResult OdDbCircularCurve::setCenter(const OdGePoint3d& center) {
    assertWriteEnabled();
    m_center = center;
    return eOk;
}

double OdDbCircularCurve::radius() const {
    assertReadEnabled();
    return m_radius;
}

OdResult OdDbCircularCurve::setRadius(double radius) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(radius > 0.0)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_radius = radius;
    return eOk;
}

OdGeVector3d OdDbCircularCurve::normal() const {
    assertReadEnabled();
    return m_normal;
}

OdResult OdDbCircularCurve::setNormal(const OdGeVector3d& normal) {
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_normal = normal.normal();
    return eOk;
}

double OdDbCircularCurve::thickness() const {
    assertReadEnabled();
    return m_thickness;
}

OdResult OdDbCircularCurve::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return eOk;
}

OdResult OdDbCircularCurve::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    assertReadEnabled();
    plane.set(m_center, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbCircularCurve::offsetRadius(const OdGeVector3d& normal, double offsetDist,
                                         double& radius) const {
    assertReadEnabled();
    if (normal.isZeroLength() || !normal.isParallelTo(m_normal)) {
        return eNotApplicable;
    }
    // Counter-clockwise about its own normal, tangent x normal points outwards.
    radius = m_radius + (normal.dotProduct(m_normal) > 0.0 ? offsetDist : -offsetDist);
    return radius > 1e-12 * std::max(1.0, m_radius) ? eOk : eInvalidInput;
}

OdResult OdDbCircularCurve::projectAsEllipse(const OdGePlane& plane, double start, double end,
                                             OdDbCurve*& projectedCurve) const {
    OdGeVector3d x;
    OdGeVector3d y;
    ecsAxes(m_normal, x, y);
    EllipseForm form;
    // The circle is passed as an ellipse with two equal perpendicular half axes. Tilted projection
    // shortens them unequally, so the ellipse's own axes, ratio and angles must be worked out
    // again.
    if (!mapEllipse(orthoProjection(plane), m_center, x * m_radius, y * m_radius, start, end,
                    form)) {
        return eNotApplicable;
    }
    projectedCurve = new OdDbEllipse(form.center, form.normal, form.majorAxis, form.ratio,
                                     form.startAngle, form.endAngle);
    return eOk;
}

bool OdDbCircularCurve::transformFrame(const OdGeMatrix3d& transform, double& angleShift) {
    double scale = 1.0;
    // Only a uniform scale keeps a circle circular. Testing this before the first write leaves the
    // object unchanged on failure.
    if (!similarityScale(transform, scale)) {
        return false;
    }
    assertWriteEnabled();
    transformCircleFrame(transform, m_normal, m_normal, angleShift);
    m_center.transformBy(transform);
    m_radius *= scale;
    // Thickness is a length as well: scale 2 turns radius 3 and thickness 1 into 6 and 2.
    m_thickness *= scale;
    return true;
}

void OdDbCircularCurve::copyCircular(const OdDbCircularCurve& other) {
    other.assertReadEnabled();
    assertWriteEnabled();
    m_center = other.m_center;
    m_radius = other.m_radius;
    m_normal = other.m_normal;
    m_thickness = other.m_thickness;
    copyEntityTraits(other, *this);
}

}  // namespace sdk::detail

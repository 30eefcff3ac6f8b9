/*
 * Stores a circular arc as the shared circle data of its base class plus a start and an end angle,
 * running counter-clockwise about the normal. The angles are kept normalized, so the end can be
 * the smaller number; code that needs an interval therefore takes the start angle plus
 * totalAngle() and not the stored end. The same angles serve as the curve's parameters in shape()
 * and in splitting.
 */
#include <sdk/db_arc.h>

#include <cmath>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"

using sdk::detail::CurveShape;
using sdk::detail::kTwoPi;
using sdk::detail::normalizeAngle;
using sdk::detail::owned;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbArc, OdDbCurve)

OdDbArc::OdDbArc() : OdDbArc(OdGePoint3d::kOrigin, 1.0, 0.0, kTwoPi / 2) {}

OdDbArc::OdDbArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle,
                 const OdGeVector3d& normal)
    : OdDbCircularCurve(center, radius, normal),
      m_startAngle(normalizeAngle(startAngle)),
      m_endAngle(normalizeAngle(endAngle)) {}

OdDbArc::~OdDbArc() = default;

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

// Normalizing the difference handles arcs that cross the zero direction: from 3π/2 to π/2 the
// difference is -π, which becomes a sweep of π.
double OdDbArc::totalAngle() const {
    assertReadEnabled();
    const double s = normalizeAngle(m_endAngle - m_startAngle);
    return s > 0.0 ? s : kTwoPi;  // equal angles make a full turn
}

std::unique_ptr<CurveShape> OdDbArc::shape(bool extend) const {
    assertReadEnabled();
    const double start = m_startAngle;
    // The end parameter may pass a full turn: an arc from 3π/2 to π/2 runs over 3π/2 to 5π/2,
    // which keeps the interval increasing.
    const double end = start + (extend ? kTwoPi : totalAngle());
    auto result = std::make_unique<CurveShape>();
    if (m_radius <= 0.0) {
        // Without a radius there is no circle to build, so the centre stands in as a point over
        // the same parameter range.
        result->addPoint(m_center, start, end);
        return result;
    }
    result->addCurve(std::make_shared<OdGeCircArc3d>(m_center, m_normal, m_normal.perpVector(),
                                                     m_radius, start, end),
                     start, end, start, end);
    if (extend) {
        // The whole circle, its parameters still the arc's angles.
        result->setPeriod(kTwoPi);
    }
    return result;
}

OdResult OdDbArc::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                  OdRxObjectPtrArray& offsetCurves) const {
    double radius = 0.0;
    // The offset is concentric: only the radius changes, and both angles are carried over. The
    // read check is made in offsetRadius().
    if (const OdResult found = offsetRadius(normal, offsetDist, radius); found != eOk) {
        return found;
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
    if (!sdk::detail::splitParams(params, m_startAngle, m_startAngle + totalAngle(), 0.0, cuts)) {
        return eInvalidInput;
    }
    // With fewer than two cuts there is no pair to form a piece, so the whole arc is returned as
    // one.
    if (cuts.size() < 2) {
        cuts.clear();
        cuts.append(m_startAngle);
        cuts.append(m_startAngle + totalAngle());
    }
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        curveSegments.append(
            owned(new OdDbArc(m_center, m_radius, cuts[i], cuts[i + 1], m_normal)));
    }
    return eOk;
}

OdResult OdDbArc::getOrthoProjectedCurve(const OdGePlane& plane, OdDbCurve*& projectedCurve) const {
    assertReadEnabled();
    // In a parallel plane the arc keeps its form and just the centre moves. Keeping the arc's own
    // normal, even if the plane's points the other way, lets the angles hold their meaning.
    if (plane.normal().isParallelTo(m_normal)) {
        projectedCurve =
            new OdDbArc(m_center.orthoProject(plane), m_radius, m_startAngle, m_endAngle, m_normal);
        return eOk;
    }
    return projectAsEllipse(plane, m_startAngle, m_startAngle + totalAngle(), projectedCurve);
}

OdResult OdDbArc::getArea(double& area) const {
    const double theta = totalAngle();
    // This is the area between the arc and its chord: the sector less the triangle. A half circle
    // of radius 2 gives 0.5 * 4 * (π - 0) = 2π, and a full turn gives the area of the whole
    // circle.
    area = 0.5 * m_radius * m_radius * (theta - std::sin(theta));
    return eOk;
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const {
    extents = sdk::detail::CircularFrame(m_center, m_radius, m_normal)
                  .arcExtents(m_startAngle, totalAngle());
    return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& transform) {
    // The sweep is taken before the angles change, as totalAngle() reads both of them.
    const double sweep = totalAngle();
    double shift = 0.0;
    if (!transformFrame(transform, shift)) {
        return eInvalidInput;
    }
    // The ends keep their places on the image: the angles move with the new plane's axes.
    m_startAngle = normalizeAngle(m_startAngle + shift);
    m_endAngle = normalizeAngle(m_startAngle + sweep);
    return eOk;
}

void OdDbArc::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbArc>(source);
    // Goes first because it makes the read and write checks that the angle copies below rely on.
    copyCircular(other);
    m_startAngle = other.m_startAngle;
    m_endAngle = other.m_endAngle;
}

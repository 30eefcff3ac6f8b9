/*
 * Represents an elliptical arc by a center, a unit normal, a major axis vector, a radius ratio and
 * two angles, and derives curve geometry from them. The start angle is wrapped into one turn,
 * while the stored end angle is left unwrapped, up to a full turn past the start, so their
 * difference is directly the sweep. set() and the angle setters keep that rule. shape() hands the
 * stored angles to a kernel arc, and splitting, projecting and transforming send their results
 * back through set().
 */
#include <sdk/db_ellipse.h>

#include <cmath>

#include <sdk/ge/ellip_arc3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"

using sdk::detail::CurveShape;
using sdk::detail::kTwoPi;
using sdk::detail::normalizeAngle;
using sdk::detail::owned;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve)

namespace {

// Sweeps within this of a full turn are full.
constexpr double kFullTol = 1e-12;

// Sweep in the increasing direction, above zero and at most 2pi. Equal directions give a whole
// turn, not an empty arc: from 5 to 1 the difference of -4 wraps to about 2.283, while from 1 to 1
// the result is 2pi.
double sweepBetween(double start, double end) {
    const double s = normalizeAngle(end - start);
    return s > kFullTol ? s : kTwoPi;
}

}  // namespace

OdDbEllipse::OdDbEllipse() = default;

// Arguments that set() refuses leave the fields at their initial values. A caller that needs the
// result code has to call set() itself.
OdDbEllipse::OdDbEllipse(const OdGePoint3d& center, const OdGeVector3d& unitNormal,
                         const OdGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle) {
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

OdDbEllipse::~OdDbEllipse() = default;

OdResult OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& unitNormal,
                          const OdGeVector3d& majorAxis, double radiusRatio, double startAngle,
                          double endAngle) {
    // All checks come before the first assignment, so a refused call changes nothing. The negated
    // comparison also catches a NaN ratio, which a plain test for <= 0 would let through.
    if (unitNormal.isZeroLength() || majorAxis.isZeroLength() ||
        !majorAxis.isPerpendicularTo(unitNormal, OdGeTol(1e-9)) || !(radiusRatio > 0.0) ||
        radiusRatio > 1.0 + 1e-12) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_center = center;
    m_normal = unitNormal.normal();
    // Kept exactly perpendicular to the normal.
    m_majorAxis = majorAxis.orthoProject(m_normal);
    // Ratios up to 1e-12 above 1 were accepted as rounding noise; clamping them keeps the minor
    // radius from exceeding the major one.
    m_ratio = std::min(radiusRatio, 1.0);
    m_startAngle = normalizeAngle(startAngle);
    // The raw difference is tested first because wrapping would lose whole turns: 0 to 2pi + 1
    // becomes a full ellipse here, where sweepBetween() alone would give an arc of 1 radian.
    m_endAngle =
        m_startAngle +
        (endAngle - startAngle >= kTwoPi - kFullTol ? kTwoPi : sweepBetween(startAngle, endAngle));
    return eOk;
}

OdGePoint3d OdDbEllipse::center() const {
    assertReadEnabled();
    return m_center;
}

OdResult OdDbEllipse::setCenter(const OdGePoint3d& center) {
    assertWriteEnabled();
    m_center = center;
    return eOk;
}

OdGeVector3d OdDbEllipse::normal() const {
    assertReadEnabled();
    return m_normal;
}

OdGeVector3d OdDbEllipse::majorAxis() const {
    assertReadEnabled();
    return m_majorAxis;
}

// The normal is a unit vector at right angles to the major axis, so the cross product already has
// the major radius as its length. With normal Z, major axis (2, 0, 0) and ratio 0.5 the result is
// (0, 1, 0).
OdGeVector3d OdDbEllipse::minorAxis() const {
    assertReadEnabled();
    return m_normal.crossProduct(m_majorAxis) * m_ratio;
}

double OdDbEllipse::radiusRatio() const {
    assertReadEnabled();
    return m_ratio;
}

OdResult OdDbEllipse::setRadiusRatio(double ratio) {
    if (!(ratio > 0.0) || ratio > 1.0 + 1e-12) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_ratio = std::min(ratio, 1.0);
    return eOk;
}

double OdDbEllipse::majorRadius() const {
    assertReadEnabled();
    return m_majorAxis.length();
}

double OdDbEllipse::minorRadius() const {
    assertReadEnabled();
    return m_majorAxis.length() * m_ratio;
}

double OdDbEllipse::startAngle() const {
    assertReadEnabled();
    return m_startAngle;
}

double OdDbEllipse::endAngle() const {
    assertReadEnabled();
    // A full ellipse ends a turn after its start; an arc's end is kept within [0, 2pi).
    return isFull() ? m_endAngle : normalizeAngle(m_endAngle);
}

// Keeps the end direction and recomputes the sweep. Moving the start of an arc from 1 to 2 up to 3
// makes it run the long way round, about 5.283 radians. A full ellipse becomes an arc unless the
// new start points the same way as the old one.
OdResult OdDbEllipse::setStartAngle(double angle) {
    assertWriteEnabled();
    const double end = m_endAngle;
    m_startAngle = normalizeAngle(angle);
    m_endAngle = m_startAngle + sweepBetween(m_startAngle, end);
    return eOk;
}

// An end in the same direction as the start makes the ellipse full, since sweepBetween() does not
// return an empty sweep.
OdResult OdDbEllipse::setEndAngle(double angle) {
    assertWriteEnabled();
    m_endAngle = m_startAngle + sweepBetween(m_startAngle, angle);
    return eOk;
}

bool OdDbEllipse::isFull() const {
    assertReadEnabled();
    return m_endAngle - m_startAngle >= kTwoPi - kFullTol;
}

bool OdDbEllipse::isClosed() const {
    return isFull();
}

bool OdDbEllipse::isPeriodic() const {
    return isFull();
}

double OdDbEllipse::period() const {
    return isFull() ? kTwoPi : 0.0;
}

// Builds a single kernel arc whose own parameters are the ellipse's angles, which is why the same
// range is passed twice. Dividing by the major radius turns both axis vectors into unit vectors.
std::unique_ptr<CurveShape> OdDbEllipse::shape(bool extend) const {
    assertReadEnabled();
    const double major = m_majorAxis.length();
    const double start = m_startAngle;
    // Extending keeps the start and runs one whole turn from it, so parameters on the original arc
    // still name the same points.
    const double end = extend ? start + kTwoPi : m_endAngle;
    auto result = std::make_unique<CurveShape>();
    result->addCurve(std::make_shared<OdGeEllipArc3d>(m_center, m_majorAxis / major,
                                                      m_normal.crossProduct(m_majorAxis) / major,
                                                      major, major * m_ratio, start, end),
                     start, end, start, end);
    if (extend || isFull()) {
        result->setPeriod(kTwoPi);
    }
    return result;
}

OdResult OdDbEllipse::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                      OdRxObjectPtrArray& offsetCurves) const {
    assertReadEnabled();
    // The offset stays in the ellipse's plane, so a normal that is not parallel to its own is
    // refused.
    if (normal.isZeroLength() || !normal.isParallelTo(m_normal)) {
        return eNotApplicable;
    }
    // An ellipse's offset is in general not an ellipse, so the kernel curve is offset instead. The
    // temporary shape lives until the end of this full expression and keeps the curve alive during
    // the call.
    return sdk::detail::appendKernelOffsets(*shape(false)->pieces().front().curve, normal,
                                            offsetDist, offsetCurves);
}

OdResult OdDbEllipse::getSplitCurves(const OdGeDoubleArray& params,
                                     OdRxObjectPtrArray& curveSegments) const {
    assertReadEnabled();
    const bool full = isFull();
    OdGeDoubleArray cuts;
    if (!sdk::detail::splitParams(params, m_startAngle, m_endAngle, full ? kTwoPi : 0.0, cuts)) {
        return eInvalidInput;
    }
    auto piece = [&](double from, double to) {
        curveSegments.append(
            owned(new OdDbEllipse(m_center, m_normal, m_majorAxis, m_ratio, from, to)));
    };
    // A full ellipse has no ends of its own, so the last piece wraps round to the first cut. Cuts
    // at 1 and 4 give pieces 1 to 4 and 4 to about 7.283; a single cut gives a full ellipse
    // starting there.
    if (full) {
        for (unsigned i = 0; i < cuts.size(); ++i) {
            piece(cuts[i], i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + kTwoPi);
        }
        return eOk;
    }
    // With fewer than two cuts there is no interval between neighbors, so the arc is returned
    // whole.
    if (cuts.size() < 2) {
        piece(m_startAngle, m_endAngle);
        return eOk;
    }
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        piece(cuts[i], cuts[i + 1]);
    }
    return eOk;
}

OdResult OdDbEllipse::getOrthoProjectedCurve(const OdGePlane& plane,
                                             OdDbCurve*& projectedCurve) const {
    assertReadEnabled();
    sdk::detail::EllipseForm form;
    // A projection can leave the two mapped axes no longer perpendicular, so the axes, ratio and
    // angles are all taken from the mapped form. On failure projectedCurve is not assigned.
    if (!sdk::detail::mapEllipse(sdk::detail::orthoProjection(plane), m_center, m_majorAxis,
                                 minorAxis(), m_startAngle, m_endAngle, form)) {
        return eNotApplicable;
    }
    projectedCurve = new OdDbEllipse(form.center, form.normal, form.majorAxis, form.ratio,
                                     form.startAngle, form.endAngle);
    return eOk;
}

OdResult OdDbEllipse::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    assertReadEnabled();
    plane.set(m_center, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbEllipse::getArea(double& area) const {
    assertReadEnabled();
    // The affine image of the unit circle's segment: (sweep - sin sweep) / 2 times a b.
    const double a = m_majorAxis.length();
    // Uses the stored end, since the wrapped one from endAngle() could make the sweep negative.
    // For a full ellipse the sine term vanishes and the area is pi a b: radii 2 and 1 give about
    // 6.283.
    const double sweep = m_endAngle - m_startAngle;
    area = 0.5 * a * a * m_ratio * (sweep - std::sin(sweep));
    return eOk;
}

// Works out the mapped form first and stores it through set(), which also makes the write check,
// so a transform refused here leaves the ellipse untouched.
OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& transform) {
    sdk::detail::EllipseForm form;
    if (transform.isSingular() ||
        !sdk::detail::mapEllipse(transform, m_center, m_majorAxis, minorAxis(), m_startAngle,
                                 m_endAngle, form)) {
        return eNotApplicable;
    }
    return set(form.center, form.normal, form.majorAxis, form.ratio, form.startAngle,
               form.endAngle);
}

// Copies the stored fields directly, so the unwrapped end angle arrives unchanged and a full
// ellipse stays full.
void OdDbEllipse::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbEllipse>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_center = other.m_center;
    m_normal = other.m_normal;
    m_majorAxis = other.m_majorAxis;
    m_ratio = other.m_ratio;
    m_startAngle = other.m_startAngle;
    m_endAngle = other.m_endAngle;
    sdk::detail::copyEntityTraits(other, *this);
}

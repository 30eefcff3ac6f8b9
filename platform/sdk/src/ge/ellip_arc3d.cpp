/*
 * Represents an elliptical arc as a centre, two unit axes, a radius along each and an angle range,
 * and answers geometric queries on it. The parameter t is the angle in centre + major * cos t +
 * minor * sin t, with each axis scaled by its radius, and evaluate turns it into points and
 * derivatives. The constructors and both set overloads end in setAxes and setAngles, which
 * condition their input before storing it. Nearest-point queries go through paramOf, which solves
 * the whole ellipse first and falls back to a numerical search when that answer is off the arc.
 */
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "angle_sweep.h"

using odge::detail::isFullTurn;
using odge::detail::kTwoPi;
#include <utility>

#include "curve_numerics.h"

namespace {

// Root of the distance equation by bisection. Algorithm from: D. Eberly, "Distance from a
// Point to an Ellipse, an Ellipsoid, or a Hyperellipsoid" (robust for any point, unlike
// Newton on the quartic).
double ellipseRoot(double r0, double z0, double z1, double g) {
    // Needs r0 = (e0 / e1)^2 >= 1 and z1 > 0. The sum of squares below falls as s grows, so one
    // root lies in the bracket: at s0 the second ratio is exactly 1, which makes gs non-negative.
    // For a point inside the ellipse (g < 0), s = 0 gives g itself, hence the upper end 0.
    const double n0 = r0 * z0;
    double s0 = z1 - 1.0;
    double s1 = (g < 0.0) ? 0.0 : std::hypot(n0, z1) - 1.0;
    double s = 0.0;
    for (int i = 0; i < 1100; ++i) {
        s = 0.5 * (s0 + s1);
        // The midpoint equals an end once no double lies between them, so this is the normal exit
        // at full precision; the iteration count is only a ceiling.
        if (s == s0 || s == s1) {
            break;
        }
        const double ratio0 = n0 / (s + r0), ratio1 = z1 / (s + 1.0);
        const double gs = ratio0 * ratio0 + ratio1 * ratio1 - 1.0;
        if (gs > 0.0) {
            s0 = s;
        } else if (gs < 0.0) {
            s1 = s;
        } else {
            break;
        }
    }
    return s;
}

// Nearest point (x0, x1) of the ellipse with semi-axes e0 >= e1 > 0 to (y0, y1), both
// coordinates non-negative.
void nearestOnEllipse(double e0, double e1, double y0, double y1, double& x0, double& x1) {
    if (y1 > 0.0) {
        if (y0 > 0.0) {
            const double z0 = y0 / e0, z1 = y1 / e1;
            const double g = z0 * z0 + z1 * z1 - 1.0;
            if (g != 0.0) {
                const double r0 = (e0 / e1) * (e0 / e1);
                const double sbar = ellipseRoot(r0, z0, z1, g);
                // The root is the Lagrange multiplier divided by e1^2, so both coordinates follow
                // from it directly. Both divisors are positive because s >= z1 - 1 > -1 and r0 >=
                // 1.
                x0 = r0 * y0 / (sbar + r0);
                x1 = y1 / (sbar + 1.0);
            } else {
                x0 = y0;
                x1 = y1;
            }
        } else {
            x0 = 0.0;
            x1 = e1;
        }
        return;
    }
    // On the major axis the nearest point is the vertex only when y0 is far enough out. With e0 =
    // 5, e1 = 3 and y0 = 2, numer0 = 10 is below denom0 = 16, so the ratio is 0.625 and the answer
    // is about (3.125, 2.34), off the axis. For a circle denom0 is 0, the test fails, and nothing
    // is divided by zero.
    const double numer0 = e0 * y0, denom0 = e0 * e0 - e1 * e1;
    if (numer0 < denom0) {
        const double xde0 = numer0 / denom0;
        x0 = e0 * xde0;
        x1 = e1 * std::sqrt(std::max(0.0, 1.0 - xde0 * xde0));
    } else {
        x0 = e0;
        x1 = 0.0;
    }
}

}  // namespace

OdGeEllipArc3d::OdGeEllipArc3d() = default;

OdGeEllipArc3d::OdGeEllipArc3d(const OdGeCircArc3d& arc) {
    set(arc);
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                               const OdGeVector3d& minorAxis, double majorRadius,
                               double minorRadius, double startAng, double endAng) {
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

bool OdGeEllipArc3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kEllipArc3d || OdGeCurve3d::isKindOf(entType);
}

OdGe::EntityId OdGeEllipArc3d::type() const {
    return OdGe::kEllipArc3d;
}

OdGeEntity3d* OdGeEllipArc3d::copy() const {
    return new OdGeEllipArc3d(*this);
}

bool OdGeEllipArc3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const {
    // The exact type check is what makes the cast below valid.
    if (other.type() != OdGe::kEllipArc3d) {
        return false;
    }
    const OdGeEllipArc3d& e = static_cast<const OdGeEllipArc3d&>(other);
    // Each axis is compared scaled by its radius, so a small tilt matters more on a large ellipse.
    // The angles are compared as stored: the same arc expressed one full turn later is not equal.
    return m_center.isEqualTo(e.m_center, tol) &&
           (m_major * m_majorRadius).isEqualTo(e.m_major * e.m_majorRadius, tol) &&
           (m_minor * m_minorRadius).isEqualTo(e.m_minor * e.m_minorRadius, tol) &&
           std::fabs(m_startAng - e.m_startAng) <= tol.equalVector() &&
           std::fabs(m_endAng - e.m_endAng) <= tol.equalVector();
}

OdGeEntity3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& xfm) {
    // The image of an ellipse is an ellipse whose conjugate semi-diameters are the images
    // U and V of the axes; its principal axes are U cos q + V sin q and -U sin q + V cos q,
    // and the parameter shifts by q.
    const OdGeVector3d u = xfm * (m_major * m_majorRadius);
    // Both images are taken before any member changes, since the new axes and radii are built from
    // the old ones.
    const OdGeVector3d v = xfm * (m_minor * m_minorRadius);
    m_center.transformBy(xfm);
    const double q = odge::detail::principalAngle(u, v);
    const OdGeVector3d a = u * std::cos(q) + v * std::sin(q);
    const OdGeVector3d b = u * -std::sin(q) + v * std::cos(q);
    m_majorRadius = a.length();
    m_minorRadius = b.length();
    m_major = a.normal();
    m_minor = b.isZeroLength() ? u.crossProduct(v).crossProduct(a).normal() : b.normal();
    // The angles move by -q to keep naming the same points. If q is a quarter turn, a = v and b =
    // -u; the old start 0 becomes -pi/2, where the new axes give -b = u, the same point as before.
    // Both ends shift alike, so the sweep is unchanged.
    m_startAng -= q;
    m_endAng -= q;
    return *this;
}

OdGePoint3d OdGeEllipArc3d::startPoint() const {
    return evalPoint(m_startAng);
}

OdGePoint3d OdGeEllipArc3d::endPoint() const {
    return evalPoint(m_endAng);
}

bool OdGeEllipArc3d::isCircular(const OdGeTol& tol) const {
    return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

OdGeEllipArc3d& OdGeEllipArc3d::setCenter(const OdGePoint3d& center) {
    m_center = center;
    return *this;
}

// Makes the pair perpendicular by removing from the minor axis its part along the major one; the
// major direction is kept as given. If either result has zero length, both old axes stay, so a
// half-updated pair is never stored, while set still applies the centre, radii and angles.
OdGeEllipArc3d& OdGeEllipArc3d::setAxes(const OdGeVector3d& majorAxis,
                                        const OdGeVector3d& minorAxis) {
    const OdGeVector3d a = majorAxis.normal();
    const OdGeVector3d b = minorAxis.orthoProject(a).normal();
    if (a.isZeroLength() || b.isZeroLength()) {
        return *this;
    }
    m_major = a;
    m_minor = b;
    return *this;
}

// The radius is stored unchecked, and nothing requires the major one to be the larger. Queries
// cope with that themselves: paramOf swaps the axes and treats a non-positive radius separately.
OdGeEllipArc3d& OdGeEllipArc3d::setMajorRadius(double radius) {
    m_majorRadius = radius;
    return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMinorRadius(double radius) {
    m_minorRadius = radius;
    return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAng, double endAng) {
    // The arguments are local copies handed over by reference, so the caller's values are not
    // affected. Other code that sets the range should come through here to get the same normalised
    // form.
    odge::detail::normalizeSweep(startAng, endAng);
    m_startAng = startAng;
    m_endAng = endAng;
    return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius,
                                    double minorRadius, double startAng, double endAng) {
    setCenter(center);
    setAxes(majorAxis, minorAxis);
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    return setAngles(startAng, endAng);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGeCircArc3d& arc) {
    // Normal cross reference vector is the direction a quarter turn ahead, so the ellipse's
    // parameter equals the circle's angle and the angles pass over unchanged.
    return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(),
               arc.radius(), arc.startAng(), arc.endAng());
}

// Tests the region of the whole ellipse, whatever the arc's sweep, and ignores the point's height
// over the plane.
bool OdGeEllipArc3d::isInside(const OdGePoint3d& point, const OdGeTol& tol) const {
    if (m_majorRadius <= 0.0 || m_minorRadius <= 0.0) {
        return false;
    }
    const OdGeVector3d v = point - m_center;
    // Dividing by the radii maps the ellipse to the unit circle. With radii 4 and 2, a point at
    // (2, 1) gives 0.25 + 0.25 = 0.5 and goes on to the distance test.
    const double u = v.dotProduct(m_major) / m_majorRadius;
    const double w = v.dotProduct(m_minor) / m_minorRadius;
    if (u * u + w * w >= 1.0) {
        return false;
    }
    // Strictly inside: not within the point tolerance of the curve.
    OdGeEllipArc3d whole(*this);
    whole.setAngles(0.0, kTwoPi);
    // Dropped into the plane first, otherwise height would add to the distance and let a point
    // near the curve pass as inside.
    const OdGePoint3d flat = point - normal() * v.dotProduct(normal());
    return whole.distanceTo(flat, tol) > tol.equalPoint();
}

void OdGeEllipArc3d::getInterval(OdGeInterval& interval) const {
    interval.set(m_startAng, m_endAng);
}

OdGeCurve3d& OdGeEllipArc3d::reverseParam() {
    // With the minor axis negated, angle -t names the point t named before, so the range must be
    // reversed in the same step; either change alone would yield a different arc.
    m_minor = -m_minor;
    odge::detail::reverseSweep(m_startAng, m_endAng);
    return *this;
}

bool OdGeEllipArc3d::setInterval(const OdGeInterval& interval) {
    // An unbounded interval is refused and the arc stays as it was.
    if (!interval.isBounded()) {
        return false;
    }
    setAngles(interval.lowerBound(), interval.upperBound());
    return true;
}

double OdGeEllipArc3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
    const double a = m_majorRadius, b = m_minorRadius;
    // Written as a negation so that a NaN radius also takes the numerical path.
    if (!(a > 0.0) || !(b > 0.0)) {
        return odge::detail::closestParam(*this, point, m_startAng, m_endAng, 64);
    }
    // Nearest point of the whole ellipse, in the quadrant of the point, then mirrored back.
    const OdGeVector3d v = point - m_center;
    // Only the in-plane components are used: height adds the same amount to every squared
    // distance, so it cannot change which point is nearest.
    double y0 = v.dotProduct(m_major), y1 = v.dotProduct(m_minor);
    const bool swapped = b > a;
    const double e0 = swapped ? b : a, e1 = swapped ? a : b;
    // nearestOnEllipse requires the longer semi-axis first; the result is swapped back after its
    // signs are restored.
    if (swapped) {
        std::swap(y0, y1);
    }
    double x0 = 0.0, x1 = 0.0;
    nearestOnEllipse(e0, e1, std::fabs(y0), std::fabs(y1), x0, x1);
    x0 = std::copysign(x0, y0);
    x1 = std::copysign(x1, y1);
    if (swapped) {
        std::swap(x0, x1);
    }
    // The parameter is not the geometric angle, hence the division by the radii. With a = 4 and b
    // = 2 the point (2.83, 1.41) is seen at about 27 degrees but has parameter 45 degrees.
    double t = std::atan2(x1 / b, x0 / a);
    if (isFullTurn(m_startAng, m_endAng)) {
        return odge::detail::intoTurn(t, m_startAng);
    }
    // Brought into the turn that begins at the start angle before comparing. On an arc from 270 to
    // 450 degrees, 45 becomes 405 and is accepted.
    t = odge::detail::intoTurn(t, m_startAng);
    if (t <= m_endAng) {
        return t;
    }
    // The global nearest point is off the arc: another local minimum or an end may win.
    return odge::detail::closestParam(*this, point, m_startAng, m_endAng, 64);
}

OdGePoint3d OdGeEllipArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

bool OdGeEllipArc3d::isClosed(const OdGeTol& tol) const {
    return isFullTurn(m_startAng, m_endAng) || startPoint().isEqualTo(endPoint(), tol);
}

bool OdGeEllipArc3d::isPeriodic(double& period) const {
    return odge::detail::sweepPeriod(m_startAng, m_endAng, period);
}

bool OdGeEllipArc3d::isPlanar(OdGePlane& plane, const OdGeTol&) const {
    plane.set(m_center, normal());
    return true;
}

bool OdGeEllipArc3d::isLinear(OdGeLine3d& line, const OdGeTol& tol) const {
    OdGe::EntityId degenerateType;
    // The order matters: degenerateType has a value only after isDegenerate returns true.
    return isDegenerate(degenerateType, tol) && degenerateType == OdGe::kLineSeg3d &&
           OdGeCurve3d::isLinear(line, tol);
}

// One vanishing radius flattens the ellipse to a segment, two shrink it to a point. When the
// result is false, degenerateType is left untouched.
bool OdGeEllipArc3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
    const bool zeroMajor = std::fabs(m_majorRadius) <= tol.equalPoint();
    const bool zeroMinor = std::fabs(m_minorRadius) <= tol.equalPoint();
    if (zeroMajor && zeroMinor) {
        degenerateType = OdGe::kPointEnt3d;
        return true;
    }
    if (zeroMajor || zeroMinor) {
        degenerateType = OdGe::kLineSeg3d;
        return true;
    }
    return false;
}

bool OdGeEllipArc3d::hasStartPoint(OdGePoint3d& startPoint) const {
    // The parameter hides the method of the same name, so this-> is needed to call it.
    startPoint = this->startPoint();
    return true;
}

bool OdGeEllipArc3d::hasEndPoint(OdGePoint3d& endPoint) const {
    endPoint = this->endPoint();
    return true;
}

void OdGeEllipArc3d::getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                      OdGeCurve3dPtrArray& offsetCurveList, OdGe::OffsetCrvExtType,
                                      const OdGeTol& tol) const {
    // A normal not parallel to the ellipse's own adds nothing to the list and reports no error.
    if (!planeNormal.isParallelTo(normal(), tol)) {
        return;
    }
    // The offset of an ellipse is no ellipse: sampled and fitted, to a chord error small
    // against the ellipse's size.
    const double eps = std::max(tol.equalPoint(), 1e-5 * std::max(m_majorRadius, m_minorRadius));
    if (auto curve = odge::detail::sampledOffset(*this, m_startAng, m_endAng, distance,
                                                 planeNormal.normal(), eps)) {
        offsetCurveList.push_back(curve);
    }
}

void OdGeEllipArc3d::evaluate(double param, int numDeriv, OdGePoint3d& point,
                              OdGeVector3d* derivs) const {
    const OdGeVector3d x = m_major * m_majorRadius, y = m_minor * m_minorRadius;
    // Exact at zero (signed zeros included): the first point costs no trigonometry.
    const double c = param == 0.0 ? 1.0 : std::cos(param);
    const double s = param == 0.0 ? param : std::sin(param);
    point = m_center + x * c + y * s;
    // derivs is not touched when numDeriv is 0; otherwise it needs room for numDeriv vectors, up
    // to three. Each derivative is the previous one a quarter turn on, so the third is the first
    // negated.
    if (numDeriv > 0) {
        derivs[0] = x * -s + y * c;
    }
    if (numDeriv > 1) {
        derivs[1] = x * -c + y * -s;
    }
    if (numDeriv > 2) {
        derivs[2] = x * s + y * -c;
    }
}

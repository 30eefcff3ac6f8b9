/*
 * Supplies the default behaviour of a 3D curve, built on two things a concrete curve provides: its
 * parameter interval and evaluate(). Closest-point queries go through paramOf, which searches the
 * interval numerically, and then evaluate the result. Planarity, linearity and degeneracy are
 * judged from evenly spaced samples, and length from numeric arc length. A derived curve with
 * exact formulas can override single steps, and the other defaults pick them up. The second class
 * here pairs a curve with a parameter and evaluates it on request.
 */
#include <sdk/ge/curve3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/plane.h>
#include <sdk/ge/point_on_curve3d.h>

#include <algorithm>
#include <cmath>

#include "curve_numerics.h"

using odge::detail::CurveAccess;

namespace {

// Initial subdivision of the generic numerics: enough to separate the local minima of
// the distance on any curve the kernel makes (conics, NURBS with a few spans).
constexpr int kGenericSamples = 64;

// Evenly spaced samples of a bounded curve; false for an unbounded one.
bool boundedSamples(const OdGeCurve3d& c, OdGePoint3dArray& pts) {
    OdGeInterval iv;
    c.getInterval(iv);
    // An unbounded interval cannot be divided into even steps, so the tests built on these samples
    // answer false for such a curve.
    if (!iv.isBounded()) {
        return false;
    }
    c.getSamplePoints(kGenericSamples, pts);
    return true;
}

}  // namespace

bool OdGeCurve3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kCurve3d || OdGeEntity3d::isKindOf(entType);
}

OdGe::EntityId OdGeCurve3d::type() const {
    return OdGe::kCurve3d;
}

OdGeEntity3d* OdGeCurve3d::copy() const {
    // Makes a plain base object, so a derived curve that did not override this would lose its own
    // data in the copy.
    return new OdGeCurve3d(*this);
}

bool OdGeCurve3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol&) const {
    // Only the types are compared and the tolerance goes unused. A derived curve without its own
    // version would find any two of its objects equal.
    return type() == other.type();
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
    return distanceTo(point, tol) <= tol.equalPoint();
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol) const {
    const double t = paramOf(point, tol);
    // param is written only on success, so the caller's value survives a miss.
    if (evalPoint(t).distanceTo(point) > tol.equalPoint()) {
        return false;
    }
    param = t;
    return true;
}

bool OdGeCurve3d::isOn(double param, const OdGeTol& tol) const {
    OdGeInterval iv;
    getInterval(iv);
    // The point tolerance is used here directly as a parameter tolerance. Taking the larger of the
    // two means the interval's own tolerance is never tightened.
    iv.setTolerance(std::max(iv.tolerance(), tol.equalPoint()));
    return iv.contains(param);
}

void OdGeCurve3d::getInterval(OdGeInterval& interval) const {
    // The default domain is the single parameter 0, which together with evaluate() makes a plain
    // base curve a point at the origin.
    interval.set(0.0, 0.0);
}

void OdGeCurve3d::getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const {
    getInterval(interval);
    // The results are not looked at: at an unbounded end the default hasStartPoint and hasEndPoint
    // leave the caller's point untouched.
    hasStartPoint(start);
    hasEndPoint(end);
}

OdGeCurve3d& OdGeCurve3d::reverseParam() {
    return *this;
}

bool OdGeCurve3d::setInterval() {
    return false;
}

bool OdGeCurve3d::setInterval(const OdGeInterval&) {
    return false;
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const {
    return closestPointTo(point, tol).distanceTo(point);
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

void OdGeCurve3d::getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pntOnCrv,
                                    const OdGeTol& tol) const {
    // pntOnCrv keeps the address of this curve, so the curve has to outlive it.
    pntOnCrv.setCurve(*this);
    pntOnCrv.setParameter(paramOf(point, tol));
}

OdGePoint3d OdGeCurve3d::projClosestPointTo(const OdGePoint3d& point,
                                            const OdGeVector3d& projectDirection,
                                            const OdGeTol&) const {
    OdGeInterval iv;
    getInterval(iv);
    return evalPoint(odge::detail::closestParam(*this, point, iv.lowerBound(), iv.upperBound(),
                                                kGenericSamples, &projectDirection));
}

void OdGeCurve3d::getProjClosestPointTo(const OdGePoint3d& point,
                                        const OdGeVector3d& projectDirection,
                                        OdGePointOnCurve3d& pntOnCrv, const OdGeTol& tol) const {
    pntOnCrv.setCurve(*this);
    // The projected search hands back a point and not a parameter, so paramOf looks up the
    // parameter of that point on the curve.
    pntOnCrv.setParameter(paramOf(projClosestPointTo(point, projectDirection, tol), tol));
}

double OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
    OdGeInterval iv;
    getInterval(iv);
    return odge::detail::closestParam(*this, point, iv.lowerBound(), iv.upperBound(),
                                      kGenericSamples);
}

bool OdGeCurve3d::isClosed(const OdGeTol& tol) const {
    OdGePoint3d s, e;
    // Only the two ends are compared. A curve with an unbounded end is not closed, while one
    // shrunk to a point is.
    return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

bool OdGeCurve3d::isPeriodic(double& period) const {
    period = 0.0;
    return false;
}

bool OdGeCurve3d::isPlanar(OdGePlane& plane, const OdGeTol& tol) const {
    OdGePoint3dArray pts;
    return boundedSamples(*this, pts) && odge::detail::planeOfPoints(pts, tol, plane);
}

bool OdGeCurve3d::isLinear(OdGeLine3d& line, const OdGeTol& tol) const {
    OdGePoint3dArray pts;
    if (!boundedSamples(*this, pts)) {
        return false;
    }
    OdGePoint3d origin;
    OdGeVector3d normal;
    bool linear = false;
    odge::detail::fitPlane(pts, tol, origin, normal, linear);
    if (!linear) {
        return false;
    }
    // Looks for the sample farthest from the first, not simply the last one: a straight curve may
    // double back, and its two ends could then coincide or give a poor direction.
    std::size_t far = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].distanceTo(pts[0]) > pts[far].distanceTo(pts[0])) {
            far = i;
        }
    }
    if (far == 0) {
        return false;  // a point has no direction
    }
    line.set(pts[0], pts[far]);
    return true;
}

bool OdGeCurve3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
    OdGePoint3dArray pts;
    getSamplePoints(kGenericSamples, pts);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        // Compares with the first sample rather than the neighbour. Steps of 0.6 of the tolerance
        // would each pass against a neighbour, but the third point is already 1.2 away from the
        // first.
        if (!pts[i].isEqualTo(pts[0], tol)) {
            return false;
        }
    }
    degenerateType = OdGe::kPointEnt3d;
    return true;
}

double OdGeCurve3d::length(double fromParam, double toParam, double tol) const {
    double period = 0.0;
    // With period 10, going from 8 to 3 adds ceil(5 / 10) = 1 period and measures 8 to 13. Equal
    // parameters give zero and not a full turn. On a curve without a period the order of the two
    // does not matter.
    if (isPeriodic(period) && period > 0.0 && toParam < fromParam) {
        // Forward through the seam: the evaluators of periodic curves wrap.
        toParam += period * std::ceil((fromParam - toParam) / period);
    }
    const double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    return odge::detail::arcLength(*this, a, b, tol);
}

double OdGeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                  double tol) const {
    OdGeInterval iv;
    getInterval(iv);
    // The sign of length is dropped; the direction comes from posParamDir alone.
    return odge::detail::paramAtArcLength(*this, datumParam, std::fabs(length), posParamDir,
                                          iv.lowerBound(), iv.upperBound(), tol);
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& startPoint) const {
    OdGeInterval iv;
    getInterval(iv);
    if (!iv.isBoundedBelow()) {
        return false;
    }
    startPoint = evalPoint(iv.lowerBound());
    return true;
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& endPoint) const {
    OdGeInterval iv;
    getInterval(iv);
    if (!iv.isBoundedAbove()) {
        return false;
    }
    endPoint = evalPoint(iv.upperBound());
    return true;
}

OdGePoint3d OdGeCurve3d::evalPoint(double param) const {
    return CurveAccess::point(*this, param);
}

OdGePoint3d OdGeCurve3d::evalPoint(double param, int numDeriv,
                                   OdGeVector3dArray& derivatives) const {
    // d has room for three vectors, so a request for five derivatives is cut to three and the
    // caller's array ends up with three entries.
    numDeriv = std::clamp(numDeriv, 0, 3);
    OdGeVector3d d[3];
    OdGePoint3d p;
    evaluate(param, numDeriv, p, d);
    derivatives.clear();
    for (int i = 0; i < numDeriv; ++i) {
        derivatives.push_back(d[i]);
    }
    return p;
}

void OdGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  OdGePoint3dArray& pointArray, OdGeDoubleArray& paramArray) const {
    pointArray.clear();
    paramArray.clear();
    odge::detail::samplePoints(*this, fromParam, toParam, approxEps, 8, pointArray, paramArray);
}

void OdGeCurve3d::getSamplePoints(int numSample, OdGePoint3dArray& pointArray) const {
    pointArray.clear();
    OdGeInterval iv;
    getInterval(iv);
    // The output is already cleared, so an unbounded curve or a count below one leaves it empty.
    if (numSample <= 0 || !iv.isBounded()) {
        return;
    }
    // Handled apart because the step below divides by numSample - 1.
    if (numSample == 1) {
        pointArray.push_back(evalPoint(iv.lowerBound()));
        return;
    }
    const double h = iv.length() / (numSample - 1);
    for (int i = 0; i < numSample; ++i) {
        // The last sample takes the upper bound itself, since lower + i * h may miss it by
        // rounding. Four samples of [0, 3] have h = 1 and fall on 0, 1, 2 and 3.
        pointArray.push_back(
            evalPoint(i + 1 == numSample ? iv.upperBound() : iv.lowerBound() + i * h));
    }
}

void OdGeCurve3d::getTrimmedOffset(double, const OdGeVector3d&, OdGeCurve3dPtrArray&,
                                   OdGe::OffsetCrvExtType, const OdGeTol&) const {}

void OdGeCurve3d::evaluate(double, int numDeriv, OdGePoint3d& point, OdGeVector3d* derivs) const {
    point = OdGePoint3d::kOrigin;
    // derivs needs room for numDeriv vectors and is not touched when that is zero. kIdentity is
    // the additive identity, the zero vector.
    for (int i = 0; i < numDeriv; ++i) {
        derivs[i] = OdGeVector3d::kIdentity;
    }
}

OdGePointOnCurve3d::OdGePointOnCurve3d(const OdGeCurve3d& curve, double param)
    : m_curve(&curve), m_param(param) {}

bool OdGePointOnCurve3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kPointOnCurve3d || entType == OdGe::kPointEnt3d ||
           OdGeEntity3d::isKindOf(entType);
}

OdGe::EntityId OdGePointOnCurve3d::type() const {
    return OdGe::kPointOnCurve3d;
}

OdGeEntity3d* OdGePointOnCurve3d::copy() const {
    return new OdGePointOnCurve3d(*this);
}

OdGePoint3d OdGePointOnCurve3d::point() const {
    // Evaluated anew on each call, so a later change to the curve shows up here. Without a curve
    // the answer is the origin.
    return m_curve ? m_curve->evalPoint(m_param) : OdGePoint3d::kOrigin;
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setCurve(const OdGeCurve3d& curve) {
    // The parameter is kept as it was, so after a change of curve it usually has to be set again.
    m_curve = &curve;
    return *this;
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setParameter(double param) {
    m_param = param;
    return *this;
}

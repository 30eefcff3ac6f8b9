/*
 * Implements the geometry shared by lines and segments, both held as m_point plus m_vector, where
 * parameter t means m_point + m_vector * t. Most queries that locate a point solve on the infinite
 * carrier first, then use getInterval() of the concrete type to clamp or reject the parameter. One
 * parameter unit is as long as m_vector, so length tolerances are divided by that length before
 * they are compared with parameters.
 */
#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "curve_numerics.h"

namespace {

// Clamp a parameter into the bounded sides of an interval.
double clampTo(const OdGeInterval& iv, double t) {
    // An open side sets no limit, so an unbounded line gets t back unchanged.
    if (iv.isBoundedBelow() && t < iv.lowerBound()) {
        t = iv.lowerBound();
    }
    if (iv.isBoundedAbove() && t > iv.upperBound()) {
        t = iv.upperBound();
    }
    return t;
}

// Widens the bounded ends by paramTol, which is in parameter units, not in length.
bool inInterval(const OdGeInterval& iv, double t, double paramTol) {
    return !(iv.isBoundedBelow() && t < iv.lowerBound() - paramTol) &&
           !(iv.isBoundedAbove() && t > iv.upperBound() + paramTol);
}

}  // namespace

bool OdGeLinearEnt3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kLinearEnt3d || OdGeCurve3d::isKindOf(entType);
}

OdGe::EntityId OdGeLinearEnt3d::type() const {
    return OdGe::kLinearEnt3d;
}

OdGeEntity3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& xfm) {
    // Through two points, so projective matrices map the line correctly as well.
    OdGePoint3d a = m_point, b = m_point + m_vector;
    // Both points are mapped before the members change. The new vector is their difference, so a
    // translation moves the base point but cancels out of the vector.
    a.transformBy(xfm);
    b.transformBy(xfm);
    m_point = a;
    m_vector = b - a;
    return *this;
}

void OdGeLinearEnt3d::getLine(OdGeLine3d& line) const {
    line.set(m_point, m_vector);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
    return m_vector.isParallelTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
    return m_vector.isPerpendicularTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
    if (!isParallelTo(line, tol)) {
        return false;
    }
    const OdGeVector3d u = direction();
    const OdGeVector3d w = line.m_point - m_point;
    // With a unit direction, the length of this cross product is the distance from the other base
    // point to this carrier: w = (3, 4, 0) and u = (1, 0, 0) give 4.
    return w.crossProduct(u).length() <= tol.equalPoint();
}

bool OdGeLinearEnt3d::isCoplanarWith(const OdGeLinearEnt3d& line, OdGePlane& plane,
                                     const OdGeTol& tol) const {
    const OdGeVector3d w = line.m_point - m_point;
    // Parallel carriers always share a plane, but the cross product of their vectors vanishes, so
    // the normal has to come from the offset w between the base points.
    if (isParallelTo(line, tol)) {
        const OdGeVector3d n = m_vector.crossProduct(w);
        // When the carriers coincide, w gives no second direction and many planes fit; one
        // containing the line is chosen.
        if (isColinearTo(line, tol) || n.isZeroLength(tol)) {
            plane.set(m_point, m_vector.perpVector());
        } else {
            plane.set(m_point, n);
        }
        return true;
    }
    const OdGeVector3d n = m_vector.crossProduct(line.m_vector).normal();
    // With a unit normal, w.n is the gap between the two carriers, so skew lines fail here.
    // Segment ends play no part in the test.
    if (n.isZeroLength(tol) || std::fabs(w.dotProduct(n)) > tol.equalPoint()) {
        return false;
    }
    plane.set(m_point, n);
    return true;
}

bool OdGeLinearEnt3d::isCoplanarWith(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
    OdGePlane plane;
    return isCoplanarWith(line, plane, tol);
}

bool OdGeLinearEnt3d::isOn(const OdGePlane& plane, const OdGeTol& tol) const {
    // Two distinct points of the carrier on the plane put all of it there, so the ends of a
    // segment are not considered.
    return plane.isOn(m_point, tol) && plane.isOn(m_point + direction(), tol);
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPt,
                                    const OdGeTol& tol) const {
    if (isParallelTo(line, tol) || m_vector.isZeroLength(tol) || line.m_vector.isZeroLength(tol)) {
        return false;
    }
    // Closest approach of the two infinite lines: minimise |P + t u - Q - s v|.
    const OdGeVector3d u = m_vector, v = line.m_vector, w = m_point - line.m_point;
    // Setting both derivatives of the squared distance to zero gives two equations in t and s,
    // solved with determinant den. For P = (0,0,0), u = (2,0,0), Q = (1,-1,0), v = (0,4,0): a = 4,
    // b = 0, c = 16, d = -2, e = 4, den = 64, so t = 0.5 and s = 0.25, both at (1,0,0).
    const double a = u.dotProduct(u), b = u.dotProduct(v), c = v.dotProduct(v);
    const double d = u.dotProduct(w), e = v.dotProduct(w);
    const double den = a * c - b * b;
    // The determinant tends to zero as the directions become parallel, and rounding can make it
    // negative, so this also guards the divisions.
    if (den <= 0.0) {
        return false;
    }
    const double t = (b * e - c * d) / den;
    const double s = (a * e - b * d) / den;
    const OdGePoint3d p = m_point + u * t;
    const OdGePoint3d q = line.m_point + v * s;
    // The closest points coincide only if the carriers really meet; skew lines leave a gap.
    if (p.distanceTo(q) > tol.equalPoint()) {
        return false;
    }
    OdGeInterval iv1, iv2;
    getInterval(iv1);
    line.getInterval(iv2);
    // Bounds are tested in length, so the point tolerance holds at either end.
    if (!inInterval(iv1, t, tol.equalPoint() / std::sqrt(a)) ||
        !inInterval(iv2, s, tol.equalPoint() / std::sqrt(c))) {
        return false;
    }
    // The output is written only after all tests pass, and the point is the one on this entity.
    intPt = p;
    return true;
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlane& plane, OdGePoint3d& intPt,
                                    const OdGeTol& tol) const {
    const OdGeVector3d n = plane.normal();
    const double den = m_vector.dotProduct(n);
    // Scaling by the vector length makes this a test of angle rather than size. An entity parallel
    // to the plane is rejected, even one lying in it, as there is no single point.
    if (m_vector.isZeroLength(tol) || std::fabs(den) <= tol.equalVector() * m_vector.length()) {
        return false;
    }
    // Solves (m_point + t * m_vector - o).n = 0 for t, where o is a point on the plane.
    const double t = (plane.pointOnPlane() - m_point).dotProduct(n) / den;
    OdGeInterval iv;
    getInterval(iv);
    if (!inInterval(iv, t, tol.equalPoint() / m_vector.length())) {
        return false;
    }
    intPt = m_point + m_vector * t;
    return true;
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
    const double len2 = m_vector.lengthSqrd();
    // A zero vector has every parameter at the same point, so 0 is returned instead of dividing by
    // zero.
    if (len2 == 0.0) {
        return 0.0;
    }
    OdGeInterval iv;
    getInterval(iv);
    // Perpendicular projection, then the clamp: on a segment from x = 0 to x = 10, the point (25,
    // 3, 0) gives 2.5 and comes back as 1. closestPointTo() relies on the clamp to stay on the
    // segment.
    return clampTo(iv, (point - m_point).dotProduct(m_vector) / len2);
}

OdGePoint3d OdGeLinearEnt3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
    return m_point + m_vector * paramOf(point, tol);
}

OdGePoint3d OdGeLinearEnt3d::projClosestPointTo(const OdGePoint3d& point,
                                                const OdGeVector3d& projectDirection,
                                                const OdGeTol& tol) const {
    const OdGeVector3d d = projectDirection.normal(tol);
    if (d.isZeroLength(tol)) {
        return closestPointTo(point, tol);
    }
    // Removing the part along d from both the vector and the offset reduces the problem to a
    // closest point in the plane seen along d.
    const OdGeVector3d v = m_vector - d * m_vector.dotProduct(d);
    const double len2 = v.lengthSqrd();
    OdGeInterval iv;
    getInterval(iv);
    // Both sides are squared lengths, so the tolerance is squared too and stays relative to
    // m_vector.
    if (len2 <= tol.equalVector() * tol.equalVector() * m_vector.lengthSqrd()) {
        // Seen end-on the line is one point.
        return m_point + m_vector * clampTo(iv, 0.0);
    }
    OdGeVector3d w = point - m_point;
    w -= d * w.dotProduct(d);
    // Projection is linear, so the parameter found in the view also holds in space. From the
    // origin with m_vector = (1,0,1) and d = (0,0,1), the point (3,5,9) gives t = 3, hence (3,0,3)
    // on a line.
    return m_point + m_vector * clampTo(iv, w.dotProduct(v) / len2);
}

bool OdGeLinearEnt3d::isPlanar(OdGePlane& plane, const OdGeTol& tol) const {
    if (m_vector.isZeroLength(tol)) {
        return false;
    }
    plane.set(m_point, m_vector.perpVector());
    return true;
}

bool OdGeLinearEnt3d::isLinear(OdGeLine3d& line, const OdGeTol& tol) const {
    if (m_vector.isZeroLength(tol)) {
        return false;
    }
    line.set(m_point, m_vector);
    return true;
}

double OdGeLinearEnt3d::length(double fromParam, double toParam, double) const {
    // Speed along the entity is constant, so no integration is needed. The parameters are not
    // clamped to the interval.
    return m_vector.length() * std::fabs(toParam - fromParam);
}

double OdGeLinearEnt3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                      double) const {
    const double len = m_vector.length();
    if (len == 0.0) {
        return datumParam;
    }
    OdGeInterval iv;
    getInterval(iv);
    // Only posParamDir sets the direction; the sign of length is dropped. With a vector of length
    // 4, going 1 forward from 0.5 gives 0.75, and on a segment the result stops at the ends.
    return clampTo(iv, datumParam + (posParamDir ? 1.0 : -1.0) * std::fabs(length) / len);
}

void OdGeLinearEnt3d::getSamplePoints(double fromParam, double toParam, double,
                                      OdGePoint3dArray& pointArray,
                                      OdGeDoubleArray& paramArray) const {
    pointArray.clear();
    paramArray.clear();
    // Two samples describe a straight piece exactly, so the tolerance is not used; equal
    // parameters give just one sample.
    pointArray.push_back(m_point + m_vector * fromParam);
    paramArray.push_back(fromParam);
    if (toParam != fromParam) {
        pointArray.push_back(m_point + m_vector * toParam);
        paramArray.push_back(toParam);
    }
}

void OdGeLinearEnt3d::getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                       OdGeCurve3dPtrArray& offsetCurveList, OdGe::OffsetCrvExtType,
                                       const OdGeTol& tol) const {
    const OdGeVector3d side = odge::detail::leftNormal(planeNormal.normal(tol), m_vector);
    // No side can be found without a usable normal and direction, and the list is then left as it
    // was.
    if (side.isZeroLength(tol)) {
        return;
    }
    // copy() is virtual in effect, so offsetting a segment gives a segment. The shared pointer
    // takes ownership of the raw copy at once, and the result is appended to whatever the list
    // already holds.
    std::shared_ptr<OdGeCurve3d> moved(static_cast<OdGeCurve3d*>(copy()));
    moved->translateBy(side * distance);
    offsetCurveList.push_back(moved);
}

void OdGeLinearEnt3d::evaluate(double param, int numDeriv, OdGePoint3d& point,
                               OdGeVector3d* derivs) const {
    point = m_point + m_vector * param;
    // The caller must provide room for numDeriv vectors; with 0 the array is not touched. The
    // first derivative is constant, so the higher ones vanish.
    for (int i = 0; i < numDeriv; ++i) {
        derivs[i] = i == 0 ? m_vector : OdGeVector3d::kIdentity;
    }
}

// Rays and construction lines.
#include <sdk/db_line.h>
#include <sdk/db_ray.h>

#include <cmath>

#include <sdk/ge/line3d.h>
#include <sdk/ge/ray3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"

using sdk::detail::CurveShape;
using sdk::detail::kInfinity;
using sdk::detail::OdDbStraightLine;
using sdk::detail::owned;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbRay, OdDbCurve)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbXline, OdDbCurve)

OdDbStraightLine::OdDbStraightLine() = default;
OdDbStraightLine::~OdDbStraightLine() = default;

OdGePoint3d OdDbStraightLine::basePoint() const {
    assertReadEnabled();
    return m_base;
}

OdGeVector3d OdDbStraightLine::unitDir() const {
    assertReadEnabled();
    return m_direction;
}

// Lies one unit along the direction, so it is not necessarily the point given to setSecondPoint():
// from base (0, 0, 0), setting (0, 0, 5) reads back as (0, 0, 1).
OdGePoint3d OdDbStraightLine::secondPoint() const {
    assertReadEnabled();
    return m_base + m_direction;
}

// Moves the curve without turning it. When both points change, set the base first, since
// setSecondPoint() measures the direction from the current base.
OdResult OdDbStraightLine::setBasePoint(const OdGePoint3d& point) {
    assertWriteEnabled();
    m_base = point;
    return eOk;
}

// The direction is kept at unit length so that parameters along the curve are distances; splitting
// and shape() count on it.
OdResult OdDbStraightLine::setUnitDir(const OdGeVector3d& direction) {
    if (direction.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_direction = direction.normal();
    return eOk;
}

// A point equal to the base gives a zero vector, which setUnitDir() refuses, and the old direction
// stays.
OdResult OdDbStraightLine::setSecondPoint(const OdGePoint3d& point) {
    assertWriteEnabled();
    return setUnitDir(point - m_base);
}

// These curves run on without end, so the output argument is left untouched.
OdResult OdDbStraightLine::getEndPoint(OdGePoint3d&) const {
    return eNotApplicable;
}

OdResult OdDbStraightLine::getEndParam(double&) const {
    return eNotApplicable;
}

OdResult OdDbStraightLine::getOffsetCurves(double offsetDist,
                                           OdRxObjectPtrArray& offsetCurves) const {
    // Straight curves offset in the XY plane unless they run along Z.
    const OdGeVector3d dir = unitDir();
    // perpVector() serves any direction not at right angles to Z, slanted ones included. Either
    // choice is perpendicular to the direction, as offsetLike() requires.
    const OdGeVector3d normal =
        dir.isPerpendicularTo(OdGeVector3d::kZAxis) ? OdGeVector3d::kZAxis : dir.perpVector();
    return getOffsetCurvesGivenPlaneNormal(normal, offsetDist, offsetCurves);
}

OdResult OdDbStraightLine::offsetLike(const OdGeVector3d& normal, double offsetDist,
                                      OdRxObjectPtrArray& offsetCurves) const {
    assertReadEnabled();
    if (normal.isZeroLength()) {
        return eDegenerateGeometry;
    }
    if (!m_direction.isPerpendicularTo(normal)) {
        return eNotApplicable;
    }
    // Direction +X with normal +Z gives -Y, so a distance of 2 moves the base by (0, -2, 0).
    // makeLike() then creates the same kind of curve as this one.
    const OdGeVector3d shift = m_direction.crossProduct(normal).normal() * offsetDist;
    offsetCurves.append(owned(makeLike(m_base + shift, m_direction)));
    return eOk;
}

OdResult OdDbStraightLine::projectLike(const OdGePlane& plane, OdDbCurve*& projectedCurve) const {
    assertReadEnabled();
    // Removes the part of the direction along the plane's normal, which usually shortens it, hence
    // the normal() below: (0.6, 0, 0.8) seen on the XY plane becomes (0.6, 0, 0) and is stored as
    // (1, 0, 0).
    const OdGeVector3d dir = m_direction.orthoProject(plane.normal());
    if (dir.isZeroLength()) {
        return eNotApplicable;  // seen end-on: a point
    }
    projectedCurve = makeLike(m_base.orthoProject(plane), dir.normal());
    return eOk;
}

// Any plane through the line would do; kLinear tells the caller that this one is an arbitrary
// pick.
OdResult OdDbStraightLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    assertReadEnabled();
    plane.set(m_base, m_direction.perpVector());
    planarity = OdDb::kLinear;
    return eOk;
}

OdResult OdDbStraightLine::getArea(double& area) const {
    area = 0.0;
    return eOk;
}

OdResult OdDbStraightLine::getGeomExtents(OdGeExtents3d&) const {
    return eInvalidExtents;  // unbounded
}

OdResult OdDbStraightLine::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    // The direction is mapped and tested before the base moves, so a transform that flattens it to
    // zero leaves both fields as they were.
    const OdGeVector3d dir = transform * m_direction;
    if (dir.isZeroLength()) {
        return eNotApplicable;
    }
    m_base.transformBy(transform);
    m_direction = dir.normal();
    return eOk;
}

namespace {

// Expects a unit direction, which makes from and to distances from the base.
OdDbLine* segment(const OdGePoint3d& base, const OdGeVector3d& dir, double from, double to) {
    return new OdDbLine(base + dir * from, base + dir * to);
}

// Interior cuts in increasing order, each once.
bool sortedCuts(const OdGeDoubleArray& params, double start, OdGeDoubleArray& cuts) {
    // The range has no upper end. A finite start stays in the result and an infinite one is
    // filtered out: parameters 3 and 7 give 0, 3, 7 for a ray and 3, 7 for a construction line.
    if (!sdk::detail::splitParams(params, start, kInfinity, 0.0, cuts)) {
        return false;
    }
    // splitParams brackets the cuts with the range's ends; the infinite ones go.
    OdGeDoubleArray inner;
    for (double c : cuts) {
        if (std::isfinite(c)) {
            inner.append(c);
        }
    }
    cuts = inner;
    return true;
}

}  // namespace

OdDbRay::OdDbRay() = default;
OdDbRay::~OdDbRay() = default;

OdResult OdDbRay::getStartPoint(OdGePoint3d& point) const {
    point = basePoint();
    return eOk;
}

// The extended form is a full line with the same base and direction, so a parameter on the ray
// names the same point on both.
std::unique_ptr<CurveShape> OdDbRay::shape(bool extend) const {
    assertReadEnabled();
    if (extend) {
        return std::make_unique<CurveShape>(std::make_shared<OdGeLine3d>(m_base, m_direction),
                                            -kInfinity, kInfinity);
    }
    return std::make_unique<CurveShape>(std::make_shared<OdGeRay3d>(m_base, m_direction), 0.0,
                                        kInfinity);
}

// Writes the fields directly and does not normalize, so the caller must pass a unit direction. The
// new object is returned as a raw pointer for the caller to take over.
OdDbCurve* OdDbRay::makeLike(const OdGePoint3d& base, const OdGeVector3d& direction) const {
    auto* ray = new OdDbRay;
    ray->m_base = base;
    ray->m_direction = direction;
    return ray;
}

OdResult OdDbRay::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                  OdRxObjectPtrArray& offsetCurves) const {
    return offsetLike(normal, offsetDist, offsetCurves);
}

// Yields bounded segments between neighboring cuts, then a ray for the endless rest. Split at 3
// and 7, a ray gives the segments 0 to 3 and 3 to 7 and a ray from 7.
OdResult OdDbRay::getSplitCurves(const OdGeDoubleArray& params,
                                 OdRxObjectPtrArray& curveSegments) const {
    assertReadEnabled();
    OdGeDoubleArray cuts;
    if (!sortedCuts(params, 0.0, cuts)) {
        return eInvalidInput;
    }
    // cuts starts with 0, the ray's start.
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        curveSegments.append(owned(segment(m_base, m_direction, cuts[i], cuts[i + 1])));
    }
    // last() relies on the leading 0; if that is the only cut, the loop adds nothing and this
    // piece repeats the whole ray.
    curveSegments.append(owned(makeLike(m_base + m_direction * cuts.last(), m_direction)));
    return eOk;
}

OdResult OdDbRay::getOrthoProjectedCurve(const OdGePlane& plane, OdDbCurve*& projectedCurve) const {
    return projectLike(plane, projectedCurve);
}

OdDbXline::OdDbXline() = default;
OdDbXline::~OdDbXline() = default;

// Without a start, neither a start point nor a start parameter exists, and both outputs stay
// untouched.
OdResult OdDbXline::getStartPoint(OdGePoint3d&) const {
    return eNotApplicable;
}

OdResult OdDbXline::getStartParam(double&) const {
    return eNotApplicable;
}

// The line already covers the whole range, so the extend flag makes no difference.
std::unique_ptr<CurveShape> OdDbXline::shape(bool) const {
    assertReadEnabled();
    return std::make_unique<CurveShape>(std::make_shared<OdGeLine3d>(m_base, m_direction),
                                        -kInfinity, kInfinity);
}

OdDbCurve* OdDbXline::makeLike(const OdGePoint3d& base, const OdGeVector3d& direction) const {
    auto* line = new OdDbXline;
    line->m_base = base;
    line->m_direction = direction;
    return line;
}

OdResult OdDbXline::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                    OdRxObjectPtrArray& offsetCurves) const {
    return offsetLike(normal, offsetDist, offsetCurves);
}

// Cuts at 3 and 7 give a ray backwards from 3, the segment 3 to 7 and a ray onwards from 7. A
// single cut gives two opposite rays from one point and no segment.
OdResult OdDbXline::getSplitCurves(const OdGeDoubleArray& params,
                                   OdRxObjectPtrArray& curveSegments) const {
    assertReadEnabled();
    OdGeDoubleArray cuts;
    // At least one finite cut is needed, because the first and last are read below without another
    // check.
    if (!sortedCuts(params, -kInfinity, cuts) || cuts.isEmpty()) {
        return eInvalidInput;
    }
    auto* back = new OdDbRay;
    back->setBasePoint(m_base + m_direction * cuts[0]);
    // Points against the line, so parameters on this piece grow in the opposite sense to the
    // original's.
    back->setUnitDir(-m_direction);
    curveSegments.append(owned(back));
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        curveSegments.append(owned(segment(m_base, m_direction, cuts[i], cuts[i + 1])));
    }
    auto* on = new OdDbRay;
    on->setBasePoint(m_base + m_direction * cuts.last());
    on->setUnitDir(m_direction);
    curveSegments.append(owned(on));
    return eOk;
}

OdResult OdDbXline::getOrthoProjectedCurve(const OdGePlane& plane,
                                           OdDbCurve*& projectedCurve) const {
    return projectLike(plane, projectedCurve);
}

// Common body of the two copyFrom() overrides: it checks read access on the source and write
// access here before changing anything, then copies the geometry and the entity traits.
void OdDbStraightLine::copyLike(const OdDbStraightLine& other) {
    other.assertReadEnabled();
    assertWriteEnabled();
    m_base = other.m_base;
    m_direction = other.m_direction;
    sdk::detail::copyEntityTraits(other, *this);
}

// Asks copySource() for the concrete class, not for the shared base, so a ray is copied as a ray;
// the construction line does the same with its own type.
void OdDbRay::copyFrom(const OdRxObject* source) {
    copyLike(sdk::detail::copySource<OdDbRay>(source));
}

void OdDbXline::copyFrom(const OdRxObject* source) {
    copyLike(sdk::detail::copySource<OdDbXline>(source));
}

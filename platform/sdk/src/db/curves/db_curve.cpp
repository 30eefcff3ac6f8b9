/*
 * Supplies the default curve queries, nearly all of them answered from the shape that a derived
 * class returns from its shape() override. A shape is built anew for each query, so none can go
 * stale when the entity changes. Curves without a shape report eNotApplicable from the parameter,
 * point and distance queries. Area, plane and extents fall back on fine sampling, which derived
 * classes may replace with exact results. Offsetting, splitting by parameters and projecting have
 * no general answer and must be overridden.
 */
#include <sdk/db_curve.h>

#include <algorithm>
#include <cmath>

#include <sdk/ge/composite_curve3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"

using sdk::detail::CurveAccess;
using sdk::detail::CurveShape;

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbCurve, OdDbEntity)

namespace {

// Chords of sampled curves stay this close to the curve, relative to its size: areas and
// extents of curves without exact formulas are good to about this.
constexpr double kRelativeSampling = 1e-7;

// Guards the sampling code, which needs a finite parameter range as well as a shape.
bool bounded(const std::unique_ptr<CurveShape>& shape) {
    return shape && shape->isBounded();
}

// The largest distance from the start of points spread over every piece.
double shapeSize(const CurveShape& shape) {
    constexpr int kProbes = 16;
    OdGePoint3d first;
    shape.pointAt(shape.startParam(), first);
    double size = 0.0;
    for (const auto& piece : shape.pieces()) {
        // Both ends are included, so a piece gets 17 probes. On a circle of radius 10 the probe at
        // k = 8 lies opposite the start and gives a size of 20.
        for (int k = 0; k <= kProbes; ++k) {
            OdGePoint3d p;
            if (shape.pointAt(piece.dbStart + (piece.dbEnd - piece.dbStart) * k / kProbes, p)) {
                size = std::max(size, p.distanceTo(first));
            }
        }
    }
    // A shape shrunk to a point would give size 0 and with it a zero sampling tolerance, so 1 is
    // used instead.
    return size > 0.0 ? size : 1.0;
}

void sampleFinely(const CurveShape& shape, OdGePoint3dArray& points) {
    // The tolerance grows with the curve: a size of 20 allows chords to stray by 2e-6.
    shape.samplePoints(kRelativeSampling * shapeSize(shape), points);
}

// normal zero: in space; else along it. Only curves meet curves here.
OdResult intersectCurves(const OdDbCurve& self, const OdDbEntity* other, OdDb::Intersect mode,
                         const OdGeVector3d& normal, OdGePoint3dArray& points) {
    if (other == nullptr) {
        return eNotApplicable;
    }
    if (!other->isKindOf(OdDbCurve::desc())) {
        return eNotApplicable;
    }
    // kExtendBoth sets both flags, and a mode that is none of the three leaves both curves at
    // their own ends.
    const bool extendThis = mode == OdDb::kExtendThis || mode == OdDb::kExtendBoth;
    const bool extendOther = mode == OdDb::kExtendArg || mode == OdDb::kExtendBoth;
    const auto a = CurveAccess::shape(self, extendThis);
    const auto b = CurveAccess::shape(*static_cast<const OdDbCurve*>(other), extendOther);
    // A curve without a shape adds no points, and the call still reports eOk.
    if (a && b) {
        sdk::detail::intersectShapes(*a, *b, normal, points);
    }
    return eOk;
}

// The shape's curves as one kernel curve: a copy of the only one, else a composite of
// copies; null when no piece has extent.
OdGeCurve3d* geCurveOf(const CurveShape& shape) {
    OdArray<OdGeCurve3d*> curves;
    OdArray<int> owned;
    for (const auto& piece : shape.pieces()) {
        // Pieces that are mere points carry no kernel curve and are passed over.
        if (piece.curve) {
            curves.append(static_cast<OdGeCurve3d*>(piece.curve->copy()));
            owned.append(1);
        }
    }
    if (curves.size() == 1) {
        return curves[0];
    }
    if (curves.isEmpty()) {
        return nullptr;
    }
    // The flags of 1 run parallel to the curves and make the composite the owner of the copies, so
    // deleting it frees them as well.
    auto* composite = new OdGeCompositeCurve3d;
    composite->setCurveList(curves, owned);
    return composite;
}

}  // namespace

OdDbCurve::OdDbCurve() = default;
OdDbCurve::~OdDbCurve() = default;

std::unique_ptr<CurveShape> OdDbCurve::shape(bool) const {
    return nullptr;
}

OdResult OdDbCurve::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    curve = nullptr;
    const auto s = shape(false);
    if (!s) {
        return eNotApplicable;
    }
    // The caller receives a new object to delete. A shape made only of points gives
    // eDegenerateGeometry, to be told apart from eNotApplicable for no shape at all.
    curve = geCurveOf(*s);
    return curve ? eOk : eDegenerateGeometry;
}

OdResult OdDbCurve::getExtendedGeCurve(OdGeCurve3d*& curve) const {
    curve = nullptr;
    const auto s = shape(true);
    if (!s) {
        return eNotApplicable;
    }
    curve = geCurveOf(*s);
    return curve ? eOk : eDegenerateGeometry;
}

bool OdDbCurve::isClosed() const {
    const auto s = shape(false);
    // An unbounded curve has no end points to compare, so it counts as open.
    if (!bounded(s)) {
        return false;
    }
    OdGePoint3d a;
    OdGePoint3d b;
    return s->pointAt(s->startParam(), a) && s->pointAt(s->endParam(), b) &&
           a.distanceTo(b) <= sdk::detail::onCurveTolerance(a);
}

bool OdDbCurve::isPeriodic() const {
    return period() > 0.0;
}

OdResult OdDbCurve::getStartParam(double& param) const {
    const auto s = shape(false);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    // An endless curve has a shape but no first parameter. Start and end are tested separately, so
    // a curve infinite in one direction still reports its finite end.
    if (!std::isfinite(s->startParam())) {
        return eNotApplicable;
    }
    param = s->startParam();
    return eOk;
}

OdResult OdDbCurve::getEndParam(double& param) const {
    const auto s = shape(false);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    if (!std::isfinite(s->endParam())) {
        return eNotApplicable;
    }
    param = s->endParam();
    return eOk;
}

OdResult OdDbCurve::getStartPoint(OdGePoint3d& point) const {
    double param = 0.0;
    const OdResult found = getStartParam(param);
    return found != eOk ? found : getPointAtParam(param, point);
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& point) const {
    double param = 0.0;
    const OdResult found = getEndParam(param);
    return found != eOk ? found : getPointAtParam(param, point);
}

OdResult OdDbCurve::getPointAtParam(double param, OdGePoint3d& point) const {
    const auto s = shape(false);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    return s->pointAt(param, point) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d& point, double& param) const {
    const auto s = shape(false);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    return s->paramAt(point, param) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getDistAtParam(double param, double& dist) const {
    const auto s = shape(false);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    return s->distAt(param, dist) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getParamAtDist(double dist, double& param) const {
    const auto s = shape(false);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    return s->paramAtDist(dist, param) ? eOk : eInvalidInput;
}

// Goes through the parameter, so a point that getParamAtPoint() refuses fails here with the same
// error.
OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& point, double& dist) const {
    double param = 0.0;
    const OdResult found = getParamAtPoint(point, param);
    return found != eOk ? found : getDistAtParam(param, dist);
}

OdResult OdDbCurve::getFirstDeriv(double param, OdGeVector3d& deriv) const {
    const auto s = shape(false);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    return s->derivAt(param, 1, deriv) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const {
    double param = 0.0;
    const OdResult found = getParamAtPoint(point, param);
    return found != eOk ? found : getFirstDeriv(param, deriv);
}

OdResult OdDbCurve::getSecondDeriv(double param, OdGeVector3d& deriv) const {
    const auto s = shape(false);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    return s->derivAt(param, 2, deriv) ? eOk : eInvalidInput;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                      bool extend) const {
    // With extend set, the search runs on the prolonged shape; for an arc that is the whole
    // circle, so the result may lie outside the arc itself.
    const auto s = shape(extend);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    pointOnCurve = s->closestPoint(givenPoint);
    return eOk;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                      OdGePoint3d& pointOnCurve, bool extend) const {
    const auto s = shape(extend);
    if (!s || s->empty()) {
        return eNotApplicable;
    }
    pointOnCurve = s->projClosestPoint(givenPoint, direction);
    return eOk;
}

OdResult OdDbCurve::getOffsetCurves(double offsetDist, OdRxObjectPtrArray& offsetCurves) const {
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    const OdResult found = getPlane(plane, planarity);
    if (found != eOk) {
        return found;
    }
    // A straight curve lies in many planes and so has no normal of its own to offset by. Callers
    // that have one can use getOffsetCurvesGivenPlaneNormal() directly.
    if (planarity != OdDb::kPlanar) {
        return eNotApplicable;
    }
    return getOffsetCurvesGivenPlaneNormal(plane.normal(), offsetDist, offsetCurves);
}

OdResult OdDbCurve::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d&, double,
                                                    OdRxObjectPtrArray&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getSplitCurves(const OdGeDoubleArray&, OdRxObjectPtrArray&) const {
    return eNotApplicable;
}

// Turns the points into parameters and hands over to the other overload, so derived classes need
// to override only that one.
OdResult OdDbCurve::getSplitCurves(const OdGePoint3dArray& points,
                                   OdRxObjectPtrArray& curveSegments) const {
    OdGeDoubleArray params;
    const OdResult found = sdk::detail::paramsOfPoints(*this, points, params);
    return found != eOk ? found : getSplitCurves(params, curveSegments);
}

OdResult OdDbCurve::getOrthoProjectedCurve(const OdGePlane&, OdDbCurve*&) const {
    return eNotApplicable;
}

OdResult OdDbCurve::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    const auto s = shape(false);
    if (!bounded(s)) {
        return eNotApplicable;
    }
    OdGePoint3dArray points;
    // The plane is fitted to samples, so planarity is judged within the sampling error.
    sampleFinely(*s, points);
    planarity = static_cast<OdDb::Planarity>(sdk::detail::planeOfPoints(points, plane));
    return eOk;
}

bool OdDbCurve::isPlanar() const {
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // Anything but non-planar counts, so a straight curve is planar here although
    // getOffsetCurves() turns it down.
    return getPlane(plane, planarity) == eOk && planarity != OdDb::kNonPlanar;
}

OdResult OdDbCurve::getArea(double& area) const {
    const auto s = shape(false);
    if (!bounded(s)) {
        return eNotApplicable;
    }
    OdGePoint3dArray points;
    sampleFinely(*s, points);
    area = sdk::detail::polygonArea(points);
    return eOk;
}

OdResult OdDbCurve::intersectWith(const OdDbEntity* other, OdDb::Intersect mode,
                                  OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const {
    // The zero vector asks for meetings in space instead of along a direction.
    return intersectCurves(*this, other, mode, OdGeVector3d::kIdentity, points);
}

OdResult OdDbCurve::intersectWith(const OdDbEntity* other, OdDb::Intersect mode,
                                  const OdGePlane& projectionPlane, OdGePoint3dArray& points,
                                  OdGsMarker, OdGsMarker) const {
    const OdGeVector3d normal = projectionPlane.normal();
    // A zero normal must be stopped here, since intersectCurves() would take it as a request for
    // intersection in space.
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    return intersectCurves(*this, other, mode, normal, points);
}

OdResult OdDbCurve::getGeomExtents(OdGeExtents3d& extents) const {
    const auto s = shape(false);
    if (!bounded(s)) {
        return eInvalidExtents;
    }
    OdGePoint3dArray points;
    sampleFinely(*s, points);
    // Starts from empty extents so that whatever the caller passed in cannot widen the box. If the
    // curve is unbounded, the caller's value is left as it was.
    extents = OdGeExtents3d();
    for (const OdGePoint3d& p : points) {
        extents.addPoint(p);
    }
    return eOk;
}

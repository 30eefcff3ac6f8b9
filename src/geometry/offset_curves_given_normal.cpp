// Offsets of database ellipses and splines as database splines.
#include <algorithm>
#include <memory>

#include <plinthos/curve_conversion.h>
#include <plinthos/curve_offsets.h>

#include <sdk/ge/knot_vector.h>
#include <sdk/ge/plane.h>

#include "geometry/sampled_offset.h"
#include "geometry/spline_data.h"

namespace {

// Splines made here but not yet handed over; released unless taken.
struct PendingSplines {
    OdArray<void*> items;
    ~PendingSplines() { wyutads::releaseOddbVoidPtrArray(items); }
    void handOver(OdArray<void*>& curves) {
        // The array must be cleared once its pointers are copied, or the destructor would release
        // splines the caller now holds.
        curves.append(items);
        items.clear();
    }
};

OdResult splineFromDefinition(const OdGeNurbCurve3d& nurbs, PendingSplines& pending) {
    int degree = 0;
    bool rational = false;
    bool periodic = false;
    OdGeKnotVector knots;
    OdGePoint3dArray controlPoints;
    OdGeDoubleArray weights;
    nurbs.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
    // The knots are copied one by one because setNurbsData takes them as a plain array of doubles.
    OdGeDoubleArray knotValues;
    for (int i = 0; i < knots.length(); ++i) {
        knotValues.append(knots[i]);
    }
    auto* spline = new OdDbSpline;
    // The spline is registered before its data is set, so a failing status still leaves it to be
    // released by pending. fitSpline keeps the same order.
    pending.items.append(spline);
    // The periodic flag is passed twice, so a periodic curve is also made closed.
    return spline->setNurbsData(degree, rational, periodic, periodic, controlPoints, knotValues,
                                weights, 0.0, 0.0);
}

OdResult fitSpline(const OdGePoint3dArray& points, const OdGeVector3d& startTangent,
                   const OdGeVector3d& endTangent, PendingSplines& pending) {
    auto* spline = new OdDbSpline;
    pending.items.append(spline);
    // Degree 3 with a fit tolerance of 0 makes the spline pass through the points themselves.
    return spline->setFitData(points, 3, 0.0, startTangent, endTangent);
}

}  // namespace

OdResult getOffsetCurvesGivenPlaneNormal(const OdDbEllipse* ellipse,
                                         const OdGeVector3d& planeNormal, double dist,
                                         OdArray<void*>& curves, const OdGeTol& tol) {
    OdGeCurve3d* geCurve = nullptr;
    if (!wyutads::OdDbCurve2OdGeCurve(ellipse, geCurve)) {
        return eInvalidInput;
    }
    OdArray<void*> nurbsList;
    // The database convention offsets to the right, the arc's offset to the left.
    getTrimmedOffset(static_cast<const OdGeEllipArc3d*>(geCurve), -dist, planeNormal, nurbsList,
                     tol);
    delete geCurve;
    if (nurbsList.isEmpty()) {
        return eInvalidInput;
    }
    PendingSplines pending;
    OdResult result = eOk;
    for (void* entry : nurbsList) {
        // After a failure the remaining entries are skipped without leaving the function, so that
        // the sampled list is still released below. The caller's array receives all the splines or
        // none.
        if (result == eOk) {
            result = splineFromDefinition(*static_cast<OdGeNurbCurve3d*>(entry), pending);
        }
    }
    wyutads::releaseOdGeVoidPtrArray(nurbsList);
    if (result == eOk) {
        pending.handOver(curves);
    }
    return result;
}

OdResult getOffsetCurvesGivenPlaneNormal(const OdDbSpline* spline, const OdGeVector3d& planeNormal,
                                         double dist, OdArray<void*>& curves, const OdGeTol& tol) {
    if (spline == nullptr) {
        return eInvalidInput;
    }
    geometry::detail::SplineData data;
    if (const OdResult read = data.read(*spline); read != eOk) {
        return read;
    }
    const std::unique_ptr<const OdGeNurbCurve3d> temporary(data.newCurve());
    const OdGeNurbCurve3d& nurbs = *temporary;

    PendingSplines pending;
    OdGePlane plane;
    OdGe::EntityId kind = OdGe::kEntity3d;
    OdResult result = eOk;
    // The given normal may point either way along the spline's own. A planar spline lying in some
    // other plane fails this test and, unless it is straight, ends as eNonPlanarEntity.
    if (nurbs.isPlanar(plane, tol) && plane.normal().isParallelTo(planeNormal, tol)) {
        // The sampling tolerance never drops below 1e-6: a tol of 1e-9 gives 1e-6, while 1e-4 is
        // kept.
        const double eps = std::max(1e-6, tol.equalPoint());
        OdGePoint3dArray moved;
        OdGeDoubleArray params;
        // The distance is negated for the same reason as in the ellipse overload. Two samples or
        // fewer are refused as too few to describe the curve.
        if (!geometry::detail::movedSamples(nurbs, nurbs.startParam(), nurbs.endParam(), eps,
                                            planeNormal, -dist, OdGeContext::gTol, moved, params) ||
            moved.size() <= 2) {
            return eInvalidInput;
        }
        // An offset runs parallel to its source, so the source's derivatives at its ends can serve
        // as the end tangents of the fit.
        result = fitSpline(moved, geometry::detail::firstDeriv(nurbs, nurbs.startParam()),
                           geometry::detail::firstDeriv(nurbs, nurbs.endParam()), pending);
    } else if (nurbs.isDegenerate(kind, tol) && kind == OdGe::kLineSeg3d) {
        // A straight spline lies in every plane through it; it moves as a whole.
        OdGePoint3dArray ends;
        OdGeVector3d chord;
        if (!geometry::detail::straightOffsetEnds(nurbs, planeNormal, dist, ends, chord)) {
            return eInvalidInput;
        }
        // The chord is the tangent at both ends, which keeps the fitted spline straight.
        result = fitSpline(ends, chord, chord, pending);
    } else {
        return eNonPlanarEntity;
    }
    if (result == eOk) {
        pending.handOver(curves);
    }
    return result;
}

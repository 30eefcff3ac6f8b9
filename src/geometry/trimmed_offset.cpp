// Offsets of elliptical arcs and NURBS curves by sampling: each sample moves along the
// in-plane normal and a spline is fitted through the moved points.
#include <algorithm>
#include <cmath>

#include <plinthos/curve_offsets.h>

#include <sdk/ge/interval.h>
#include <sdk/ge/plane.h>

#include "geometry/sampled_offset.h"

namespace geometry::detail {

// A positive shift moves towards planeNormal x tangent: with normal +Z and a curve running along
// +X, a shift of 2 moves the samples by 2 along +Y. On success moved[i] belongs to params[i]; on
// false moved may hold part of the samples.
bool movedSamples(const OdGeCurve3d& curve, double from, double to, double eps,
                  const OdGeVector3d& planeNormal, double shift, const OdGeTol& normalTol,
                  OdGePoint3dArray& moved, OdGeDoubleArray& params) {
    OdGePoint3dArray points;
    curve.getSamplePoints(from, to, eps, points, params);
    // The tolerance is absolute, so a large curve would take ever more samples; the count
    // goes as 1 / sqrt(eps), so coarsening eps by the square of the excess brings it down.
    for (int round = 0; round < 4 && points.size() > kMaxOffsetSamples; ++round) {
        // At three times the cap, excess is 3 and eps grows by 1.2 * 9 = 10.8, so the count drops
        // by about sqrt(10.8) = 3.3, just under the cap. After four rounds the count reached is
        // used as it is.
        const double excess = double(points.size()) / kMaxOffsetSamples;
        eps *= 1.2 * excess * excess;
        curve.getSamplePoints(from, to, eps, points, params);
    }
    moved.clear();
    for (unsigned i = 0; i < points.size(); ++i) {
        OdGeVector3dArray derivs;
        curve.evalPoint(params[i], 1, derivs);
        if (derivs.size() != 1) {
            return false;
        }
        moved.append(points[i] + planeNormal.crossProduct(derivs[0]).normal(normalTol) * shift);
    }
    return true;
}

OdGeVector3d firstDeriv(const OdGeCurve3d& curve, double param) {
    OdGeVector3dArray derivs;
    curve.evalPoint(param, 1, derivs);
    return derivs.size() == 1 ? derivs[0] : OdGeVector3d();
}

bool straightOffsetEnds(const OdGeCurve3d& curve, const OdGeVector3d& planeNormal, double dist,
                        OdGePoint3dArray& ends, OdGeVector3d& chord) {
    OdGePoint3d start;
    OdGePoint3d end;
    if (!curve.hasStartPoint(start) || !curve.hasEndPoint(end)) {
        return false;
    }
    chord = end - start;
    // The chord stands in for the tangent, and a positive dist goes to the side opposite
    // planeNormal x chord: from (0,0,0) to (10,0,0) with normal +Z and dist 2, the ends land at y
    // = -2.
    const OdGeVector3d dir = planeNormal.crossProduct(chord).normal(OdGeContext::gTol);
    ends.clear();
    ends.append(start - dir * dist);
    ends.append(end - dir * dist);
    return true;
}

}  // namespace geometry::detail

using geometry::detail::firstDeriv;
using geometry::detail::movedSamples;

void getTrimmedOffset(const OdGeEllipArc3d* arc, double dist, const OdGeVector3d& planeNormal,
                      OdArray<void*>& curves, const OdGeTol& tol) {
    // There is no status to return, so a caller learns of a failure from curves not having grown.
    if (arc == nullptr || !planeNormal.isParallelTo(arc->normal(), tol)) {
        return;
    }
    // Finer sampling for flatter ellipses and tighter tolerances, bounded below so a tiny
    // point tolerance does not ask for millions of samples.
    const double eps =
        std::sqrt(8.0 / arc->majorRadius()) * std::pow(std::max(1e-6, tol.equalPoint()), 0.34);
    OdGeInterval interval(1e-12);
    arc->getInterval(interval);
    OdGePoint3dArray moved;
    OdGeDoubleArray params;
    // With a major radius of 8 and an equalPoint of 1e-6 or less, eps is 1 * 1e-6^0.34, about
    // 0.009.
    if (!movedSamples(*arc, interval.lowerBound(), interval.upperBound(), eps, planeNormal, dist,
                      tol, moved, params) ||
        moved.size() < 2) {
        return;
    }
    auto* offset = new OdGeNurbCurve3d;
    // A shift along the in-plane normal leaves the tangent on a parallel line, so the arc's own
    // end derivatives serve for the offset.
    offset->setFitData(moved, firstDeriv(*arc, params.first()), firstDeriv(*arc, params.last()),
                       tol);
    // The caller takes over the new curve, and the void pointer no longer tells its type.
    curves.append(offset);
}

OdResult getTrimmedOffset(const OdGeNurbCurve3d* curve, const OdGeVector3d& planeNormal,
                          double dist, OdArray<void*>& curves, const OdGeTol& tol) {
    if (curve == nullptr) {
        return eInvalidInput;
    }
    OdGe::EntityId kind = OdGe::kEntity3d;
    // This has to come before the plane test: a straight curve has no plane of its own to compare
    // with planeNormal.
    if (curve->isDegenerate(kind, tol)) {
        OdGePoint3dArray ends;
        OdGeVector3d chord;
        if (kind != OdGe::kLineSeg3d ||
            !geometry::detail::straightOffsetEnds(*curve, planeNormal, dist, ends, chord)) {
            // eOk can come with nothing appended, as for a curve collapsed to a point.
            return eOk;
        }
        auto* offset = new OdGeNurbCurve3d;
        offset->setFitData(ends, chord, chord, OdGeContext::gTol);
        curves.append(offset);
        return eOk;
    }
    OdGePlane plane;
    if (!curve->isPlanar(plane, tol) || !plane.normal().isParallelTo(planeNormal, tol)) {
        return eNonPlanarEntity;
    }
    const double eps = std::max(1e-6, tol.equalPoint());
    OdGePoint3dArray moved;
    OdGeDoubleArray params;
    // The negated dist puts the result on the same side as straightOffsetEnds does for a straight
    // curve.
    if (!movedSamples(*curve, curve->startParam(), curve->endParam(), eps, planeNormal, -dist,
                      OdGeContext::gTol, moved, params) ||
        moved.size() <= 2) {
        return eInvalidInput;
    }
    auto* offset = new OdGeNurbCurve3d;
    offset->setFitData(moved, firstDeriv(*curve, curve->startParam()),
                       firstDeriv(*curve, curve->endParam()), OdGeContext::gTol);
    curves.append(offset);
    return eOk;
}

// The spline fillet solvers' work on the curves as given: offsets of both curves by the
// radius, their meeting points as candidate centres, the tangency points last.
#include <algorithm>
#include <cmath>
#include <optional>

#include <plinthos/curve_conversion.h>
#include <plinthos/curve_offsets.h>
#include <plinthos/fillet_arcs.h>
#include <plinthos/tangency_points.h>

#include <sdk/db_arc.h>
#include <sdk/db_circle.h>

#include "geometry/entity_kind.h"
#include "geometry/extended_intersection.h"
#include "geometry/tangent_construction.h"

using geometry::detail::EntityList;
using geometry::detail::keepNearest;
using geometry::detail::kindOf;

namespace {

// The whole circle of a circle or an arc; null for any other curve.
OdSmartPtr<OdDbCircle> wholeCircle(const OdDbCurve& curve) {
    // An arc is completed to a full circle so that a fillet centre can be found beyond the arc's
    // ends.
    OdGePoint3d center;
    double radius = 0.0;
    OdGeVector3d normal;
    if (const auto* circle = kindOf<OdDbCircle>(&curve)) {
        center = circle->center();
        radius = circle->radius();
        normal = circle->normal();
    } else if (const auto* arc = kindOf<OdDbArc>(&curve)) {
        center = arc->center();
        radius = arc->radius();
        normal = arc->normal();
    } else {
        return {};
    }
    // Attaching takes over the new object's first reference without adding another, so the circle
    // is freed with the last smart pointer. It is a separate object, which lets the caller change
    // its radius without touching the drawing's curve.
    return OdSmartPtr<OdDbCircle>(new OdDbCircle(center, radius, normal), kOdRxObjAttach);
}

// The spline meets the ellipse, itself or, when open, continued by a ray beyond an end.
bool meetsEllipse(const OdDbSpline& spline, const OdDbEllipse& ellipse) {
    OdGePoint3dArray points;
    ellipse.intersectWith(&spline, OdDb::kOnBothOperands, points);
    // A closed spline has no ends to continue from, so the direct test is final for it.
    if (!points.isEmpty() || spline.isClosed()) {
        return !points.isEmpty();
    }
    for (bool atStart : {true, false}) {
        // An end for which no ray can be made is passed over. The array is still empty when the
        // loop begins, so points found in it come from a ray.
        if (const OdSmartPtr<OdDbRay> ray = geometry::detail::rayBeyond(spline, atStart)) {
            ray->intersectWith(&ellipse, OdDb::kOnBothOperands, points);
            if (!points.isEmpty()) {
                return true;
            }
        }
    }
    return false;
}

// The library's sampled offset of the spline towards the other pick.
int splineOffsets(const OdDbSpline& spline, const OdGePoint3d& pick, const OdGePoint3d& other,
                  double radius, EntityList& offsets) {
    OdGeVector3d normal;
    double side = 0.0;
    if (const int status = getCurveOffsetInfor(&spline, pick, other, normal, side);
        status != RTNORM) {
        return status;
    }
    // The factor side turns the radius into a signed distance: with side -1 and radius 5 the
    // spline is offset by -5.
    return getOffsetCurvesGivenPlaneNormal(&spline, normal, side * radius, offsets.items,
                                           OdGeContext::gTol) == eOk
               ? RTNORM
               : RTERROR;
}

const OdDbCurve* curveAt(const OdArray<void*>& list, unsigned i) {
    // The cast from void* checks nothing, so the entries must have been stored as OdDbObject
    // pointers. kindOf then gives null for an object that is not a curve, and callers test for
    // that.
    return kindOf<OdDbCurve>(static_cast<OdDbObject*>(list[i]));
}

}  // namespace

int spline_circle_filletEx(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                           const OdDbCurve* curve2, const OdGePoint3d& pick2, const double& radius,
                           OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                           OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    // Circles and arcs are both accepted here; another kind of curve is rejected.
    const OdSmartPtr<OdDbCircle> circle = wholeCircle(*curve2);
    if (circle.isNull()) {
        return RTREJ;
    }
    OdGeVector3d normal;
    double side = 0.0;
    if (const int status = getCurveOffsetInfor(curve1, pick1, pick2, normal, side);
        status != RTNORM) {
        return status;
    }
    // A fillet centre lies one fillet radius away from the circle, inside or outside it according
    // to the spline's pick. For a circle of radius 10 and a fillet of 3, a pick inside gives 7 and
    // a pick outside gives 13.
    const double moved =
        circle->radius() + (wyutads::isPntInsideCircle(circle.get(), pick1) ? -radius : radius);
    // A fillet larger than the circle cannot fit inside it: circle 10 and fillet 12 give -2.
    // Exactly 0 is kept and handled as a point below.
    if (moved < 0.0) {
        return RTREJ;
    }
    OdRxObjectPtrArray offsets;
    if (curve1->getOffsetCurvesGivenPlaneNormal(normal, side * radius, offsets) != eOk) {
        return RTERROR;
    }
    // An offset that succeeds but yields no curves counts as no fillet, not as an error.
    if (offsets.isEmpty()) {
        return RTREJ;
    }
    std::optional<OdGePoint3d> nearest;
    for (const OdRxObjectPtr& offset : offsets) {
        const auto* offsetCurve = kindOf<OdDbCurve>(offset.get());
        if (offsetCurve == nullptr) {
            continue;
        }
        OdGePoint3dArray points;
        if (moved > 0.0) {
            // The copy now stands for the places where a centre can lie. The curves are
            // intersected with extension, so a centre may also come from beyond an end of the
            // offset.
            circle->setRadius(moved);
            offsetCurve->intersectWith(circle.get(), OdDb::kExtendBoth, points);
        } else {
            // Shrunk to its centre: a centre only where the offset passes through it.
            OdGePoint3d foot;
            if (offsetCurve->getClosestPointTo(circle->center(), foot, true) == eOk &&
                foot.isEqualTo(circle->center(), OdGeTol(1e-9))) {
                points.append(circle->center());
            }
        }
        // The variable is shared by all passes, so the centre nearest to pick1 is chosen among the
        // candidates of every offset curve.
        keepNearest(points, pick1, nearest);
    }
    if (!nearest) {
        return RTREJ;
    }
    // The centre is written before the tangency points are sought, so a failing status can come
    // with a changed centre. The tangency points are taken on the original curves, not on the
    // offsets.
    center = *nearest;
    return getTangencyPoint(curve1, curve2, center, radius, tan1, dir1, tan2, dir2);
}

int spline_ellipse_filletEx(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                            const OdDbEllipse* curve2, const OdGePoint3d& pick2,
                            const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                            OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    // The check is made only when the curves meet, directly or through a ray beyond the spline's
    // end. Its normal and side are discarded; just the status counts.
    if (meetsEllipse(*curve1, *curve2)) {
        // The ellipse must be well defined at its pick.
        OdGeVector3d unusedNormal;
        double unusedSide = 0.0;
        if (const int status = getCurveOffsetInfor(curve2, pick2, pick1, unusedNormal, unusedSide);
            status != RTNORM) {
            return status;
        }
    }
    // Towards the fillet centre: inwards when the spline's pick lies inside the ellipse (an
    // ellipse offsets a positive distance outwards).
    const double ellipseDistance = wyutads::isPntInsideEllipse(curve2, pick1) ? -radius : radius;
    OdRxObjectPtrArray ellipseOffsets;
    if (curve2->getOffsetCurves(ellipseDistance, ellipseOffsets) != eOk) {
        return RTERROR;
    }
    EntityList splineOffsetList;
    if (const int status = splineOffsets(*curve1, pick1, pick2, radius, splineOffsetList);
        status != RTNORM) {
        return status;
    }
    // The intersections are taken in the ellipse's plane, so curves that are slightly apart along
    // its normal can still yield a meeting point.
    const OdGePlane plane(curve2->center(), curve2->normal());
    std::optional<OdGePoint3d> nearest;
    for (const OdRxObjectPtr& ellipseOffset : ellipseOffsets) {
        for (unsigned i = 0; i < splineOffsetList.items.size(); ++i) {
            OdGePoint3dArray points;
            if (const OdDbCurve* splineOffset = curveAt(splineOffsetList.items, i)) {
                splineOffset->intersectWith(static_cast<const OdDbEntity*>(ellipseOffset.get()),
                                            OdDb::kExtendBoth, plane, points);
            }
            // Among all pairs of offsets the centre nearest to the ellipse's pick is kept, whereas
            // the circle and spline solvers measure from the first pick. An empty list must leave
            // the choice unchanged, as a pair with a missing curve also arrives here.
            keepNearest(points, pick2, nearest);
        }
    }
    if (!nearest) {
        return RTREJ;
    }
    center = *nearest;
    return getTangencyPoint(curve1, curve2, center, radius, tan1, dir1, tan2, dir2);
}

int spline_line_filletEx(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                         const OdDbCurve* curve2, const OdGePoint3d& pick2, const double& radius,
                         OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                         OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    double t0 = 0.0;
    // The parameter of the original pick is the reference for choosing among the centres below, so
    // a pick for which the spline gives no parameter is an error. It is read before q may move to
    // another point.
    if (curve1->getParamAtPoint(pick1, t0) != eOk) {
        return RTERROR;
    }
    OdGePoint3d q = pick1;
    OdGePoint3dArray meeting;
    intersectWithExtended(curve1, curve2, OdDb::kExtendBoth, meeting, 0, 0);
    if (meeting.isEmpty()) {
        // When the curves do not meet even extended, the side for the offset is judged at the
        // spline's point nearest to the line's pick. The distance comparison below still starts
        // from pick1.
        curve1->getClosestPointTo(pick2, q, false);
    }
    OdGeVector3d splineNormal;
    double splineSide = 0.0;
    if (const int status = getCurveOffsetInfor(curve1, q, pick2, splineNormal, splineSide);
        status != RTNORM) {
        return status;
    }
    OdGeVector3d lineNormal;
    double lineSide = 0.0;
    if (const int status = getCurveOffsetInfor(curve2, pick2, pick1, lineNormal, lineSide);
        status != RTNORM) {
        return status;
    }
    OdRxObjectPtrArray lineOffsets;
    curve2->getOffsetCurvesGivenPlaneNormal(lineNormal, lineSide * radius, lineOffsets);
    // The call's own result is not looked at; an empty list is what signals failure. Later only
    // the first offset is used, as a straight curve has one parallel on a given side.
    if (lineOffsets.isEmpty()) {
        return RTERROR;
    }
    const auto* lineOffset = kindOf<OdDbCurve>(lineOffsets[0].get());
    // A spline that cannot be offset leaves no candidates; that ends in -5003 below.
    EntityList splineOffsetList;
    getOffsetCurvesGivenPlaneNormal(curve1, splineNormal, splineSide * radius,
                                    splineOffsetList.items, OdGeContext::gTol);
    // Needed only for a closed spline, where the way across the seam has to be measured; for an
    // open one it stays 0 and is not read.
    double endParam = 0.0;
    if (curve1->isClosed()) {
        curve1->getEndParam(endParam);
    }
    std::optional<OdGePoint3d> best;
    double bestDelta = 0.0;
    for (unsigned i = 0; i < splineOffsetList.items.size(); ++i) {
        const OdDbCurve* splineOffset = curveAt(splineOffsetList.items, i);
        // Offsets that are not splines are skipped, as are all of them when the line's offset is
        // not a curve. No candidate then remains and the result is a rejection.
        if (!kindOf<OdDbSpline>(splineOffset) || lineOffset == nullptr) {
            continue;
        }
        OdGePoint3dArray points;
        intersectWithExtended(splineOffset, lineOffset, OdDb::kExtendBoth, points, 0, 0);
        for (const OdGePoint3d& p : points) {
            // Only true tangency centres: a circle about p touches both curves.
            OdGePoint3d onSpline;
            OdGePoint3d onLine;
            double tp = 0.0;
            // Extended offsets can also meet where a circle would touch only an extension. Such a
            // point is dropped, and so is one whose tangency point has no parameter on the spline.
            if (getTangencyPoint(curve1, p, radius, onSpline) != RTNORM ||
                getTangencyPoint(curve2, p, radius, onLine) != RTNORM ||
                curve1->getParamAtPoint(onSpline, tp) != eOk) {
                continue;
            }
            // Nearness is measured along the spline's parameter, not in space, so a centre
            // belonging to a far stretch of the curve loses even if it lies close to the pick.
            double delta = std::abs(tp - t0);
            if (curve1->isClosed()) {
                // On a closed spline with parameters from 0 to 10, t0 = 0.5 and tp = 9.5 give 9
                // one way and 10 - 9 = 1 across the seam, so 1 counts.
                delta = std::min(delta, endParam - delta);  // across the seam
            }
            // The comparison is strict, so of two equally near centres the first found stays.
            if (!best || delta < bestDelta) {
                best = p;
                bestDelta = delta;
            }
        }
    }
    if (!best) {
        return RTREJ;
    }
    center = *best;
    return getTangencyPoint(curve1, curve2, center, radius, tan1, dir1, tan2, dir2);
}

int spline_spline_filletEx(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                           const OdDbSpline* curve2, const OdGePoint3d& pick2, const double& radius,
                           OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                           OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    EntityList offsets1;
    // Each spline is offset towards the other's pick, which is why the picks change places in the
    // second call. A point on both offsets is one radius away from both splines and is therefore a
    // possible centre.
    if (const int status = splineOffsets(*curve1, pick1, pick2, radius, offsets1);
        status != RTNORM) {
        return status;
    }
    EntityList offsets2;
    if (const int status = splineOffsets(*curve2, pick2, pick1, radius, offsets2);
        status != RTNORM) {
        return status;
    }
    std::optional<OdGePoint3d> nearest;
    // An offset may come back in several pieces, so each piece of one is tried against each piece
    // of the other: 2 and 3 pieces make 6 pairs. An entry that is not a curve gives an empty list,
    // which adds no candidate.
    for (unsigned i = 0; i < offsets1.items.size(); ++i) {
        for (unsigned j = 0; j < offsets2.items.size(); ++j) {
            const OdDbCurve* o1 = curveAt(offsets1.items, i);
            const OdDbCurve* o2 = curveAt(offsets2.items, j);
            OdGePoint3dArray points;
            if (o1 != nullptr && o2 != nullptr) {
                o1->intersectWith(o2, OdDb::kExtendBoth, points);
            }
            keepNearest(points, pick1, nearest);
        }
    }
    // Offsets that never meet mean that no arc of this radius was found for these picks. The
    // callers treat that as a reason to try the next, larger pair of curves.
    if (!nearest) {
        return RTREJ;
    }
    center = *nearest;
    return getTangencyPoint(curve1, curve2, center, radius, tan1, dir1, tan2, dir2);
}

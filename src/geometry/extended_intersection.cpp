// Intersections with the first curve continued by rays beyond its ends.
#include "geometry/extended_intersection.h"

#include <sdk/db_ray.h>
#include <sdk/db_spline.h>

#include "geometry/entity_kind.h"

namespace geometry::detail {

// Adds to the plain intersection of two curves the points where the first one, continued straight
// past its ends, meets the second. rayBeyond builds each continuation from the end point and the
// first derivative there, reversed at the start so that it leads away from the curve, and gives
// null when either is missing. meet passes over such nulls, so a curve with one usable end still
// gets that ray. Points from each step gather in the caller's array.
OdSmartPtr<OdDbRay> rayBeyond(const OdDbCurve& curve, bool atStart) {
    double param = 0.0;
    OdGePoint3d base;
    OdGeVector3d deriv;
    const OdResult found = atStart ? curve.getStartParam(param) : curve.getEndParam(param);
    if (found != eOk || curve.getPointAtParam(param, base) != eOk ||
        curve.getFirstDeriv(param, deriv) != eOk || deriv.isZeroLength()) {
        return {};
    }
    OdSmartPtr<OdDbRay> ray(new OdDbRay, kOdRxObjAttach);
    ray->setBasePoint(base);
    ray->setUnitDir(atStart ? -deriv : deriv);
    return ray;
}

}  // namespace geometry::detail

using geometry::detail::rayBeyond;

namespace {

void meet(const OdDbCurve* from, const OdDbCurve* other, OdDb::Intersect mode,
          OdArray<OdGePoint3d>& points, OdGsMarker otherMarker = 0) {
    if (from != nullptr && other != nullptr) {
        from->intersectWith(other, mode, points, 0, otherMarker);
    }
}

}  // namespace

OdResult intersectWithExtended(const OdDbCurve* c1, const OdDbCurve* c2, OdDb::Intersect mode,
                               OdArray<OdGePoint3d>& points, OdGsMarker marker1,
                               OdGsMarker marker2) {
    if (c1 == nullptr || c2 == nullptr) {
        return eInvalidInput;
    }
    const OdResult status = c1->intersectWith(c2, mode, points, marker1, marker2);
    // In the first two modes c1 is not to be extended, and a closed c1 has no ends to continue.
    if (mode == OdDb::kOnBothOperands || mode == OdDb::kExtendArg || c1->isClosed()) {
        return status;
    }
    // The rays continue c1; c2 is extended as the mode asks.
    const OdDb::Intersect rayMode =
        mode == OdDb::kExtendThis ? OdDb::kOnBothOperands : OdDb::kExtendArg;
    const OdSmartPtr<OdDbRay> ray1 = rayBeyond(*c1, true);
    const OdSmartPtr<OdDbRay> ray2 = rayBeyond(*c1, false);
    // The ray already is the extension of c1, so kExtendThis becomes kOnBothOperands and
    // kExtendBoth becomes kExtendArg. The marker goes with c2; the ray gets 0.
    meet(ray1.get(), c2, rayMode, points, marker2);
    meet(ray2.get(), c2, rayMode, points, marker2);
    if (mode == OdDb::kExtendBoth && geometry::detail::kindOf<OdDbSpline>(c2)) {
        // A spline does not extend itself; rays beyond its ends stand in.
        for (const OdSmartPtr<OdDbRay>& ray : {rayBeyond(*c2, true), rayBeyond(*c2, false)}) {
            // Each ray of the spline is tried against c1 and both of its rays, which covers
            // meetings that lie beyond the ends of both curves.
            meet(ray.get(), ray1.get(), OdDb::kOnBothOperands, points);
            meet(ray.get(), c1, OdDb::kOnBothOperands, points);
            meet(ray.get(), ray2.get(), OdDb::kOnBothOperands, points);
        }
    }
    return points.isEmpty() ? status : eOk;
}

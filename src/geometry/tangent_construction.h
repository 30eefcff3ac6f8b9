// What the tangent constructions share: the offset circle, the choice among candidate centres
// and the database overloads' conversion of the picked curves.
#pragma once

#include <memory>
#include <optional>

#include <plinthos/curve_conversion.h>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/resbuf.h>

namespace geometry::detail {

// The whole circle about the curve's centre in its plane, of another radius.
inline OdGeCircArc3d offsetCircle(const OdGeCircArc3d& circle, double radius) {
    return OdGeCircArc3d(circle.center(), circle.normal(), circle.normal().perpVector(), radius,
                         0.0, 2 * 3.14159265358979323846);
}

// The intersection nearest to ref; the first on equal distances. False when there is none.
inline bool nearestIntersection(const OdGeCurveCurveInt3d& cuts, const OdGePoint3d& ref,
                                OdGePoint3d& nearest) {
    for (int i = 0; i < cuts.numIntPoints(); ++i) {
        const OdGePoint3d p = cuts.intPoint(i);
        if (i == 0 || p.distanceTo(ref) < nearest.distanceTo(ref)) {
            nearest = p;
        }
    }
    return cuts.numIntPoints() > 0;
}

// Of the points, the one nearest to ref, kept across calls (the first on equal distances).
inline void keepNearest(const OdGePoint3dArray& points, const OdGePoint3d& ref,
                        std::optional<OdGePoint3d>& nearest) {
    for (const OdGePoint3d& p : points) {
        if (!nearest || p.distanceTo(ref) < nearest->distanceTo(ref)) {
            nearest = p;
        }
    }
}

// Entities made for a construction (offsets in no database), released on every way out.
struct EntityList {
    OdArray<void*> items;
    EntityList() = default;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;
    ~EntityList() { wyutads::releaseOddbVoidPtrArray(items); }
};

// A database overload: -5001 for a null curve, -5003 for one of the wrong class, -5001 when a
// curve does not convert; else the geometry solver's result on the converted curves, which are
// deleted again.
template <class Ge1, class Ge2, class Accept1, class Accept2, class Solve>
int onConvertedCurves(const OdDbCurve* curve1, const OdDbCurve* curve2, Accept1 accept1,
                      Accept2 accept2, Solve solve) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    if (!accept1(*curve1) || !accept2(*curve2)) {
        return RTREJ;
    }
    OdGeCurve3d* ge = nullptr;
    if (!wyutads::moDbCurve2moGeCurveForTTR(curve1, ge)) {
        return RTERROR;
    }
    const std::unique_ptr<OdGeCurve3d> first(ge);
    if (!wyutads::moDbCurve2moGeCurveForTTR(curve2, ge)) {
        return RTERROR;
    }
    const std::unique_ptr<OdGeCurve3d> second(ge);
    return solve(static_cast<const Ge1*>(first.get()), static_cast<const Ge2*>(second.get()));
}

}  // namespace geometry::detail

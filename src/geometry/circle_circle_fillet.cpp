// Fillet arcs between two circles.
#include <plinthos/fillet_arcs.h>
#include <plinthos/tangency_points.h>

#include "geometry/curve_kinds.h"
#include "geometry/tangent_construction.h"

using namespace geometry::detail;

namespace {

// Offsets of concentric circles a diameter apart coincide: every point of them is a centre.
bool coincide(const OdGeCircArc3d& a, const OdGeCircArc3d& b) {
    // Circles of radius 10 and 6 about one centre, with a fillet radius of 2, show the case: the
    // outer shrinks to 8, the inner grows to 8, and the offsets are the same circle.
    const double tol = OdGeContext::gTol.equalPoint();
    return a.center().isEqualTo(b.center()) && std::abs(a.radius() - b.radius()) <= tol;
}

}  // namespace

// The fillet centre lies at the fillet radius from both circles, so it is sought where their
// offset circles meet. RTERROR means a null curve; RTREJ from here means that no centre was found.
int circle_circle_fillet(const OdGeCircArc3d* curve1, const OdGePoint3d& pick1,
                         const OdGeCircArc3d* curve2, const OdGePoint3d& pick2,
                         const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                         OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    // A circle holding the other circle's pick shrinks (the arc lies inside it); one that
    // does not grows.
    const bool in1 = curve1->isInside(pick2);
    const bool in2 = curve2->isInside(pick1);
    const double s1 = in1 ? -1.0 : 1.0;
    const double s2 = in2 ? -1.0 : 1.0;
    const double r1 = curve1->radius();
    const double r2 = curve2->radius();
    // The pick that decides between several centres follows the same rule as
    // find_circle_circle_IntPnt: the sole containing circle's pick, else the smaller circle's when
    // both contain one, else the larger's. Equal radii keep pick1.
    const OdGePoint3d* ref = &pick1;
    if (in1 != in2) {
        ref = in1 ? &pick1 : &pick2;
    } else if (in1 ? r1 > r2 : r2 > r1) {
        ref = &pick2;
    }
    const double offset1 = r1 + s1 * radius;
    // A circle of radius 5 that shrinks by 5 is left with radius 0 and is rejected; shrinking by 3
    // leaves a usable 2.
    if (offset1 <= 0.0) {
        return RTREJ;
    }
    const double offset2 = r2 + s2 * radius;
    if (offset2 <= 0.0) {
        return RTREJ;
    }
    const OdGeCircArc3d moved1 = offsetCircle(*curve1, offset1);
    const OdGeCircArc3d moved2 = offsetCircle(*curve2, offset2);
    // Tested before intersecting, because identical circles have no separate crossing points to
    // choose from; the point nearest the reference pick is taken instead.
    if (coincide(moved1, moved2)) {
        center = moved1.closestPointTo(*ref);
    } else if (!nearestIntersection(
                   OdGeCurveCurveInt3d(moved1, moved2, curve1->normal(), OdGeContext::gTol), *ref,
                   center)) {
        return RTREJ;
    }
    // The original circles are passed, not the offsets, since the arc touches the originals.
    return getTangencyPoint(curve1, curve2, center, radius, tan1, dir1, tan2, dir2);
}

int circle_circle_fillet(const OdDbCurve* curve1, const OdGePoint3d& pick1, const OdDbCurve* curve2,
                         const OdGePoint3d& pick2, const double& radius, OdGePoint3d& center,
                         OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                         OdGeVector3d& dir2) {
    return onConvertedCurves<OdGeCircArc3d, OdGeCircArc3d>(
        curve1, curve2, isCircular, isCircular,
        [&](const OdGeCircArc3d* c1, const OdGeCircArc3d* c2) {
            return circle_circle_fillet(c1, pick1, c2, pick2, radius, center, tan1, dir1, tan2,
                                        dir2);
        });
}

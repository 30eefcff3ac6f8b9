// Fillet arcs whose first curve is an ellipse, on geometry curves: the ellipse offset by
// sampling, candidate centres kept only when a circle about them touches the ellipse.
#include <algorithm>
#include <initializer_list>
#include <optional>

#include <plinthos/curve_conversion.h>
#include <plinthos/curve_offsets.h>
#include <plinthos/fillet_arcs.h>
#include <plinthos/tangency_points.h>

#include "geometry/tangent_construction.h"

using geometry::detail::offsetCircle;

namespace {

// Sampled offsets, released on every way out.
struct GeList {
    OdArray<void*> items;
    GeList() = default;
    GeList(const GeList&) = delete;
    GeList& operator=(const GeList&) = delete;
    ~GeList() { wyutads::releaseOdGeVoidPtrArray(items); }
    const OdGeCurve3d& at(unsigned i) const { return *static_cast<const OdGeCurve3d*>(items[i]); }
};

// The sampled offset of an ellipse that meets nothing: inwards (to the left of its direction
// about its own normal) when it holds the other curve's pick, else outwards.
void containmentOffset(const OdGeEllipArc3d& ellipse, const OdGePoint3d& otherPick, double radius,
                       GeList& offsets) {
    getTrimmedOffset(&ellipse, ellipse.isInside(otherPick) ? radius : -radius, ellipse.normal(),
                     offsets.items, OdGeContext::gTol);
}

// The sampled offset towards the other pick (its plane and side from getCurveOffsetInfor).
int pickOffset(const OdGeEllipArc3d& ellipse, const OdGePoint3d& pick, const OdGePoint3d& otherPick,
               double radius, GeList& offsets) {
    OdGeVector3d normal;
    double side = 0.0;
    if (const int status = getCurveOffsetInfor(&ellipse, pick, otherPick, normal, side);
        status != RTNORM) {
        return status;
    }
    getTrimmedOffset(&ellipse, -side * radius, normal, offsets.items, OdGeContext::gTol);
    return RTNORM;
}

bool touches(const OdGeCurve3d& curve, const OdGePoint3d& center, double radius) {
    OdGePoint3d unused;
    return getTangencyPoint(&curve, center, radius, unused) == RTNORM;
}

// The meeting points of the offsets about which a circle touches each of the curves; the
// nearest to ref is kept (the first on equal distances).
void keepTouching(const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGeVector3d& normal,
                  std::initializer_list<const OdGeCurve3d*> touched, double radius,
                  const OdGePoint3d& ref, std::optional<OdGePoint3d>& nearest) {
    const OdGeCurveCurveInt3d cuts(a, b, normal, OdGeContext::gTol);
    for (int k = 0; k < cuts.numIntPoints(); ++k) {
        const OdGePoint3d p = cuts.intPoint(k);
        const bool touchesAll =
            std::all_of(touched.begin(), touched.end(),
                        [&](const OdGeCurve3d* c) { return touches(*c, p, radius); });
        if (touchesAll && (!nearest || p.distanceTo(ref) < nearest->distanceTo(ref))) {
            nearest = p;
        }
    }
}

// The tangency points about the chosen centre, the ellipses' through their picks.
int finish(const std::optional<OdGePoint3d>& nearest, const OdGeCurve3d& c1,
           const OdGePoint3d& pick1, const OdGeCurve3d& c2, const OdGePoint3d& pick2, double radius,
           OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
           OdGeVector3d& dir2) {
    if (!nearest) {
        return RTREJ;
    }
    center = *nearest;
    OdArray<OdGePoint3d> picks;
    picks.append(pick1);
    picks.append(pick2);
    return getTangencyPoint(&c1, &c2, picks, center, radius, tan1, dir1, tan2, dir2);
}

}  // namespace

int ellipse_circle_fillet(const OdGeEllipArc3d* curve1, const OdGePoint3d& pick1,
                          const OdGeCircArc3d* curve2, const OdGePoint3d& pick2,
                          const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                          OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    const OdGeEllipArc3d& e = *curve1;
    const OdGeCircArc3d& c = *curve2;
    const bool meet = OdGeCurveCurveInt3d(c, e, c.normal(), OdGeContext::gTol).numIntPoints() > 0;
    GeList offsets;
    double circleRadius = 0.0;
    const OdGePoint3d* ref = &pick2;
    if (!meet) {
        // Nested or apart: each curve moves inwards when it holds the other's pick.
        containmentOffset(e, pick2, radius, offsets);
        circleRadius = c.radius() + (c.isInside(pick1) ? -radius : radius);
    } else {
        if (e.isInside(pick2) && !c.isInside(pick1)) {
            ref = &pick1;
        }
        OdGeVector3d normal;
        double side = 0.0;
        if (const int status = getCurveOffsetInfor(&c, pick2, pick1, normal, side);
            status != RTNORM) {
            return status;
        }
        const double k = normal.dotProduct(c.normal()) < 0.0 ? -side : side;
        circleRadius = c.radius() + k * radius;
        if (const int status = pickOffset(e, pick1, pick2, radius, offsets); status != RTNORM) {
            return status;
        }
    }
    if (offsets.items.isEmpty()) {
        return RTERROR;
    }
    if (circleRadius <= 0.0) {
        return RTREJ;
    }
    const OdGeCircArc3d moved = offsetCircle(c, circleRadius);
    std::optional<OdGePoint3d> nearest;
    for (unsigned i = 0; i < offsets.items.size(); ++i) {
        keepTouching(offsets.at(i), moved, c.normal(), {&e}, radius, *ref, nearest);
    }
    return finish(nearest, e, pick1, c, pick2, radius, center, tan1, dir1, tan2, dir2);
}

int ellipse_ellipse_fillet(const OdGeEllipArc3d* curve1, const OdGePoint3d& pick1,
                           const OdGeEllipArc3d* curve2, const OdGePoint3d& pick2,
                           const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                           OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    const OdGeEllipArc3d& e1 = *curve1;
    const OdGeEllipArc3d& e2 = *curve2;
    const bool meet =
        OdGeCurveCurveInt3d(e1, e2, e1.normal(), OdGeContext::gTol).numIntPoints() > 0;
    GeList offsets1;
    GeList offsets2;
    const OdGePoint3d* ref = &pick1;
    if (!meet) {
        containmentOffset(e1, pick2, radius, offsets1);
        containmentOffset(e2, pick1, radius, offsets2);
    } else {
        if (e2.isInside(pick1) && !e1.isInside(pick2)) {
            ref = &pick2;
        }
        if (const int status = pickOffset(e1, pick1, pick2, radius, offsets1); status != RTNORM) {
            return status;
        }
        if (const int status = pickOffset(e2, pick2, pick1, radius, offsets2); status != RTNORM) {
            return status;
        }
    }
    std::optional<OdGePoint3d> nearest;
    for (unsigned i = 0; i < offsets1.items.size(); ++i) {
        for (unsigned j = 0; j < offsets2.items.size(); ++j) {
            keepTouching(offsets1.at(i), offsets2.at(j), e1.normal(), {&e1, &e2}, radius, *ref,
                         nearest);
        }
    }
    return finish(nearest, e1, pick1, e2, pick2, radius, center, tan1, dir1, tan2, dir2);
}

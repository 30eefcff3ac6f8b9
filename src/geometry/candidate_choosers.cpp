// Choosing the intersection that belongs to the picked parts of two curves.
#include <cmath>

#include <plinthos/candidate_intersections.h>
#include <plinthos/curve_conversion.h>

#include <sdk/resbuf.h>

#include "geometry/curve_kinds.h"
#include "geometry/tangent_construction.h"

using geometry::detail::isCircular;
using geometry::detail::onConvertedCurves;

namespace {

// Borrowed pointers to the curve along which distances are measured and to the pick they start
// from. It owns neither, so it must not outlive the arguments of the chooser that builds it.
struct Judge {
    const OdGeCurve3d* curve;
    const OdGePoint3d* pick;
};

// The ellipse overloads' own parameter type says the class.
bool anyCurve(const OdDbCurve&) {
    return true;
}

int choose(const Judge& judge, const OdArray<OdGePoint3d>& candidates, OdGePoint3d& result) {
    return wyutads::findColsestPnt(judge.curve, candidates, *judge.pick, result);
}

}  // namespace

namespace wyutads {

// Nearness is measured along the curve, not straight across. With ref at 10 degrees on a circle
// and a candidate at 350, the two directions give 340 and 20 degrees of arc, and the 20 counts.
int findColsestPnt(const OdGeCurve3d* curve, const OdArray<OdGePoint3d>& points,
                   const OdGePoint3d& ref, OdGePoint3d& result) {
    // On failure result keeps whatever the caller had in it.
    if (curve == nullptr || points.isEmpty()) {
        return RTERROR;
    }
    const OdGeTol& tol = OdGeContext::gTol;
    const double tref = curve->paramOf(ref, tol);
    double best = 0.0;
    for (unsigned i = 0; i < points.size(); ++i) {
        const double ti = curve->paramOf(points[i], tol);
        // Both ways: on a closed curve one of them runs through the seam.
        const double distance = std::min(std::abs(curve->length(tref, ti, tol.equalPoint())),
                                         std::abs(curve->length(ti, tref, tol.equalPoint())));
        // The first candidate sets best, so its initial 0.0 is never compared. The strict
        // comparison keeps the earlier of two equally near candidates.
        if (i == 0 || distance < best) {
            best = distance;
            result = points[i];
        }
    }
    return RTNORM;
}

}  // namespace wyutads

// The circle that alone contains the other's pick judges, with its own pick as the reference. Take
// c1 of radius 10 at the origin, c2 of radius 4 at (10, 0) and pick2 (6, 0), which is inside c1.
// With pick1 (-10, 0), outside c2, c1 judges; with pick1 (10, 0), inside c2, both contain a pick
// and the smaller c2 judges.
int find_circle_circle_IntPnt(const OdGeCircArc3d* c1, const OdGePoint3d& pick1,
                              const OdGeCircArc3d* c2, const OdGePoint3d& pick2,
                              const OdArray<OdGePoint3d>& candidates, OdGePoint3d& result) {
    if (c1 == nullptr || c2 == nullptr || candidates.isEmpty()) {
        return RTERROR;
    }
    const bool in1 = c1->isInside(pick2);
    const bool in2 = c2->isInside(pick1);
    const Judge first{c1, &pick1};
    const Judge second{c2, &pick2};
    if (in1 != in2) {
        return choose(in1 ? first : second, candidates, result);
    }
    // Both picks inside the other circle: the smaller one judges; neither: the larger.
    const bool secondJudges = in1 ? c1->radius() > c2->radius() : c2->radius() > c1->radius();
    // Equal radii make both strict comparisons false, so the first circle judges.
    return choose(secondJudges ? second : first, candidates, result);
}

int find_ellipse_circle_IntPnt(const OdGeEllipArc3d* e, const OdGePoint3d& pick1,
                               const OdGeCircArc3d* c, const OdGePoint3d& pick2,
                               const OdArray<OdGePoint3d>& candidates, OdGePoint3d& result) {
    if (e == nullptr || c == nullptr || candidates.isEmpty()) {
        return RTERROR;
    }
    // The ellipse judges only when it alone contains the other pick. When both or neither do, the
    // circle judges; sizes are not compared here.
    const bool ellipseJudges = e->isInside(pick2) && !c->isInside(pick1);
    return choose(ellipseJudges ? Judge{e, &pick1} : Judge{c, &pick2}, candidates, result);
}

int find_ellipse_ellipse_IntPnt(const OdGeEllipArc3d* e1, const OdGePoint3d& pick1,
                                const OdGeEllipArc3d* e2, const OdGePoint3d& pick2,
                                const OdArray<OdGePoint3d>& candidates, OdGePoint3d& result) {
    if (e1 == nullptr || e2 == nullptr || candidates.isEmpty()) {
        return RTERROR;
    }
    const bool secondJudges = e2->isInside(pick1) && !e1->isInside(pick2);
    // The first ellipse is the default when both or neither contain the other's pick, so in those
    // cases swapping the arguments can change the chosen point.
    return choose(secondJudges ? Judge{e2, &pick2} : Judge{e1, &pick1}, candidates, result);
}

int find_circle_circle_IntPnt(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2,
                              const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& candidates,
                              OdGePoint3d& result) {
    // The lambda captures by reference, so the chosen point goes straight into the caller's
    // result.
    return onConvertedCurves<OdGeCircArc3d, OdGeCircArc3d>(
        c1, c2, isCircular, isCircular, [&](const OdGeCircArc3d* g1, const OdGeCircArc3d* g2) {
            return find_circle_circle_IntPnt(g1, pick1, g2, pick2, candidates, result);
        });
}

int find_ellipse_circle_IntPnt(const OdDbEllipse* e, const OdGePoint3d& pick1, const OdDbCurve* c,
                               const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& candidates,
                               OdGePoint3d& result) {
    // The template arguments, the kind tests and the lambda's parameters must all keep the order
    // ellipse, then circle.
    return onConvertedCurves<OdGeEllipArc3d, OdGeCircArc3d>(
        e, c, anyCurve, isCircular, [&](const OdGeEllipArc3d* ge, const OdGeCircArc3d* gc) {
            return find_ellipse_circle_IntPnt(ge, pick1, gc, pick2, candidates, result);
        });
}

int find_ellipse_ellipse_IntPnt(const OdDbEllipse* e1, const OdGePoint3d& pick1,
                                const OdDbEllipse* e2, const OdGePoint3d& pick2,
                                const OdArray<OdGePoint3d>& candidates, OdGePoint3d& result) {
    return onConvertedCurves<OdGeEllipArc3d, OdGeEllipArc3d>(
        e1, e2, anyCurve, anyCurve, [&](const OdGeEllipArc3d* g1, const OdGeEllipArc3d* g2) {
            return find_ellipse_ellipse_IntPnt(g1, pick1, g2, pick2, candidates, result);
        });
}

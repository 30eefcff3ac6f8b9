// Tangency points of a circle on geometry curves and ellipses.
#include <plinthos/tangency_points.h>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/plane.h>
#include <sdk/ge/point_on_curve3d.h>
#include <sdk/resbuf.h>

#include "geometry/tangency_rules.h"

using namespace geometry::detail;

namespace {

// The plane the circle lies in: through the radius and the curve's direction at its foot
// point, else (the centre on the curve, or the radius along it) the curve's own plane.
bool circleNormal(const OdGeCurve3d& curve, const OdGeVector3d& d, const OdGeVector3d& v,
                  OdGeVector3d& normal) {
    normal = d.crossProduct(v);
    if (!normal.isZeroLength()) {
        return true;
    }
    OdGePlane plane;
    OdGeLine3d line;
    if (curve.isPlanar(plane) && !curve.isLinear(line)) {
        normal = plane.normal();
        return true;
    }
    return false;
}

}  // namespace

int getTangencyPoint(const OdGeCurve3d* curve, const OdGePoint3d& center, double radius,
                     OdGePoint3d& tanPt) {
    OdGePointOnCurve3d foot;
    curve->getClosestPointTo(center, foot);
    const OdGePoint3d closest = foot.point();
    OdGeVector3dArray derivs;
    curve->evalPoint(foot.parameter(), 1, derivs);
    if (derivs.size() != 1) {
        return RTREJ;
    }
    const OdGeVector3d v = closest - center;
    OdGeVector3d n;
    if (!circleNormal(*curve, derivs[0], v, n)) {
        return RTREJ;
    }
    OdGeCircArc3d circle(center, n, radius);
    if (meetsAtRightAngle(derivs[0], v) &&
        circle.closestPointTo(closest).isEqualTo(closest, onCircleTol(radius))) {
        tanPt = closest;
        return RTNORM;
    }
    OdGeCurveCurveInt3d cuts(*curve, circle, n, OdGeContext::gTol);
    if (cuts.numIntPoints() == 0) {
        // A circle a hair clear of the curve: enlarged, it cuts twice either side of the touch.
        circle.setRadius(radius * 1.02);
        cuts.set(*curve, circle, n, OdGeContext::gTol);
    }
    switch (cuts.numIntPoints()) {
        case 1:
            tanPt = cuts.intPoint(0);
            return RTNORM;
        case 2: {
            double a = 0.0;
            double b = 0.0;
            double unused = 0.0;
            cuts.getIntParams(0, a, unused);
            cuts.getIntParams(1, b, unused);
            unwrapAcrossZero(a, b);
            tanPt = curve->evalPoint((a + b) / 2);
            return RTNORM;
        }
        default:
            return RTREJ;
    }
}

int getTangencyPointForEllipse(const OdGeEllipArc3d* ellipse, const OdGePoint3d& pick,
                               const OdGePoint3d& center, double radius, OdGePoint3d& tanPt) {
    if (!ellipse->isInside(center)) {
        tanPt = ellipse->closestPointTo(center);
        return RTNORM;
    }
    // From inside, the nearest point of the whole ellipse may be the wrong touch; each
    // quarter's nearest point is tried, and those on the circle compete by the pick.
    const OdGeCircArc3d circle(center, ellipse->normal(), ellipse->majorAxis(), radius);
    const double tol = 0.1 * std::min(1.0, radius);
    const OdGeTol onCircle(tol, tol);
    OdGeEllipArc3d quarter(*ellipse);
    bool found = false;
    double best = 0.0;
    for (int i = 0; i < 4; ++i) {
        quarter.setAngles(i * kPi / 2, (i + 1) * kPi / 2);
        const OdGePoint3d p = quarter.closestPointTo(center);
        const OdGePoint3d q = circle.closestPointTo(p);
        if (!p.isEqualTo(q, onCircle) && p.distanceTo(q) >= tol) {
            continue;
        }
        const double distance = p.distanceTo(pick);
        if (!found || distance < best) {
            found = true;
            best = distance;
            tanPt = p;
        }
    }
    return found ? RTNORM : RTREJ;
}

// Tangency points of a circle on database curves.
#include <plinthos/curve_conversion.h>
#include <plinthos/tangency_points.h>

#include <sdk/db_circle.h>
#include <sdk/resbuf.h>

#include "geometry/tangency_rules.h"

using namespace geometry::detail;

namespace {

// The plane of a planar curve; for a straight (or twisted) one, the plane through the
// centre and two of its points. False when there is none (the centre on a line).
bool workingNormal(const OdDbCurve& curve, const OdGePoint3d& center, OdGeVector3d& normal) {
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    if (curve.getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar) {
        normal = plane.normal();
        return true;
    }
    OdGePoint3d p1;
    OdGePoint3d p2;
    if (!wyutads::getCurvePoints(&curve, p1, p2)) {
        return false;
    }
    normal = (p1 - center).normal().crossProduct((p2 - center).normal());
    if (normal.isZeroLength()) {
        return false;
    }
    normal.normalize();
    return true;
}

bool rightAngleAt(const OdDbCurve& curve, const OdGePoint3d& point, const OdGePoint3d& center) {
    OdGeVector3d d;
    return curve.getFirstDeriv(point, d) == eOk && meetsAtRightAngle(d, point - center);
}

// Several cuts: the first at a right angle to the radius, else the middle of the first two
// consecutive ones close in parameter.
int fromCuts(const OdDbCurve& curve, const OdGePoint3dArray& cuts, const OdGePoint3d& center,
             OdGePoint3d& tanPt) {
    for (const OdGePoint3d& cut : cuts) {
        if (rightAngleAt(curve, cut, center)) {
            tanPt = cut;
            return RTNORM;
        }
    }
    for (unsigned i = 1; i < cuts.size(); ++i) {
        double a = 0.0;
        double b = 0.0;
        if (curve.getParamAtPoint(cuts[i - 1], a) != eOk ||
            curve.getParamAtPoint(cuts[i], b) != eOk) {
            return RTREJ;
        }
        unwrapAcrossZero(a, b);
        if (std::abs(a - b) <= kTangencyWindow &&
            curve.getPointAtParam((a + b) / 2, tanPt) == eOk) {
            return RTNORM;
        }
    }
    return RTREJ;
}

}  // namespace

int getTangencyPoint(const OdDbCurve* curve, const OdGePoint3d& center, double radius,
                     OdGePoint3d& tanPt) {
    OdGeVector3d n;
    if (curve == nullptr || !workingNormal(*curve, center, n)) {
        return RTERROR;
    }
    OdGePoint3d closest;
    double t = 0.0;
    OdGeVector3d d;
    if (curve->getClosestPointTo(center, n, closest, false) != eOk ||
        curve->getParamAtPoint(closest, t) != eOk || curve->getFirstDeriv(t, d) != eOk) {
        return RTERROR;
    }
    OdDbCircle circle(center, radius, n);
    OdGePoint3d onCircle;
    if (meetsAtRightAngle(d, closest - center) &&
        circle.getClosestPointTo(closest, n, onCircle, false) == eOk &&
        onCircle.isEqualTo(closest, onCircleTol(radius))) {
        tanPt = closest;
        return RTNORM;
    }
    const OdGePlane plane(center, n);
    OdGePoint3dArray cuts;
    curve->intersectWith(&circle, OdDb::kExtendBoth, plane, cuts);
    if (cuts.isEmpty()) {
        circle.setRadius(radius * 1.0001);
        curve->intersectWith(&circle, OdDb::kExtendBoth, plane, cuts);
    }
    if (cuts.isEmpty()) {
        return RTREJ;
    }
    if (cuts.size() == 1) {
        tanPt = cuts[0];
        return RTNORM;
    }
    return fromCuts(*curve, cuts, center, tanPt);
}

// Tangent circles of two straight curves.
#include <cmath>
#include <memory>
#include <numbers>

#include <plinthos/curve_conversion.h>
#include <plinthos/system_variables.h>
#include <plinthos/ttr_circles.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve3d.h>
#include <sdk/ge/linear_ent3d.h>
#include <sdk/resbuf.h>

namespace {

// The foot of the centre on the line and the circle's tangent there.
void footAndTangent(const OdGeCircArc3d& arc, const OdGeCurve3d& line, OdGePoint3d& foot,
                    OdGeVector3d& direction) {
    foot = line.closestPointTo(arc.center());
    OdGeVector3dArray derivatives;
    arc.evalPoint(arc.paramOf(foot), 1, derivatives);
    direction = derivatives.isEmpty() ? OdGeVector3d() : derivatives[0];
}

}  // namespace

namespace wyutads {

int moDbCurveTTR(const OdDbCurve* c1, const OdGePoint3d& p1, const OdDbCurve* c2,
                 const OdGePoint3d& p2, const double& radius, OdGePoint3d& center,
                 OdGePoint3d& tanPt1, OdGeVector3d& tanDir1, OdGePoint3d& tanPt2,
                 OdGeVector3d& tanDir2) {
    OdGeCurve3d* raw1 = nullptr;
    OdGeCurve3d* raw2 = nullptr;
    if (!c1 || !c2 || !moDbCurve2moGeCurveForTTR(c1, raw1)) {
        return RTERROR;
    }
    std::unique_ptr<OdGeCurve3d> g1(raw1);
    if (!moDbCurve2moGeCurveForTTR(c2, raw2)) {
        return RTERROR;
    }
    std::unique_ptr<OdGeCurve3d> g2(raw2);
    double t1 = g1->paramOf(p1);
    double t2 = g2->paramOf(p2);
    OdGeCircArc3d arc;
    bool success = false;
    arc.set(*g1, *g2, radius, t1, t2, success);
    if (!success) {
        return RTREJ;
    }
    // The tangency points are the feet of the centre: an intersection test of a circle that
    // only touches a line finds zero, one or two points by rounding alone.
    footAndTangent(arc, *g1, tanPt1, tanDir1);
    footAndTangent(arc, *g2, tanPt2, tanDir2);
    center = arc.center();
    return RTNORM;
}

int ray2RayTTR(const OdGeRay3d& r1, const OdGeRay3d& r2, const double& radius, OdGePoint3d& center,
               OdGePoint3d& tanPt1, OdGePoint3d& tanPt2) {
    OdGePoint3d s1;
    OdGePoint3d s2;
    double viewSize = 0.0;
    if (!r1.hasStartPoint(s1) || !r2.hasStartPoint(s2) ||
        getVar(L"VIEWSIZE", viewSize, true) != RTNORM) {
        return RTERROR;
    }
    const OdGeVector3d d1 = r1.direction();
    const OdGeVector3d d2 = r2.direction();
    if (s1.distanceTo(s2) > viewSize / 1e12 || d1.isParallelTo(d2)) {
        return RTERROR;
    }
    const OdGeVector3d n = d1.crossProduct(d2);
    double a = d1.angleTo(d2, n);
    OdGeVector3d bisector = d1;
    if (a > std::numbers::pi) {
        a = d2.angleTo(d1, n);
        bisector = d2;
    }
    const double h = a / 2.0;
    bisector.rotateBy(h, n);
    const double dist = radius / std::sin(h);
    center = s1 + bisector.normal() * dist;
    const double t = std::sqrt(dist * dist - radius * radius);
    tanPt1 = s1 + d1.normal() * t;
    tanPt2 = s2 + d2.normal() * t;
    return RTNORM;
}

}  // namespace wyutads

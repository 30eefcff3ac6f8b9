// Tangent circles of two straight curves.
#include <cmath>
#include <numbers>

#include <plinthos/system_variables.h>
#include <plinthos/ttr_circles.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve3d.h>
#include <sdk/ge/linear_ent3d.h>
#include <sdk/resbuf.h>

#include "geometry/ttr_arc.h"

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
    OdGeCircArc3d arc;
    geometry::detail::TtrCurves curves;
    if (const int status = geometry::detail::tangentArc(c1, p1, c2, p2, radius, arc, curves);
        status != RTNORM) {
        return status;
    }
    // The tangency points are the feet of the centre: an intersection test of a circle that
    // only touches a line finds zero, one or two points by rounding alone.
    footAndTangent(arc, *curves.first, tanPt1, tanDir1);
    footAndTangent(arc, *curves.second, tanPt2, tanDir2);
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

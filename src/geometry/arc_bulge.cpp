#include <plinthos/spline_matrix_bulge.h>

#include <sdk/db_arc.h>
#include <sdk/ge/tol.h>
#include <sdk/resbuf.h>

int moxgeBulge(double& bulge, OdDbArc*& arc) {
    if (arc == nullptr) {
        return RTERROR;
    }
    OdGePoint3d start;
    OdGePoint3d end;
    if (arc->getStartPoint(start) != eOk || arc->getEndPoint(end) != eOk) {
        return RTERROR;
    }
    const OdGePoint3d center = arc->center();
    const OdGeVector3d normal = arc->normal();
    const double radius = arc->radius();
    const double chord = start.distanceTo(end);
    const double half = chord / 2;
    if (radius == 0.0 || half == 0.0) {
        return RTERROR;
    }
    const OdGeVector3d along = (end - start) / chord;
    const double dist = (start + along * half).distanceTo(center);
    // From a point a quarter chord off the centre towards the end, the arc's nearest point
    // is its end exactly when the arc is at most a half circle.
    OdGePoint3d nearest;
    arc->getClosestPointTo(center + along * (chord / 4), nearest, false);
    const double sagitta =
        nearest.isEqualTo(end, OdGeContext::gTol) ? radius - dist : radius + dist;
    // An arc runs counter-clockwise about its own normal: seen from the world's +Z it turns
    // the other way when its normal points away.
    const bool reversed = normal.dotProduct(OdGeVector3d::kZAxis) < 0.0 &&
                          !normal.isPerpendicularTo(OdGeVector3d::kZAxis, OdGeContext::gTol);
    bulge = (reversed ? -sagitta : sagitta) / half;
    return RTNORM;
}

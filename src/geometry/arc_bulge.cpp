#include <plinthos/spline_matrix_bulge.h>

#include <cmath>
#include <numbers>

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
    const OdGeVector3d normal = arc->normal();
    if (arc->radius() == 0.0 || start.distanceTo(end) == 0.0) {
        return RTERROR;
    }
    // The sagitta over the half chord is tan(sweep / 4). Taken from the sweep, not from
    // R -/+ the centre's distance to the chord, which cancels for a small arc far out.
    double sweep = std::fmod(arc->endAngle() - arc->startAngle(), 2 * std::numbers::pi);
    if (sweep <= 0.0) {
        sweep += 2 * std::numbers::pi;
    }
    const double ratio = std::tan(sweep / 4);
    // An arc runs counter-clockwise about its own normal: seen from the world's +Z it turns
    // the other way when its normal points away.
    const bool reversed = normal.dotProduct(OdGeVector3d::kZAxis) < 0.0 &&
                          !normal.isPerpendicularTo(OdGeVector3d::kZAxis, OdGeContext::gTol);
    bulge = reversed ? -ratio : ratio;
    return RTNORM;
}

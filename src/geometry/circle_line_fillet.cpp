// Fillet arcs between a circle and a line.
#include <plinthos/fillet_arcs.h>
#include <plinthos/tangency_points.h>

#include "geometry/curve_kinds.h"
#include "geometry/tangent_construction.h"

using namespace geometry::detail;

int circle_line_fillet(const OdGeCircArc3d* curve1, const OdGePoint3d& pick1,
                       const OdGeLineSeg3d* curve2, const OdGePoint3d& pick2, const double& radius,
                       OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                       OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    const OdGeVector3d normal = curve1->normal();
    // The centre lies on the circle's pick's side of the line; the kernel's offsets move a
    // positive distance to the left, where that pick lies when the turn S, E about it is
    // counter-clockwise.
    const OdGePoint3d s = curve2->startPoint();
    const OdGePoint3d e = curve2->endPoint();
    const double turn = (s - pick1).crossProduct(e - pick1).dotProduct(normal);
    const double lineDistance = turn >= OdGeContext::gTol.equalVector() ? radius : -radius;
    // A circle holding the line's pick shrinks; down to its centre, which still serves.
    const double circleRadius = curve1->radius() + (curve1->isInside(pick2) ? -radius : radius);
    if (circleRadius < 0.0) {
        return RTREJ;
    }
    const OdGeCircArc3d movedCircle = offsetCircle(*curve1, circleRadius);
    OdGeCurve3dPtrArray movedLines;
    curve2->getTrimmedOffset(lineDistance, normal, movedLines, OdGe::kFillet, OdGeContext::gTol);
    if (movedLines.size() != 1) {
        return RTREJ;
    }
    if (!nearestIntersection(
            OdGeCurveCurveInt3d(movedCircle, *movedLines[0], normal, OdGeContext::gTol), pick2,
            center)) {
        return RTREJ;
    }
    return getTangencyPoint(curve1, curve2, center, radius, tan1, dir1, tan2, dir2);
}

int circle_line_fillet(const OdDbCurve* curve1, const OdGePoint3d& pick1, const OdDbCurve* curve2,
                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& center,
                       OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                       OdGeVector3d& dir2) {
    return onConvertedCurves<OdGeCircArc3d, OdGeLineSeg3d>(
        curve1, curve2, isCircular, isStraight,
        [&](const OdGeCircArc3d* circle, const OdGeLineSeg3d* line) {
            return circle_line_fillet(circle, pick1, line, pick2, radius, center, tan1, dir1, tan2,
                                      dir2);
        });
}

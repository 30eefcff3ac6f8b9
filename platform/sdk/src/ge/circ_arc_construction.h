// Arc construction for the database curves, which make most of their arcs in the XY plane.
#pragma once

#include <sdk/ge/circ_arc3d.h>

namespace odge::detail {

struct CircArcConstruction {
    // arc.set(startPoint, pnt, endPoint, status), then arc.transformBy the XY plane's frame
    // (the identity), to the last bit, without the matrix.
    static OdGeCircArc3d& throughPointsInXYPlane(OdGeCircArc3d& arc, const OdGePoint3d& startPoint,
                                                 const OdGePoint3d& pnt,
                                                 const OdGePoint3d& endPoint,
                                                 OdGe::ErrorCondition& status);
};

}  // namespace odge::detail

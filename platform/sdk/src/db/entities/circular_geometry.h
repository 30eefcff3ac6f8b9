// Geometry shared by circles and arcs: the plane's axes by the arbitrary-axis rule, points by
// angle, the box around an arc, and taking a transform into centre, radius and normal.
#pragma once

#include <sdk/ge/extents3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>

#include "../../base/two_pi.h"

namespace sdk::detail {

// An angle brought into [0, 2 pi).
double normalizedAngle(double angle);

struct CircularFrame {
    OdGePoint3d center;
    double radius;
    OdGeVector3d xAxis;  // normal.perpVector()
    OdGeVector3d yAxis;  // normal x xAxis

    CircularFrame(const OdGePoint3d& c, double r, const OdGeVector3d& normal);
    OdGePoint3d pointAt(double angle) const;
    // The angle of a point in the plane; false when the point is not on the circle.
    bool angleOf(const OdGePoint3d& point, double& angle) const;
    // The box of the arc from start sweeping sweep (up to 2 pi) counter-clockwise.
    OdGeExtents3d arcExtents(double start, double sweep) const;
};

// A transform taken into a circle's data: false (nothing changed) when it is not uniformly
// scaled and orthogonal. A mirroring transform reverses the normal; the start angle of an
// arc is re-measured from the new plane's X axis through the transformed start point.
bool transformCircle(const OdGeMatrix3d& transform, OdGePoint3d& center, double& radius,
                     OdGeVector3d& normal);

}  // namespace sdk::detail

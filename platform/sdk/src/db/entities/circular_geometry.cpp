/*
 * Does the circle arithmetic for arcs and circles in a plane frame built from centre, radius and
 * normal. Angles turn into points through the frame's two axes, and points turn back into angles
 * by projection on them.
 */
#include "circular_geometry.h"

#include <cmath>
#include <initializer_list>

namespace sdk::detail {

// fmod keeps the sign of the angle, so a negative rest needs one turn added: -pi/2 becomes 3 pi/2,
// while 5 pi/2 becomes pi/2.
double normalizedAngle(double angle) {
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

// The normal must be of unit length, or yAxis is stretched and the circle becomes an ellipse.
// yAxis is built from xAxis, so xAxis must stay declared before it.
CircularFrame::CircularFrame(const OdGePoint3d& c, double r, const OdGeVector3d& normal)
    : center(c), radius(r), xAxis(normal.perpVector()), yAxis(normal.crossProduct(xAxis)) {}

OdGePoint3d CircularFrame::pointAt(double angle) const {
    return center + xAxis * (radius * std::cos(angle)) + yAxis * (radius * std::sin(angle));
}

bool CircularFrame::angleOf(const OdGePoint3d& point, double& angle) const {
    const OdGeVector3d offset = point - center;
    const double x = offset.dotProduct(xAxis);
    const double y = offset.dotProduct(yAxis);
    const double tol = OdGeContext::gTol.equalPoint();
    const double outOfPlane = (offset - xAxis * x - yAxis * y).length();
    // The point must lie in the plane and at the radius from the centre, each within the point
    // tolerance. On failure angle is left as it was.
    if (outOfPlane > tol || std::fabs(std::hypot(x, y) - radius) > tol) {
        return false;
    }
    angle = normalizedAngle(std::atan2(y, x));
    return true;
}

OdGeExtents3d CircularFrame::arcExtents(double start, double sweep) const {
    OdGeExtents3d box;
    box.addPoint(pointAt(start));
    box.addPoint(pointAt(start + sweep));
    // Each coordinate x_k(t) = c_k + r (cos t u_k + sin t v_k) is extreme where
    // tan t = v_k / u_k; those angles inside the sweep widen the box.
    for (int k = 0; k < 3; ++k) {
        const double u = k == 0 ? xAxis.x : (k == 1 ? xAxis.y : xAxis.z);
        const double v = k == 0 ? yAxis.x : (k == 1 ? yAxis.y : yAxis.z);
        // This coordinate is the same all round the circle, as z is for a normal along Z.
        if (u == 0.0 && v == 0.0) {
            continue;
        }
        const double extreme = std::atan2(v, u);
        // The two extremes lie half a turn apart. For y in the XY plane, with start pi/4 and sweep
        // pi/2, pi/2 is pi/4 past the start and counts; 3 pi/2 is 5 pi/4 past it and does not.
        for (const double t : {extreme, extreme + kTwoPi / 2}) {
            if (normalizedAngle(t - start) <= sweep) {
                box.addPoint(pointAt(t));
            }
        }
    }
    return box;
}

bool transformCircle(const OdGeMatrix3d& transform, OdGePoint3d& center, double& radius,
                     OdGeVector3d& normal) {
    if (!transform.isUniScaledOrtho()) {
        return false;
    }
    center.transformBy(transform);
    radius *= transform.scale();
    OdGeVector3d n = normal;
    n.transformBy(transform).normalize();
    if (transform.det() < 0.0) {
        n = -n;  // a mirror image runs the other way about the old normal's image
    }
    normal = n;
    return true;
}

}  // namespace sdk::detail

// What the tangency-point searches share: when a curve meets a radius at a right angle,
// when a point lies on the circle, and how two cuts either side of a seam are joined.
#pragma once

#include <algorithm>

#include <sdk/ge/tol.h>
#include <sdk/ge/vector3d.h>

namespace geometry::detail {

inline constexpr double kPi = 3.14159265358979323846;
// 3 degrees either side of a right angle, and of parameter between two cuts of one touch.
inline constexpr double kTangencyWindow = kPi / 60;

inline bool meetsAtRightAngle(const OdGeVector3d& deriv, const OdGeVector3d& radial) {
    return std::abs(deriv.angleTo(radial) - kPi / 2) < kTangencyWindow;
}

// 1e-3 in drawings of ordinary units; for radii below 1 the same share of the radius, so a
// small circle is not taken as touching a curve it misses by more than its size.
inline OdGeTol onCircleTol(double radius) {
    return OdGeTol(1e-10, 1e-3 * std::min(1.0, radius));
}

// Two cuts of a near tangency that lie either side of parameter 0 of a closed curve (one
// just above 0, one just below 2pi) are brought next to each other.
inline void unwrapAcrossZero(double& a, double& b) {
    constexpr double kTwoPi = 2 * kPi;
    if (0 < a && a < kPi / 2 && 3 * kPi / 2 < b && b < kTwoPi) {
        b -= kTwoPi;
    } else if (0 < b && b < kPi / 2 && 3 * kPi / 2 < a && a < kTwoPi) {
        a -= kTwoPi;
    }
}

}  // namespace geometry::detail

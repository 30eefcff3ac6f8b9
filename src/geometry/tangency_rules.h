// What the tangency-point searches share: when a curve meets a radius at a right angle,
// when a point lies on the circle, and how two cuts either side of a seam are joined.
#pragma once

#include <algorithm>
#include <numbers>

#include <sdk/ge/tol.h>
#include <sdk/ge/vector3d.h>

#include "frame/two_pi.h"

namespace geometry::detail {

// 3 degrees either side of a right angle, and of parameter between two cuts of one touch.
inline constexpr double kTangencyWindow = std::numbers::pi / 60;

inline bool meetsAtRightAngle(const OdGeVector3d& deriv, const OdGeVector3d& radial) {
    return std::abs(deriv.angleTo(radial) - std::numbers::pi / 2) < kTangencyWindow;
}

// 1e-3 in drawings of ordinary units; for radii below 1 the same share of the radius, so a
// small circle is not taken as touching a curve it misses by more than its size.
inline OdGeTol onCircleTol(double radius) {
    return OdGeTol(1e-10, 1e-3 * std::min(1.0, radius));
}

// Two cuts of a near tangency that lie either side of parameter 0 of a closed curve (one
// just above 0, one just below 2pi) are brought next to each other.
inline void unwrapAcrossZero(double& a, double& b) {
    if (0 < a && a < std::numbers::pi / 2 && 3 * std::numbers::pi / 2 < b && b < frame::kTwoPi) {
        b -= frame::kTwoPi;
    } else if (0 < b && b < std::numbers::pi / 2 && 3 * std::numbers::pi / 2 < a &&
               a < frame::kTwoPi) {
        a -= frame::kTwoPi;
    }
}

}  // namespace geometry::detail

// A full turn in radians, the library's one name for it.
#pragma once

#include <numbers>

namespace frame {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace frame

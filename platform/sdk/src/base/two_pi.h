// A full turn in radians, the SDK stand-in's one name for it.
#pragma once

#include <numbers>

namespace sdk::detail {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace sdk::detail

// A piece of a NURBS curve as a NURBS curve of its own, by knot insertion.
#pragma once

#include <sdk/ge/nurb_curve3d.h>

namespace sdk::detail {

// The curve on [t0, t1] (within its interval, t0 < t1), clamped at both ends. A periodic
// curve is cut from its unwrapped form. False for parameters outside the interval.
bool nurbsSegment(const OdGeNurbCurve3d& curve, double t0, double t1, OdGeNurbCurve3d& piece);

}  // namespace sdk::detail

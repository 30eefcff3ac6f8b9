// Crossings of a spline with a line or a conic worked out on the spline's Bezier spans.
#pragma once

#include <vector>

#include "intersect.h"

namespace odge::detail {

// The crossings of a spline with a line or a conic (either order) in the working plane,
// when the pair is clean: every crossing simple and clearly transversal, and elsewhere the
// curves, ends included, stay farther apart than a wide margin over tol. Then every point
// the general method would report is here, once. False, with nothing added, for any other
// pair or a pair that is not clean (a touch, a near miss, an end or a seam on the other
// curve): the general method decides those.
bool cleanSplineCrossings(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits);

}  // namespace odge::detail

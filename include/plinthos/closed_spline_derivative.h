// The derivative at the first fit point that a closed spline through fitPoints should have,
// so that its start and end tangents agree.
#pragma once

#include <plinthos/export.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_array.h>

// The last point closes the curve (it lies on or near the first); points within 1e-9 of their
// input neighbour are dropped, and chord lengths parameterise the rest. The cyclic system is
// solved densely for up to 10 unknowns and in band storage above that. 5100; -5001 for fewer
// than 4 distinct points or a system without a solution (non-finite input).
PLINTHOS_API int moxgeGetCloseSplineFirstDer(const OdArray<OdGePoint3d>& fitPoints,
                                             OdGeVector3d& startDeriv);

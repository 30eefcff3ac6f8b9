// Closed-spline start derivative, arc bulge and a line-in-plane test.
#pragma once

#include <plinthos/export.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_array.h>

class OdDbArc;

// The derivative at the first fit point that a closed spline through fitPoints should have,
// so that its start and end tangents agree. The last point closes the curve (it lies on or
// near the first); points within 1e-9 of their input neighbour are dropped, and chord
// lengths parameterise the rest. The cyclic system is solved densely for up to 10
// unknowns and in band storage above that. 5100; -5001 for fewer than 4 distinct points or
// a system without a solution (non-finite input).
PLINTHOS_API int moxgeGetCloseSplineFirstDer(const OdArray<OdGePoint3d>& fitPoints,
                                             OdGeVector3d& startDeriv);

// The bulge (sagitta over half the chord) of the arc, as a polyline vertex stores it. Its
// sign is taken against the world Z axis: positive when the arc's normal agrees with it
// (the arc runs counter-clockwise seen from +Z), negative when the normal points away
// from it; an arc seen edge-on from +Z counts as agreeing. Where the arc lies does not
// matter. 5100; -5001 for a null arc, radius 0 or chord 0 (bulge unchanged).
PLINTHOS_API int moxgeBulge(double& bulge, OdDbArc*& arc);

// The line through p1 and p2 lies in the plane through planePoint with planeNormal.
PLINTHOS_API bool moxgeIsOnSamePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                     const OdGePoint3d& p1, const OdGePoint3d& p2);

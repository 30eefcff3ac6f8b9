// The bulge of an arc, as a polyline vertex stores it.
#pragma once

#include <plinthos/export.h>

class OdDbArc;

// The bulge (sagitta over half the chord) of the arc. Its sign is taken against the world Z
// axis: positive when the arc's normal agrees with it (the arc runs counter-clockwise seen
// from +Z), negative when the normal points away from it; an arc seen edge-on from +Z counts
// as agreeing. Where the arc lies does not matter. 5100; -5001 for a null arc, radius 0 or
// chord 0 (bulge unchanged).
PLINTHOS_API int moxgeBulge(double& bulge, OdDbArc*& arc);

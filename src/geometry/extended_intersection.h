// The intersection of two database curves that, asked to extend the first curve when it is
// open, also meets rays that continue it beyond its ends (and, for a spline as the second
// curve with both extended, rays beyond the spline's ends).
#pragma once

#include <plinthos/export.h>
#include <sdk/db_curve.h>
#include <sdk/db_ray.h>

// Points are appended. 3 for a null curve; 0 when the points hold any, else the status of
// the plain intersection. The rays' own failures are not reported.
PLINTHOS_INTERNAL OdResult intersectWithExtended(const OdDbCurve* c1, const OdDbCurve* c2,
                                                 OdDb::Intersect mode, OdArray<OdGePoint3d>& points,
                                                 OdGsMarker marker1, OdGsMarker marker2);

namespace geometry::detail {

// A ray continuing the curve beyond its start (backwards) or its end; null for a curve
// without that end or a direction there.
OdSmartPtr<OdDbRay> rayBeyond(const OdDbCurve& curve, bool atStart);

}  // namespace geometry::detail

// Intersections of two entities as parameters on the first one.
//
// Parameters are appended to what the caller's array holds. A polyline's parameter is its
// segment's index plus the position along it (0 to 1 by the segment's own parameter, an
// arc's by its angle); a point at a vertex or at a zero-length segment is reported once.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_entity.h>
#include <sdk/ge/plane.h>
#include <sdk/od_array.h>

// The first entity's intersectWith (its failure code returned), then the points as the
// first entity's parameters: 0 and nothing appended when there is no point or the first
// entity is no curve; a point whose parameter is not found is skipped.
PLINTHOS_API OdResult moIntersectWith(const OdDbEntity* e1, const OdDbEntity* e2,
                                      OdDb::Intersect mode, OdArray<double>& params,
                                      OdGsMarker marker1 = 0, OdGsMarker marker2 = 0);
// The same with both entities projected onto the plane.
PLINTHOS_API OdResult moIntersectWith(const OdDbEntity* e1, const OdDbEntity* e2,
                                      OdDb::Intersect mode, const OdGePlane& projectionPlane,
                                      OdArray<double>& params, OdGsMarker marker1 = 0,
                                      OdGsMarker marker2 = 0);
// The parameters of the points on the curve: 3 when the entity is no curve (or a 3D polyline
// without vertices); points on no segment of a polyline give no parameter.
PLINTHOS_API OdResult getParamsAtPoints(const OdDbEntity* entity,
                                        const OdArray<OdGePoint3d>& points,
                                        OdArray<double>& params);

// Predicates on curves and entities: colinear lines, curves in one plane, entities parallel to
// the current UCS, points inside circles and ellipses, polylines with width, and a line in a
// plane.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_curve.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>

namespace wyutads {

PLINTHOS_API bool isColinearTo(const OdDbLine* line1, const OdDbLine* line2);
// Both curves lie in one plane; with sameSide their normals also point the same way.
PLINTHOS_API bool isCurveOnSamePanle(const OdDbCurve* curve1, const OdDbCurve* curve2,
                                     bool sameSide);
PLINTHOS_API bool isOnSamePlane(const OdDbEntity* entity1, const OdDbEntity* entity2);
// Lies in a plane parallel to the current UCS's XY plane.
PLINTHOS_API bool isObjParallelXOY(const OdDbEntity* entity);
// Inside the whole circle or ellipse (1) or not (0); 0 too when VIEWSIZE does not read.
PLINTHOS_API int isPntInsideArc(const OdDbArc* arc, const OdGePoint3d& point);
PLINTHOS_API int isPntInsideCircle(const OdDbCircle* circle, const OdGePoint3d& point);
PLINTHOS_API int isPntInsideEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& point);
PLINTHOS_API bool isPolylineHasWidth(const OdDb2dPolyline* pline);

}  // namespace wyutads

// The line through p1 and p2 lies in the plane through planePoint with planeNormal.
PLINTHOS_API bool moxgeIsOnSamePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                     const OdGePoint3d& p1, const OdGePoint3d& p2);

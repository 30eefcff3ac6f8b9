// Choosing among intersections, and the leaf entities of block references.
//
// The candidate choosers take the point of a list (intersections the caller found) that
// belongs to the picked part of two curves: the one nearest, along one of the curves, to that
// curve's pick. Which curve judges depends on where the picks lie. They answer 5100 with the
// point; -5001 for null curves, an empty list or a failed conversion; -5003 for a database
// curve of the wrong class. Database arcs and elliptical arcs take part as whole circles and
// ellipses.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_curve.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_entity.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/od_array.h>

// c1 with pick1 judges when pick2 lies inside c1 and pick1 outside c2, c2 with pick2 in the
// opposite case; when both or neither lie inside, the larger circle with its own pick
// (c1 on equal radii) when neither does, the smaller one when both do.
PLINTHOS_API int find_circle_circle_IntPnt(const OdDbCurve* c1, const OdGePoint3d& pick1,
                                           const OdDbCurve* c2, const OdGePoint3d& pick2,
                                           const OdArray<OdGePoint3d>& candidates,
                                           OdGePoint3d& result);
PLINTHOS_API int find_circle_circle_IntPnt(const OdGeCircArc3d* c1, const OdGePoint3d& pick1,
                                           const OdGeCircArc3d* c2, const OdGePoint3d& pick2,
                                           const OdArray<OdGePoint3d>& candidates,
                                           OdGePoint3d& result);
// The ellipse with pick1 judges when pick2 lies inside it and pick1 outside the circle; else
// the circle with pick2.
PLINTHOS_API int find_ellipse_circle_IntPnt(const OdDbEllipse* e, const OdGePoint3d& pick1,
                                            const OdDbCurve* c, const OdGePoint3d& pick2,
                                            const OdArray<OdGePoint3d>& candidates,
                                            OdGePoint3d& result);
PLINTHOS_API int find_ellipse_circle_IntPnt(const OdGeEllipArc3d* e, const OdGePoint3d& pick1,
                                            const OdGeCircArc3d* c, const OdGePoint3d& pick2,
                                            const OdArray<OdGePoint3d>& candidates,
                                            OdGePoint3d& result);
// e2 with pick2 judges when pick1 lies inside e2 and pick2 outside e1; else e1 with pick1.
PLINTHOS_API int find_ellipse_ellipse_IntPnt(const OdDbEllipse* e1, const OdGePoint3d& pick1,
                                             const OdDbEllipse* e2, const OdGePoint3d& pick2,
                                             const OdArray<OdGePoint3d>& candidates,
                                             OdGePoint3d& result);
PLINTHOS_API int find_ellipse_ellipse_IntPnt(const OdGeEllipArc3d* e1, const OdGePoint3d& pick1,
                                             const OdGeEllipArc3d* e2, const OdGePoint3d& pick2,
                                             const OdArray<OdGePoint3d>& candidates,
                                             OdGePoint3d& result);

namespace wyutads {

// The point of the list nearest to ref along the curve (the shorter way round a closed
// curve); the first on equal distances. 5100; -5001 for a null curve or an empty list.
PLINTHOS_API int findColsestPnt(const OdGeCurve3d* curve, const OdArray<OdGePoint3d>& points,
                                const OdGePoint3d& ref, OdGePoint3d& result);

// The leaf entities of a block reference in explode order, nested references exploded in
// turn (depth first), appended to the list: new entities in no database, the caller's
// (releaseOddbVoidPtrArray). Nothing for a null entity or one that is no block reference.
PLINTHOS_API void explodeBlockReferenceToSubEntsArray(const OdDbEntity* entity,
                                                      OdArray<void*>& entities);

}  // namespace wyutads

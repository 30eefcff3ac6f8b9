// Where a circle of a given centre and radius touches curves: the last step of every fillet
// solver once it has the centre.
//
// All answer a host status: 5100 found, -5001 a query on a database curve failed (or it
// defines no plane), -5003 no tangency point. Out-values are meaningful only after 5100.
//
// A point counts as lying on the circle within 1e-3 x min(1, radius), and an ellipse's foot
// point within 0.1 x min(1, radius): the tolerances of drawings in ordinary units, kept
// relative to the radius for small ones.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_curve.h>
#include <sdk/ge/curve3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/od_array.h>

// The curve's point nearest the centre when the radius meets the curve there at a right
// angle (within 3 degrees) and it lies on the circle; else where the circle (or, when it
// misses, one 2 % larger) cuts the curve, the middle of two nearby cuts. -5003 for no cut or
// more than two.
PLINTHOS_API int getTangencyPoint(const OdGeCurve3d* curve, const OdGePoint3d& center,
                                  double radius, OdGePoint3d& tanPt);
// The same on a database curve in the plane through the centre with the curve's normal
// (for a straight curve, the plane through it and the centre), the curve extended for the
// cuts (an enlarged circle grows by 0.01 %). Of several cuts the first at a right angle,
// else the middle of the first two consecutive cuts within 3 degrees of parameter.
PLINTHOS_API int getTangencyPoint(const OdDbCurve* curve, const OdGePoint3d& center, double radius,
                                  OdGePoint3d& tanPt);
// For a centre outside the ellipse its nearest point; for one inside, of the four quarters'
// nearest points those on the circle, the one nearest the pick.
PLINTHOS_API int getTangencyPointForEllipse(const OdGeEllipArc3d* ellipse, const OdGePoint3d& pick,
                                            const OdGePoint3d& center, double radius,
                                            OdGePoint3d& tanPt);

// Both tangency points, and the unit tangents dir1, dir2 of the arc that runs from tan1 to
// tan2 counter-clockwise about unit((tan1 - center) x (tan2 - center)), the way of less than
// a half turn. When tan1, center and tan2 lie on one line (concentric circles, parallel
// lines) the curves' plane normal takes that place; -5003 when they define none.
PLINTHOS_API int getTangencyPoint(const OdGeCurve3d* c1, const OdGeCurve3d* c2,
                                  const OdGePoint3d& center, double radius, OdGePoint3d& tan1,
                                  OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
PLINTHOS_API int getTangencyPoint(const OdDbCurve* c1, const OdDbCurve* c2,
                                  const OdGePoint3d& center, double radius, OdGePoint3d& tan1,
                                  OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
// Elliptical arcs among the curves go through getTangencyPointForEllipse with their pick
// (picks[0] for c1, picks[1] for c2).
PLINTHOS_API int getTangencyPoint(const OdGeCurve3d* c1, const OdGeCurve3d* c2,
                                  const OdArray<OdGePoint3d>& picks, const OdGePoint3d& center,
                                  double radius, OdGePoint3d& tan1, OdGeVector3d& dir1,
                                  OdGePoint3d& tan2, OdGeVector3d& dir2);

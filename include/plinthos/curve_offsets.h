// Offsets and local pieces of curves, for the fillet solvers: they move each picked curve
// sideways by the radius and intersect the moved copies.
//
// Offset direction: for a plane normal n and a derivative d, n x d points to the left of the
// direction of travel seen from the tip of n. The elliptical-arc getTrimmedOffset moves by
// +dist along unit(n x d) (left); the NURBS one and both getOffsetCurvesGivenPlaneNormal
// overloads by -dist along it (right for a positive distance).
//
// Offset curves are appended after what the list holds already: new OdGeNurbCurve3d
// objects from getTrimmedOffset (release with wyutads::releaseOdGeVoidPtrArray), new
// OdDbSpline objects in no database from getOffsetCurvesGivenPlaneNormal (release with
// wyutads::releaseOddbVoidPtrArray). Nothing is appended on failure. Sub-curves come back
// through the out-pointer and are the caller's.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_curve.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_spline.h>
#include <sdk/ge/curve3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/nurb_curve3d.h>
#include <sdk/ge/tol.h>
#include <sdk/od_array.h>

// From a point on the curve and a point on the other curve: the normal of the plane to
// offset in, along (pt - other) x d, and the side factor: +1 when other lies to the left of
// the curve's direction (d x normal), -1 otherwise. 5100; -5001 when the derivative at pt
// cannot be had or other lies on the tangent line at pt (the plane is undefined).
PLINTHOS_API int getCurveOffsetInfor(const OdDbCurve* curve, const OdGePoint3d& pt,
                                     const OdGePoint3d& other, OdGeVector3d& normal, double& side);
PLINTHOS_API int getCurveOffsetInfor(const OdGeCurve3d* curve, const OdGePoint3d& pt,
                                     const OdGePoint3d& other, OdGeVector3d& normal, double& side);

// The arc sampled, each sample moved by dist along unit(planeNormal x d) and a spline fitted
// through them. Nothing for a null arc or a plane normal not parallel to the arc's.
PLINTHOS_API void getTrimmedOffset(const OdGeEllipArc3d* arc, double dist,
                                   const OdGeVector3d& planeNormal, OdArray<void*>& curves,
                                   const OdGeTol& tol);
// Moves by -dist along unit(planeNormal x d). 3 for a null curve or too few samples, 154 for
// a curve that is not planar in a plane with that normal; a straight curve gives a
// two-point fit.
PLINTHOS_API OdResult getTrimmedOffset(const OdGeNurbCurve3d* curve,
                                       const OdGeVector3d& planeNormal, double dist,
                                       OdArray<void*>& curves, const OdGeTol& tol);
// The ellipse's offset as splines; 3 when it cannot be made.
PLINTHOS_API OdResult getOffsetCurvesGivenPlaneNormal(const OdDbEllipse* ellipse,
                                                      const OdGeVector3d& planeNormal, double dist,
                                                      OdArray<void*>& curves, const OdGeTol& tol);
// The spline's offset as a fit spline; 154 when it is not planar in a plane with that normal
// (a straight spline is offset all the same), 3 for too few samples.
PLINTHOS_API OdResult getOffsetCurvesGivenPlaneNormal(const OdDbSpline* spline,
                                                      const OdGeVector3d& planeNormal, double dist,
                                                      OdArray<void*>& curves, const OdGeTol& tol);

// The half of the ellipse that holds the pick: parameters (pi, 2pi) when the pick's
// parameter is above pi, else (0, pi).
PLINTHOS_API OdResult getSubEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& pick,
                                    OdDbEllipse*& half);
PLINTHOS_API OdResult getSubEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& pick,
                                    OdGeEllipArc3d*& half);
// The piece of the spline between the distinct knots around the pick. 24 when the pick's
// parameter lies at or beyond the last distinct knot, 3 when no spline piece comes of the
// split.
PLINTHOS_API OdResult getSubSpline(const OdDbSpline* spline, const OdGePoint3d& pick,
                                   OdDbSpline*& piece);

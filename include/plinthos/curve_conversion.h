// Database curves to geometry curves and back, and small questions about curves (their
// predicates are in curve_predicates.h).
//
// Geometry curves and entity copies made here belong to the caller. Lists of them travel as
// OdArray<void*> and are released with releaseOdGeVoidPtrArray (geometry curves) and
// releaseOddbVoidPtrArray (entities outside any database).
//
// Conversions return false (and leave nothing to free) on failure; host-status functions
// answer 5100 or -5001; OdResult functions pass the code of the first failing call, 3 for a
// null argument or a missing piece.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_curve.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_spline.h>
#include <sdk/ge/curve3d.h>
#include <sdk/ge/nurb_curve3d.h>
#include <sdk/od_array.h>
#include <win/cstring.h>

namespace wyutads {

// Lines to segments, rays to rays, construction lines to lines, circles and arcs to arcs,
// ellipses to elliptical arcs, lightweight polylines to composite curves (a copy of their
// MoedLwPolyLine view), splines by their control points. Any other kind (2D and 3D
// polylines included): false.
PLINTHOS_API bool OdDbCurve2OdGeCurve(const OdDbCurve* curve, OdGeCurve3d*& geCurve);
// The same for the curve behind an id (valid, not erased, opened for read and closed again).
PLINTHOS_API bool OdDbCurve2OdGeCurve(const OdDbObjectId& id, OdGeCurve3d*& geCurve);
// The curve a tangent circle may touch: straight curves extended 5 x VIEWSIZE beyond their
// ends (rays and construction lines both ways from the base point), arcs and elliptical
// arcs made whole, anything else as OdDbCurve2OdGeCurve. False when VIEWSIZE does not read as
// a real.
PLINTHOS_API bool moDbCurve2moGeCurveForTTR(const OdDbCurve* curve, OdGeCurve3d*& geCurve);
// A simple 3D polyline as a composite of segments (the closing one too when it is closed);
// false for another kind or fewer than 2 vertices.
PLINTHOS_API bool OdDb3dPolyline2OdGeCurve(OdDb3dPolyline* pline, OdGeCurve3d*& geCurve);
PLINTHOS_API bool OdDbSplineCtlPnt2OdGeSpline(const OdDbSpline* spline, OdGeNurbCurve3d*& geSpline);
// By fit data; a zero end tangent is left free. False without fit data.
PLINTHOS_API bool OdDbSplineFitPnt2OdGeSpline(const OdDbSpline* spline, OdGeNurbCurve3d*& geSpline);
// A new 3D polyline (outside any database) through the vertices' world points, closed when
// the source is; bulges and widths are not carried over.
PLINTHOS_API bool OdDbPolyline2OdDb3dPolyline(const OdDbPolyline* pline, OdDb3dPolyline*& pline3d);
// The geometry spline's definition (or fit data) written into the database spline.
PLINTHOS_API int SetGeSplineCtlPnt2DbSpline(const OdGeNurbCurve3d* geSpline, OdDbSpline* spline);
// Fit points replaced, inserted or removed until they are the geometry spline's; fit
// tolerance 0 and its end tangents.
PLINTHOS_API int SetGeSplineFitPnt2DbSpline(const OdGeNurbCurve3d* geSpline, OdDbSpline* spline);
PLINTHOS_API void releaseOdGeVoidPtrArray(OdArray<void*>& curves);
// Every entry is released (an object still held elsewhere lives on with the others'
// references); entries that belong to a database are not the list's and stay.
PLINTHOS_API void releaseOddbVoidPtrArray(OdArray<void*>& objects);

// The curve's own first derivative at the point; failing that, for a lightweight or 2D
// polyline, the derivative of the segment nearest to the point (its own parameter).
PLINTHOS_API OdResult MoEdGetFirstDeriv(const OdDbCurve* curve, const OdGePoint3d& point,
                                        OdGeVector3d& deriv);
// The end point and end derivative of the last line, polyline or arc of the space (the
// current space for a null id), walked backwards past erased entities. 3 when there is
// none, eNotABlockTableRecord (600) for an id that is no space.
PLINTHOS_API OdResult moGetLastPointFromLastDBCurve(OdGePoint3d& point, OdGeVector3d& dir,
                                                    OdDbObjectId space);
PLINTHOS_API OdResult getCurveLength(const OdDbCurve* curve, double& length);
// Two points that define the curve: a ray's or construction line's base point and the point
// 10 units along it, else the ends (a closed curve's start and middle); false when they
// coincide.
PLINTHOS_API bool getCurvePoints(const OdDbCurve* curve, OdGePoint3d& p1, OdGePoint3d& p2);
// The name of the curve's kind for messages (resource texts 20019 to 20028 and 20121).
PLINTHOS_API CString getOddbCurveName(const OdDbCurve* curve);
// A closed polyline made open with its closing segment explicit: a copy of the first
// vertex appended (straight from the old last vertex, whose bulge stays). Needs the
// polyline open for write.
PLINTHOS_API OdResult makePolyLineOpen(OdDbPolyline* pline);
PLINTHOS_API OdResult makePolyLineOpen(OdDb2dPolyline* pline);
PLINTHOS_API OdResult makePolyLineOpen(OdDb3dPolyline* pline);

}  // namespace wyutads

// Circles of a given radius tangent to two curves: the command-line interaction, the picks,
// and the solvers behind them. Statuses are the host's: 5100 solved, 5000 a pair not handled,
// -5001 a curve that cannot be used, -5002 cancelled, -5003 no such circle.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_curve.h>
#include <sdk/db_polyline.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/ray3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_array.h>

class OdRxClass;

namespace CircleCommon {

// The message after a failed solution: "circle", "sphere" or "torus does not exist"; any other
// value prints nothing.
enum TTR_TipType : int { kCircle = 0, kSphere = 1, kTorus = 2 };

// Two tangent picks (prompts: two texts, null for the usual ones) with the tangent object snap
// forced, the radius (Enter takes defaultRadius unless it is 0), then the circle. The centre
// and normal are in world coordinates, the normal on the UCS normal's side. straightInPlane
// refuses lines, rays and construction lines not parallel to the UCS plane.
PLINTHOS_API int drawTtrCircle(double defaultRadius, OdGePoint3d& center, double& radius,
                               OdGeVector3d& normal, const wchar_t* const* prompts, TTR_TipType tip,
                               bool straightInPlane);

// count picks with prompts[i]; each curve (a copy outside any database) is moved or projected
// into the UCS plane and its pick point moved onto it. A refused pick prints its reason and
// asks again; only cancel (-5002) ends the picks, releasing the curves picked so far. The
// error text and class list are not consulted. curves are released by the caller
// (wyutads::releaseOddbVoidPtrArray); points are in world coordinates.
PLINTHOS_API int pickTtrCurves(const wchar_t* const* prompts, const wchar_t* errorText, int count,
                               const OdArray<OdRxClass*>& classes, OdArray<void*>& curves,
                               OdArray<OdGePoint3d>& points, bool straightInPlane);

// The circle through the geometry library's construction on the curves as tangent circles
// see them. -5001 for a curve that cannot be converted, -5003 when there is no such circle.
PLINTHOS_API int getTTRInfor2(const OdDbCurve* c1, const OdGePoint3d& p1, const OdDbCurve* c2,
                              const OdGePoint3d& p2, double radius, OdGePoint3d& center,
                              OdGeVector3d& normal);

// The circle through the fillet solver of the pair. normal carries a fallback in, used when
// the tangent directions give no normal (parallel lines); a zero fallback takes the UCS
// normal. 5000 for a pair no solver handles.
PLINTHOS_API int getTTRInfor(const OdDbCurve* c1, const OdGePoint3d& p1, const OdDbCurve* c2,
                             const OdGePoint3d& p2, double radius, OdGePoint3d& center,
                             OdGeVector3d& normal);

// The polyline's segment under the pick, as a line or a whole circle, with the other curve.
// A 2D polyline must be simple (-5003 otherwise).
PLINTHOS_API int getPolylineTTRInfor(const OdDbPolyline* polyline, const OdGePoint3d& pick,
                                     const OdDbCurve* other, const OdGePoint3d& otherPick,
                                     double radius, OdGePoint3d& center, OdGeVector3d& normal);
PLINTHOS_API int getPolylineTTRInfor(const OdDb2dPolyline* polyline, const OdGePoint3d& pick,
                                     const OdDbCurve* other, const OdGePoint3d& otherPick,
                                     double radius, OdGePoint3d& center, OdGeVector3d& normal);

}  // namespace CircleCommon

namespace wyutads {

// Two lines, rays or construction lines (extended as tangent circles see them): the circle,
// and its tangency points as the feet of the centre on each line with the circle's tangent
// directions there.
PLINTHOS_API int moDbCurveTTR(const OdDbCurve* c1, const OdGePoint3d& p1, const OdDbCurve* c2,
                              const OdGePoint3d& p2, const double& radius, OdGePoint3d& center,
                              OdGePoint3d& tanPt1, OdGeVector3d& tanDir1, OdGePoint3d& tanPt2,
                              OdGeVector3d& tanDir2);

// Two rays from one start point: the circle in the smaller angle between them. -5001 when a
// ray has no start, the starts differ by more than VIEWSIZE / 1e12, VIEWSIZE does not read,
// or the rays are parallel.
PLINTHOS_API int ray2RayTTR(const OdGeRay3d& r1, const OdGeRay3d& r2, const double& radius,
                            OdGePoint3d& center, OdGePoint3d& tanPt1, OdGePoint3d& tanPt2);

}  // namespace wyutads

// Fillet arcs: the arc of a given radius that touches two picked curves.
//
// Every solver offsets each curve by the radius towards the side the picks say, intersects
// the offsets (their meeting points are the candidate centres), keeps the candidate nearest
// a reference pick (the first on equal distances), and finds the tangency points with
// getTangencyPoint. Out: the centre, the tangency point on each curve and the arc's unit
// tangent there; the arc runs from tan1 to tan2 counter-clockwise about
// unit((tan1 - center) x (tan2 - center)).
//
// Results: 5100 solved; -5001 a null curve or a failed conversion; -5003 a curve of the wrong
// class or no fillet of that radius. Out-values are meaningful only after 5100.
//
// Database overloads take part as the curves a tangent circle may touch: an arc as its whole
// circle, a line, ray or construction line as a segment reaching 5 x VIEWSIZE beyond its ends
// (or its base point), so a tangency point may lie off the drawn curve.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_curve.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_spline.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line_seg3d.h>

// Two circles or arcs. Each circle grows by the radius unless the other pick lies inside it,
// when it shrinks; the reference pick is that of the circle that shrinks alone, else (both or
// neither shrink) of the smaller circle when both shrink and the larger when neither does,
// pick1 on equal radii. Concentric circles a diameter apart have a fillet at every angle:
// the one nearest the reference pick.
PLINTHOS_API int circle_circle_fillet(const OdDbCurve* curve1, const OdGePoint3d& pick1,
                                      const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                      const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                      OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
PLINTHOS_API int circle_circle_fillet(const OdGeCircArc3d* curve1, const OdGePoint3d& pick1,
                                      const OdGeCircArc3d* curve2, const OdGePoint3d& pick2,
                                      const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                      OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);

// A circle or arc (curve1) and a line, ray or construction line (curve2). The line moves
// towards the circle's pick, the circle shrinks when the line's pick lies inside it (to its
// centre at most) and grows otherwise; the centre nearest the line's pick is taken.
PLINTHOS_API int circle_line_fillet(const OdDbCurve* curve1, const OdGePoint3d& pick1,
                                    const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                    const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                    OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
PLINTHOS_API int circle_line_fillet(const OdGeCircArc3d* curve1, const OdGePoint3d& pick1,
                                    const OdGeLineSeg3d* curve2, const OdGePoint3d& pick2,
                                    const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                    OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);

// Splines first. Each solver tries the knot span of the spline that holds the pick
// (getSubSpline) and then the whole spline; the Ex twins do the work on the curves as given,
// offsetting both with the database offsets. When the curves do not meet even extended, the
// spline is taken at its point nearest the other curve's pick.

// curve2: a circle or arc (as its whole circle).
PLINTHOS_API int spline_circle_fillet(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                                      const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                      const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                      OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
PLINTHOS_API int spline_circle_filletEx(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                                        const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                        const double& radius, OdGePoint3d& center,
                                        OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                                        OdGeVector3d& dir2);
// Tries (span, half of the ellipse holding pick2), (spline, half), (span, ellipse), (spline,
// ellipse); without a span, the whole spline with the half, then with the ellipse. The
// ellipse is offset towards the fillet centre: inwards when pick1 lies inside it.
PLINTHOS_API int spline_ellipse_fillet(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                                       const OdDbEllipse* curve2, const OdGePoint3d& pick2,
                                       const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                       OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
PLINTHOS_API int spline_ellipse_filletEx(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                                         const OdDbEllipse* curve2, const OdGePoint3d& pick2,
                                         const double& radius, OdGePoint3d& center,
                                         OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                                         OdGeVector3d& dir2);
// curve2: a line, ray or construction line. Of the offsets' meeting points that are true
// tangency centres, the one whose touch on the spline lies nearest pick1 in parameter
// (across the seam of a closed spline).
PLINTHOS_API int spline_line_fillet(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                                    const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                    const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                    OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
PLINTHOS_API int spline_line_filletEx(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                                      const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                      const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                      OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
// Tries (span1, span2), (span1, spline2), (spline1, span2), (spline1, spline2), leaving out
// the spans a spline does not have.
PLINTHOS_API int spline_spline_fillet(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                                      const OdDbSpline* curve2, const OdGePoint3d& pick2,
                                      const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                      OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
PLINTHOS_API int spline_spline_filletEx(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                                        const OdDbSpline* curve2, const OdGePoint3d& pick2,
                                        const double& radius, OdGePoint3d& center,
                                        OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                                        OdGeVector3d& dir2);

// Ellipses first. The geometry solvers offset the ellipse by sampling and keep only candidate
// centres about which a circle of the radius touches the ellipse. Curves that do not meet
// take their sides by containment: a curve holding the other's pick is offset inwards.

// The database overload tries the half of the ellipse holding pick1, then the whole one.
PLINTHOS_API int ellipse_circle_fillet(const OdDbEllipse* curve1, const OdGePoint3d& pick1,
                                       const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                       const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                       OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
PLINTHOS_API int ellipse_circle_fillet(const OdGeEllipArc3d* curve1, const OdGePoint3d& pick1,
                                       const OdGeCircArc3d* curve2, const OdGePoint3d& pick2,
                                       const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                       OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
// The database overload: ellipses that meet are tried half and whole, (half, half),
// (whole, half), (half, whole), (whole, whole); others whole.
PLINTHOS_API int ellipse_ellipse_fillet(const OdDbEllipse* curve1, const OdGePoint3d& pick1,
                                        const OdDbEllipse* curve2, const OdGePoint3d& pick2,
                                        const double& radius, OdGePoint3d& center,
                                        OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                                        OdGeVector3d& dir2);
PLINTHOS_API int ellipse_ellipse_fillet(const OdGeEllipArc3d* curve1, const OdGePoint3d& pick1,
                                        const OdGeEllipArc3d* curve2, const OdGePoint3d& pick2,
                                        const double& radius, OdGePoint3d& center,
                                        OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                                        OdGeVector3d& dir2);
// curve2: a line, ray or construction line. A radius above the minor radius tries the half of
// the ellipse holding pick1 first, then the whole ellipse.
PLINTHOS_API int ellipse_line_fillet(const OdDbEllipse* curve1, const OdGePoint3d& pick1,
                                     const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                     const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                     OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);
// The ellipse as given, offset towards the fillet centre (inwards when pick2 lies inside it).
PLINTHOS_API int ellipse_line_filletEx(const OdDbEllipse* curve1, const OdGePoint3d& pick1,
                                       const OdDbCurve* curve2, const OdGePoint3d& pick2,
                                       const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                                       OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2);

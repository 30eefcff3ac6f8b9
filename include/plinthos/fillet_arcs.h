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
#include <sdk/ge/circ_arc3d.h>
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

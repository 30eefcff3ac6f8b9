// Tangent-tangent-radius circles of two database curves.
#include <memory>

#include <host/coordinates.h>
#include <plinthos/curve_conversion.h>
#include <plinthos/fillet_arcs.h>
#include <plinthos/polyline_views.h>
#include <plinthos/ttr_circles.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_ray.h>
#include <sdk/db_spline.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/resbuf.h>

#include "geometry/ttr_arc.h"

namespace {

// Finds the centre and normal of a circle of given radius tangent to two picked curves.
// getTTRInfor sorts the curves by kind and reduces a polyline to the segment under its pick, which
// re-enters as a line or circle, so solvePair meets no polylines. solvePair hands the pair to the
// fillet routine for its two kinds, and the cross product of the resulting directions becomes the
// normal, turned to the UCS normal's side. getTTRInfor2 fills the same outputs from an arc built
// by tangentArc. Results travel through reference parameters and a status code; nothing is kept
// between calls.
enum class TtrKind { kOther, kStraight, kPolyline, kCircular, kEllipse, kSpline };

// A null pointer sorts as kOther, which solvePair answers with RTNONE on either side, so a missing
// curve is turned away before any solver sees it.
TtrKind kindOf(const OdDbCurve* curve) {
    if (!curve) {
        return TtrKind::kOther;
    }
    if (curve->isKindOf(OdDbLine::desc()) || curve->isKindOf(OdDbRay::desc()) ||
        curve->isKindOf(OdDbXline::desc())) {
        return TtrKind::kStraight;
    }
    if (curve->isKindOf(OdDbPolyline::desc()) || curve->isKindOf(OdDb2dPolyline::desc())) {
        return TtrKind::kPolyline;
    }
    if (curve->isKindOf(OdDbCircle::desc()) || curve->isKindOf(OdDbArc::desc())) {
        return TtrKind::kCircular;
    }
    if (curve->isKindOf(OdDbEllipse::desc())) {
        return TtrKind::kEllipse;
    }
    if (curve->isKindOf(OdDbSpline::desc())) {
        return TtrKind::kSpline;
    }
    return TtrKind::kOther;
}

// The cast here and in spline() is unchecked: it holds only once kindOf has returned the matching
// kind for the same pointer, as in the cases of solvePair.
const OdDbEllipse* ellipse(const OdDbCurve* curve) {
    return static_cast<const OdDbEllipse*>(curve);
}
const OdDbSpline* spline(const OdDbCurve* curve) {
    return static_cast<const OdDbSpline*>(curve);
}

// Requires a curve that kindOf sorted as kPolyline: whatever is not an OdDbPolyline is cast to
// OdDb2dPolyline without a further test. The pick must belong to the polyline, since it selects
// the segment.
int polylineTtr(const OdDbCurve* polyline, const OdGePoint3d& pick, const OdDbCurve* other,
                const OdGePoint3d& otherPick, double radius, OdGePoint3d& center,
                OdGeVector3d& normal) {
    if (polyline->isKindOf(OdDbPolyline::desc())) {
        return CircleCommon::getPolylineTTRInfor(static_cast<const OdDbPolyline*>(polyline), pick,
                                                 other, otherPick, radius, center, normal);
    }
    return CircleCommon::getPolylineTTRInfor(static_cast<const OdDb2dPolyline*>(polyline), pick,
                                             other, otherPick, radius, center, normal);
}

// The fillet solver of the pair (neither a polyline); 5000 for a pair none handles.
int solvePair(const OdDbCurve* c1, const OdGePoint3d& p1, const OdDbCurve* c2,
              const OdGePoint3d& p2, const double& radius, OdGePoint3d& center, OdGeVector3d& dir1,
              OdGeVector3d& dir2) {
    // The solvers demand somewhere to put both tangent points, but only the centre and the two
    // directions leave this function.
    OdGePoint3d tan1;
    OdGePoint3d tan2;
    using K = TtrKind;
    const K k1 = kindOf(c1);
    const K k2 = kindOf(c2);
    // Solvers take their curves in the order of their names; dir1 stays c1's either way.
    switch (k1) {
        case K::kStraight:
            switch (k2) {
                case K::kStraight:
                    return wyutads::moDbCurveTTR(c1, p1, c2, p2, radius, center, tan1, dir1, tan2,
                                                 dir2);
                case K::kCircular:
                    // With a line as c1 and a circle as c2 the whole c2 group goes first: curve,
                    // pick, tangent point and direction. Swapping only the curves would pair each
                    // pick with the wrong curve.
                    return circle_line_fillet(c2, p2, c1, p1, radius, center, tan2, dir2, tan1,
                                              dir1);
                case K::kEllipse:
                    return ellipse_line_fillet(ellipse(c2), p2, c1, p1, radius, center, tan2, dir2,
                                               tan1, dir1);
                case K::kSpline:
                    return spline_line_fillet(spline(c2), p2, c1, p1, radius, center, tan2, dir2,
                                              tan1, dir1);
                // Reached when c2 is kOther or kPolyline; getTTRInfor has already diverted
                // polylines, so from there it means an unsupported or null curve.
                default:
                    return RTNONE;
            }
        case K::kCircular:
            switch (k2) {
                case K::kStraight:
                    return circle_line_fillet(c1, p1, c2, p2, radius, center, tan1, dir1, tan2,
                                              dir2);
                case K::kCircular:
                    return circle_circle_fillet(c1, p1, c2, p2, radius, center, tan1, dir1, tan2,
                                                dir2);
                case K::kEllipse:
                    return ellipse_circle_fillet(ellipse(c2), p2, c1, p1, radius, center, tan2,
                                                 dir2, tan1, dir1);
                case K::kSpline:
                    return spline_circle_fillet(spline(c2), p2, c1, p1, radius, center, tan2, dir2,
                                                tan1, dir1);
                default:
                    return RTNONE;
            }
        case K::kEllipse:
            switch (k2) {
                case K::kStraight:
                    return ellipse_line_fillet(ellipse(c1), p1, c2, p2, radius, center, tan1, dir1,
                                               tan2, dir2);
                case K::kCircular:
                    return ellipse_circle_fillet(ellipse(c1), p1, c2, p2, radius, center, tan1,
                                                 dir1, tan2, dir2);
                case K::kEllipse:
                    return ellipse_ellipse_fillet(ellipse(c1), p1, ellipse(c2), p2, radius, center,
                                                  tan1, dir1, tan2, dir2);
                case K::kSpline:
                    return spline_ellipse_fillet(spline(c2), p2, ellipse(c1), p1, radius, center,
                                                 tan2, dir2, tan1, dir1);
                default:
                    return RTNONE;
            }
        case K::kSpline:
            switch (k2) {
                case K::kStraight:
                    return spline_line_fillet(spline(c1), p1, c2, p2, radius, center, tan1, dir1,
                                              tan2, dir2);
                case K::kCircular:
                    return spline_circle_fillet(spline(c1), p1, c2, p2, radius, center, tan1, dir1,
                                                tan2, dir2);
                case K::kEllipse:
                    return spline_ellipse_fillet(spline(c1), p1, ellipse(c2), p2, radius, center,
                                                 tan1, dir1, tan2, dir2);
                case K::kSpline:
                    return spline_spline_fillet(spline(c1), p1, spline(c2), p2, radius, center,
                                                tan1, dir1, tan2, dir2);
                default:
                    return RTNONE;
            }
        default:
            return RTNONE;
    }
}

OdGeVector3d ucsNormal() {
    OdGeVector3d n;
    ucsNormalVector(n);
    return n;
}

}  // namespace

namespace CircleCommon {

// Only RTERROR leaves center and normal untouched; with any other status both are written from the
// arc and that status is passed on.
int getTTRInfor2(const OdDbCurve* c1, const OdGePoint3d& p1, const OdDbCurve* c2,
                 const OdGePoint3d& p2, double radius, OdGePoint3d& center, OdGeVector3d& normal) {
    OdGeCircArc3d arc;
    geometry::detail::TtrCurves curves;
    const int status = geometry::detail::tangentArc(c1, p1, c2, p2, radius, arc, curves);
    if (status == RTERROR) {
        return status;
    }
    center = arc.center();
    // The normal on the UCS normal's side.
    OdGeVector3d ucs;
    // The true flag converts a direction, not a point, so the UCS origin plays no part. In UCS
    // coordinates the side is simply the sign of z: (0, 0, -1) is negated to (0, 0, 1) and then
    // converted back to WCS.
    modbWcs2Ucs(arc.normal(), ucs, true);
    if (ucs.z < 0) {
        ucs = -ucs;
    }
    modbUcs2Wcs(ucs, normal, true);
    return status;
}

int getTTRInfor(const OdDbCurve* c1, const OdGePoint3d& p1, const OdDbCurve* c2,
                const OdGePoint3d& p2, double radius, OdGePoint3d& center, OdGeVector3d& normal) {
    // A polyline on either side answers with its own status and normal.
    if (kindOf(c1) == TtrKind::kPolyline) {
        return polylineTtr(c1, p1, c2, p2, radius, center, normal);
    }
    // With two polylines the first branch reduces c1 to a segment and calls back here with c2
    // still a polyline; this branch then reduces c2, and the third pass has two plain curves. The
    // swap is harmless because the outputs do not depend on which curve is first.
    if (kindOf(c2) == TtrKind::kPolyline) {
        return polylineTtr(c2, p2, c1, p1, radius, center, normal);
    }
    // normal is an input as well: the caller's value serves when the tangents are parallel, and a
    // zero vector there means the UCS normal is used instead.
    const OdGeVector3d fallback = normal;
    OdGeVector3d dir1;
    OdGeVector3d dir2;
    const int status = solvePair(c1, p1, c2, p2, radius, center, dir1, dir2);
    if (status != RTNORM) {
        return status;
    }
    const OdGeVector3d up = ucsNormal();
    // The order of the factors affects only the sign, which the test against up settles. For (1,
    // 0, 0) and (0, -1, 0) the product is (0, 0, -1); with up at (0, 0, 1) the dot product is -1,
    // so the result becomes (0, 0, 1).
    OdGeVector3d n = dir1.crossProduct(dir2);
    // Parallel tangents (two parallel lines, concentric circles) give no normal.
    if (n.isZeroLength()) {
        n = fallback.isZeroLength() ? up : fallback;
    }
    n.normalize();
    if (n.dotProduct(up) < 0) {
        n = -n;
    }
    normal = n;
    return RTNORM;
}

// Maps the pick to a curve index, that index to a vertex, and the vertex to a temporary line or
// circle, which getTTRInfor then solves against the other curve. The other curve may itself be a
// polyline.
int getPolylineTTRInfor(const OdDbPolyline* polyline, const OdGePoint3d& pick,
                        const OdDbCurve* other, const OdGePoint3d& otherPick, double radius,
                        OdGePoint3d& center, OdGeVector3d& normal) {
    if (!polyline) {
        return RTERROR;
    }
    MoedLwPolyLine view;
    if (view.Set(polyline, nullptr) != eOk) {
        return RTERROR;
    }
    int curveIndex = 0;
    view.globalToLocalParam(view.paramOf(pick), curveIndex);
    unsigned int vertex = 0;
    // The sign is tested before the cast, since -1 as an unsigned int would turn into a huge
    // index.
    if (curveIndex < 0 || !view.GetPolylineVert(static_cast<unsigned int>(curveIndex), vertex)) {
        return RTERROR;
    }
    std::unique_ptr<OdDbCurve> segment;
    switch (polyline->segType(vertex)) {
        case OdDbPolyline::kLine: {
            OdGeLineSeg3d line;
            if (polyline->getLineSegAt(vertex, line) != eOk) {
                return RTERROR;
            }
            segment = std::make_unique<OdDbLine>(line.startPoint(), line.endPoint());
            break;
        }
        case OdDbPolyline::kArc: {
            OdGeCircArc3d arc;
            if (polyline->getArcSegAt(vertex, arc) != eOk) {
                return RTERROR;
            }
            // An arc segment becomes its full circle: centre, radius and normal are kept but the
            // end points are dropped, so the solver is not told where the arc stops.
            segment = std::make_unique<OdDbCircle>(arc.center(), arc.radius(), arc.normal());
            break;
        }
        default:
            return RTERROR;
    }
    // The segment never enters a database, so the unique_ptr owns it and must outlive this call.
    return getTTRInfor(segment.get(), pick, other, otherPick, radius, center, normal);
}

int getPolylineTTRInfor(const OdDb2dPolyline* polyline, const OdGePoint3d& pick,
                        const OdDbCurve* other, const OdGePoint3d& otherPick, double radius,
                        OdGePoint3d& center, OdGeVector3d& normal) {
    if (!polyline) {
        return RTERROR;
    }
    // Curve-fitted and spline-fitted polylines are turned away with RTREJ, which callers can tell
    // from the RTERROR of a failed read or conversion.
    if (polyline->polyType() != OdDb::k2dSimplePoly) {
        return RTREJ;
    }
    OdDbPolyline lightweight;
    // The conversion works on a local copy, and false keeps the source's object id from being
    // transferred to it. The const_cast is there only to match the parameter type.
    if (lightweight.convertFrom(const_cast<OdDb2dPolyline*>(polyline), false) != eOk) {
        return RTERROR;
    }
    return getPolylineTTRInfor(&lightweight, pick, other, otherPick, radius, center, normal);
}

}  // namespace CircleCommon

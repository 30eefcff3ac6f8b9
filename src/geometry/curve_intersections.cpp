/*
 * Finds the curve parameters that belong to points, either points passed in or those where one
 * entity meets another. Both intersection functions collect points first and then share one path,
 * which sends polylines to getParamsAtPoints and asks other curves directly. Simple polylines are
 * searched segment by segment, with the segment's index plus a fraction as the parameter, so a
 * point where the polyline crosses itself can yield several. Results are appended to the caller's
 * array, and a point off the curve adds nothing, so the results do not pair up with the points by
 * index.
 */
#include <plinthos/curve_intersections.h>

#include <algorithm>
#include <cmath>

#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_polyline.h>
#include <sdk/ge/interval.h>
#include <sdk/ge/line_seg3d.h>

#include "geometry/entity_kind.h"
#include "geometry/vertex_read.h"

using geometry::detail::kindOf;

namespace {

// A point at a vertex is met by both segments there: each parameter once.
void appendOnce(OdArray<double>& params, double q) {
    // Vertex 2 arrives as 1.0 + 1 from segment 1 and as 0.0 + 2 from segment 2; the second is
    // dropped when the sums are equal.
    if (!params.contains(q)) {
        params.append(q);
    }
}

// Within 1e-8 of a segment, or relatively so for points far from the origin.
OdGeTol onSegmentTol(const OdGePoint3d& p) {
    // The relative part takes over beyond a distance of 1e8 from the origin: at 1e9 the tolerance
    // is 1e-7.
    return OdGeTol(std::max(1e-8, 1e-16 * p.asVector().length()));
}

// Asks the curve itself, which gives at most one parameter per point. Points it rejects are
// skipped without an error.
OdResult plainCurveParams(const OdDbCurve* curve, const OdArray<OdGePoint3d>& points,
                          OdArray<double>& params) {
    if (curve == nullptr) {
        return eInvalidInput;
    }
    for (const OdGePoint3d& p : points) {
        double param = 0.0;
        if (curve->getParamAtPoint(p, param) == eOk) {
            params.append(param);
        }
    }
    return eOk;
}

// Tests every point against every line and arc segment, so results come in segment order, not in
// the order of the points. An unreadable segment ends the search, with the parameters found so far
// left in params.
OdResult lightweightParams(const OdDbPolyline& pline, const OdArray<OdGePoint3d>& points,
                           OdArray<double>& params) {
    const OdGeTol tol(1e-8);
    for (unsigned int i = 0; i < pline.numVerts(); ++i) {
        switch (pline.segType(i)) {
            case OdDbPolyline::kLine: {
                OdGeLineSeg3d segment;
                if (const OdResult read = pline.getLineSegAt(i, segment); read != eOk) {
                    return read;
                }
                for (const OdGePoint3d& p : points) {
                    if (segment.isOn(p, onSegmentTol(p))) {
                        // The segment's parameter runs from 0 to 1, so the middle of segment 3
                        // becomes 3.5.
                        appendOnce(params, segment.paramOf(p, tol) + i);
                    }
                }
                break;
            }
            case OdDbPolyline::kArc: {
                OdGeCircArc3d arc;
                if (const OdResult read = pline.getArcSegAt(i, arc); read != eOk) {
                    return read;
                }
                OdGeInterval interval(1e-12);
                arc.getInterval(interval);
                // An arc's parameter is an angle and is rescaled to 0 to 1 before the index is
                // added. On segment 2 with bounds 1.0 and 3.0, a point at 1.5 gives 0.5 / 2.0 + 2
                // = 2.25.
                const double lower = interval.lowerBound();
                const double upper = interval.upperBound();
                for (const OdGePoint3d& p : points) {
                    // An arc with an empty interval is skipped, as the rescaling would divide by
                    // zero.
                    if (upper - lower == 0.0 || !arc.isOn(p, onSegmentTol(p))) {
                        continue;
                    }
                    appendOnce(params, (arc.paramOf(p, tol) - lower) / (upper - lower) + i);
                }
                break;
            }
            case OdDbPolyline::kCoincident:
                // A point at a zero-length segment's start is reported by the segment after.
                if (!params.isEmpty() && std::fabs(params.last() - i) < 1e-6) {
                    // With segment 2 of zero length, segment 1 has reported the point as 2.0. That
                    // entry is taken back here, and segment 3 reports the same point as 3.0.
                    params.removeAt(params.size() - 1);
                }
                break;
            default:
                break;
        }
    }
    return eOk;
}

// Quadratic and cubic spline polylines answer for themselves. The other types are converted to a
// temporary lightweight polyline so that they share its segment search.
OdResult twoDParams(const OdDb2dPolyline* pline, const OdArray<OdGePoint3d>& points,
                    OdArray<double>& params) {
    if (pline == nullptr) {
        return eInvalidInput;
    }
    const OdDb::Poly2dType type = pline->polyType();
    if (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly) {
        return plainCurveParams(pline, points, params);
    }
    OdDbPolyline flat;
    if (const OdResult converted = flat.convertFrom(const_cast<OdDb2dPolyline*>(pline), false);
        converted != eOk) {
        return converted;
    }
    return lightweightParams(flat, points, params);
}

// Spline-fit polylines answer for themselves; a simple one is searched over its straight segments,
// with the same index-plus-fraction parameters as a lightweight polyline.
OdResult threeDParams(const OdDb3dPolyline* pline, const OdArray<OdGePoint3d>& points,
                      OdArray<double>& params) {
    if (pline == nullptr) {
        return eInvalidInput;
    }
    if (pline->polyType() != OdDb::k3dSimplePoly) {
        return plainCurveParams(pline, points, params);
    }
    const OdGeTol tol(1e-6);
    OdGePoint3dArray vertices;
    const OdResult read = geometry::detail::readVertices<OdDb3dPolylineVertex>(
        *pline, [&vertices](const OdDb3dPolylineVertex& v) {
            vertices.append(v.position());
            return true;
        });
    if (read != eOk) {
        return read;
    }
    if (vertices.isEmpty()) {
        return eInvalidInput;
    }
    auto segment = [&](const OdGePoint3d& from, const OdGePoint3d& to, double k) {
        // A zero-length segment reports nothing but still uses up its index, so later segments
        // keep their numbers.
        if (from.isEqualTo(to, tol)) {
            return;
        }
        const OdGeLineSeg3d line(from, to);
        for (const OdGePoint3d& p : points) {
            if (line.isOn(p, tol)) {
                appendOnce(params, line.paramOf(p, tol) + k);
            }
        }
    };
    // Declared outside the loop because the closing segment needs the final value. Four vertices
    // give segments 0, 1 and 2, and the closing one is 3; the first vertex then appears as both
    // 0.0 and 4.0.
    unsigned int steps = 0;
    for (; steps + 1 < vertices.size(); ++steps) {
        segment(vertices[steps], vertices[steps + 1], steps);
    }
    if (pline->isClosed()) {
        segment(vertices.last(), vertices[0], steps);
    }
    return eOk;
}

// Passes a failed intersection on unchanged. No points, or an e1 that is not a curve, counts as
// success with nothing added.
OdResult paramsOfIntersections(const OdDbEntity* e1, OdResult found, const OdGePoint3dArray& points,
                               OdArray<double>& params) {
    if (found != eOk) {
        return found;
    }
    if (points.isEmpty() || !kindOf<OdDbCurve>(e1)) {
        return eOk;
    }
    if (kindOf<OdDbPolyline>(e1) || kindOf<OdDb2dPolyline>(e1) || kindOf<OdDb3dPolyline>(e1)) {
        return getParamsAtPoints(e1, points, params);
    }
    // The status can be ignored: e1 is known to be a curve here, and null is the only input
    // refused.
    plainCurveParams(static_cast<const OdDbCurve*>(e1), points, params);
    return eOk;
}

}  // namespace

// The parameters are those of e1 alone; for those on e2, call again with the two swapped.
OdResult moIntersectWith(const OdDbEntity* e1, const OdDbEntity* e2, OdDb::Intersect mode,
                         OdArray<double>& params, OdGsMarker marker1, OdGsMarker marker2) {
    if (e1 == nullptr) {
        return eInvalidInput;
    }
    OdGePoint3dArray points;
    const OdResult found = e1->intersectWith(e2, mode, points, marker1, marker2);
    return paramsOfIntersections(e1, found, points, params);
}

// As above, but the intersection is sought in projection on the given plane.
OdResult moIntersectWith(const OdDbEntity* e1, const OdDbEntity* e2, OdDb::Intersect mode,
                         const OdGePlane& projectionPlane, OdArray<double>& params,
                         OdGsMarker marker1, OdGsMarker marker2) {
    if (e1 == nullptr) {
        return eInvalidInput;
    }
    OdGePoint3dArray points;
    const OdResult found = e1->intersectWith(e2, mode, projectionPlane, points, marker1, marker2);
    return paramsOfIntersections(e1, found, points, params);
}

// The polyline kinds are tested first, because the general route would give only one parameter for
// a point passed several times.
OdResult getParamsAtPoints(const OdDbEntity* entity, const OdArray<OdGePoint3d>& points,
                           OdArray<double>& params) {
    if (!kindOf<OdDbCurve>(entity)) {
        return eInvalidInput;
    }
    if (const auto* lw = kindOf<OdDbPolyline>(entity)) {
        return lightweightParams(*lw, points, params);
    }
    if (const auto* twoD = kindOf<OdDb2dPolyline>(entity)) {
        return twoDParams(twoD, points, params);
    }
    if (const auto* threeD = kindOf<OdDb3dPolyline>(entity)) {
        return threeDParams(threeD, points, params);
    }
    return plainCurveParams(static_cast<const OdDbCurve*>(entity), points, params);
}

// The geometry of a polyline in its own plane (the lightweight polyline and the simple 2D
// polyline): vertices in object coordinates with the bulge and widths of the segment that
// starts at each.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <sdk/db_entity.h>
#include <sdk/db_polyline.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point2d.h>

#include "curve_shape.h"

namespace sdk::detail {

// The segment kinds, valued as OdDbPolyline::SegType.
enum PlanarSegType { kSegLine = 0, kSegArc = 1, kSegCoincident = 2, kSegPoint = 3, kSegEmpty = 4 };

// The circle of a segment with a bulge: centre, radius, the start point's angle about the
// centre and the signed sweep (positive counter-clockwise), all in object coordinates.
struct BulgeArc {
    OdGePoint2d center;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
};
BulgeArc bulgeArc(const OdGePoint2d& from, const OdGePoint2d& to, double bulge);

// Bulges below this are straight: the arc's radius would exceed the segment's length by
// ten orders of magnitude.
inline constexpr double kStraightBulge = 1e-10;

// The larger of m and |v| as std::max({m, ...}) takes it: a NaN never replaces m.
inline double largerMagnitude(double m, double v) {
    const double a = std::fabs(v);
    return m < a ? a : m;
}

// Two vertices closer than 1e-10 of the larger of 1 and a's coordinates are one point.
inline bool samePoint(const OdGePoint2d& a, const OdGePoint2d& b) {
    const double tol = 1e-10 * largerMagnitude(largerMagnitude(1.0, a.x), a.y);
    // The distance is at least either coordinate's difference: most points are told apart
    // without it.
    if (std::fabs(a.x - b.x) > tol || std::fabs(a.y - b.y) > tol) {
        return false;
    }
    return a.distanceTo(b) <= tol;
}

// The kind of a segment between two vertices: coincident, else straight also when the arc
// would stray from the chord by no more than the points' tolerance (such an arc has no
// circle that can be told from the line). Inline: the views ask it for every segment
// before reading the segment, and reading asks it again.
inline PlanarSegType drawnSegType(const OdGePoint2d& a, const OdGePoint2d& b, double bulge) {
    if (samePoint(a, b)) {
        return kSegCoincident;
    }
    const double magnitude = std::fabs(bulge);
    if (!(magnitude > kStraightBulge)) {
        return kSegLine;
    }
    const double size =
        largerMagnitude(largerMagnitude(largerMagnitude(largerMagnitude(1.0, a.x), a.y), b.x), b.y);
    // The chord is at least its longer side, so most arcs are told without the chord's length.
    const double side = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    if (magnitude * side / 2 > kStraightBulge * size) {
        return kSegArc;
    }
    const double sagitta = magnitude * a.distanceTo(b) / 2;
    return sagitta > kStraightBulge * size ? kSegArc : kSegLine;
}

struct PlanarPolyline {
    std::vector<PlanarVertex> vertices;
    bool closed = false;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    double elevation = 0.0;

    unsigned numSegments() const {
        const auto n = static_cast<unsigned>(vertices.size());
        if (n < 2) {
            return 0;
        }
        return closed ? n : n - 1;
    }
    // (i + 1) modulo the number of vertices, without a division for an index in range.
    unsigned next(unsigned i) const {
        const auto n = static_cast<unsigned>(vertices.size());
        const unsigned j = i + 1;
        return j < n ? j : (j == n ? 0 : j % n);
    }
    // Object coordinates to world coordinates.
    OdGeMatrix3d frame() const;
    // The normal is +Z: the frame is the identity.
    bool inXYPlane() const { return normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0; }
    // toWorld for a polyline in the XY plane, without the matrix: for a finite point what
    // the XY plane's frame (the identity) gives, where + 0.0 turns a -0 into the +0 its sums
    // make.
    OdGePoint3d inPlane(const OdGePoint2d& point) const {
        if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(elevation)) {
            return OdGePoint3d(point.x + 0.0, point.y + 0.0, elevation + 0.0);
        }
        return byFrame(point);
    }
    // toWorld(point, frame()), kept out of line: the frame is a matrix on the stack, which
    // the inline callers' common paths need not make room for.
    OdGePoint3d byFrame(const OdGePoint2d& point) const;
    OdGePoint3d toWorld(const OdGePoint2d& point) const;
    OdGePoint3d toWorld(const OdGePoint2d& point, const OdGeMatrix3d& frame) const;
    PlanarSegType segType(unsigned i) const {
        const auto n = static_cast<unsigned>(vertices.size());
        if (i >= n) {
            return kSegEmpty;
        }
        if (n == 1 || (!closed && i == n - 1)) {
            return kSegPoint;
        }
        return drawnSegType(vertices[i].point, vertices[next(i)].point, vertices[i].bulge);
    }
    // World coordinates; false for a segment of another kind.
    bool lineSeg(unsigned i, OdGeLineSeg3d& line) const;
    // Segment i placed by the frame (out of line, as byFrame).
    void placeByFrame(unsigned i, OdGeLineSeg3d& line) const;
    // From the segment's start to its end: a negative bulge reverses the normal.
    bool arcSeg(unsigned i, OdGeCircArc3d& arc) const;
    // Parameter i + fraction on segment i; null without vertices. Extended: an open
    // polyline's straight end segments run on beyond its ends.
    std::unique_ptr<CurveShape> shape(bool extend) const;
    // The point at a parameter, in object coordinates.
    OdGePoint2d pointAt(double param) const;
    // The enclosed area, an open polyline closed by the chord between its ends.
    double area() const;
    // Lines and arcs in world coordinates, one per segment with extent.
    void explode(OdRxObjectPtrArray& entities) const;
    // Offset to the right of the direction of travel seen from the normal (negative: to
    // the left), joined at the vertices, with the stretches that come nearer the polyline
    // than the distance cut away (so the result may be several polylines). False when a
    // segment vanishes (an arc offset through its centre) or nothing is left.
    bool offset(double rightDistance, std::vector<PlanarPolyline>& results) const;
    // The offset joined at the vertices, before any stretch is cut away.
    bool rawOffset(double rightDistance, PlanarPolyline& result) const;
    // The part between two parameters (from < to, within the range).
    PlanarPolyline piece(double from, double to) const;
};

}  // namespace sdk::detail

#include "planar_polyline.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <sdk/db_arc.h>
#include <sdk/db_line.h>
#include <sdk/ge/matrix3d.h>

#include "../../ge/circ_arc_construction.h"
#include "../../ge/curve_numerics.h"
#include "curve_support.h"
#include "vertex_frame.h"

namespace sdk::detail {

namespace {

double cross(const OdGeVector2d& a, const OdGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}

// A segment offset in the plane: a line, or a circle arc with its signed sweep.
struct OffsetPiece {
    bool arc = false;
    OdGePoint2d from;
    OdGePoint2d to;
    OdGePoint2d center;
    double radius = 0.0;
    double startAngle = 0.0;  // of the arc's ends before the joins moved them
    double sweep = 0.0;       // signed, positive counter-clockwise
    double startWidth = 0.0;
    double endWidth = 0.0;
    OdGePoint2d corner;  // the vertex the piece's segment ends at
};

// Meeting points of the carriers (infinite line, whole circle) of two pieces.
std::vector<OdGePoint2d> carrierIntersections(const OffsetPiece& a, const OffsetPiece& b) {
    std::vector<OdGePoint2d> found;
    auto lineCircle = [&found](const OffsetPiece& line, const OffsetPiece& circle) {
        const OdGeVector2d u = (line.to - line.from).normal();
        const OdGeVector2d w = line.from - circle.center;
        const double bq = w.dotProduct(u);
        const double disc = bq * bq - (w.lengthSqrd() - circle.radius * circle.radius);
        if (disc < 0.0) {
            return;
        }
        const double root = std::sqrt(disc);
        found.push_back(line.from + u * (-bq - root));
        found.push_back(line.from + u * (-bq + root));
    };
    if (!a.arc && !b.arc) {
        const OdGeVector2d u = a.to - a.from;
        const OdGeVector2d w = b.to - b.from;
        const double den = cross(u, w);
        if (std::fabs(den) > 1e-14 * u.length() * w.length()) {
            const double t = cross(b.from - a.from, w) / den;
            found.push_back(a.from + u * t);
        }
    } else if (!a.arc) {
        lineCircle(a, b);
    } else if (!b.arc) {
        lineCircle(b, a);
    } else {
        const OdGeVector2d d = b.center - a.center;
        const double dist = d.length();
        if (dist > 0.0 && dist <= a.radius + b.radius && dist >= std::fabs(a.radius - b.radius)) {
            const double along =
                (dist * dist + a.radius * a.radius - b.radius * b.radius) / (2 * dist);
            const double h = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
            const OdGeVector2d unit = d / dist;
            const OdGePoint2d base = a.center + unit * along;
            found.push_back(base + unit.perpVector() * h);
            found.push_back(base - unit.perpVector() * h);
        }
    }
    return found;
}

// Joins piece a's end and piece b's start at the meeting point of their carriers nearest
// to the gap; false (and the gap left) when they do not meet.
bool join(OffsetPiece& a, OffsetPiece& b) {
    if (samePoint(a.to, b.from)) {
        b.from = a.to;
        return true;
    }
    const OdGePoint2d gap((a.to.x + b.from.x) / 2, (a.to.y + b.from.y) / 2);
    std::optional<OdGePoint2d> best;
    for (const OdGePoint2d& p : carrierIntersections(a, b)) {
        if (!best || p.distanceTo(gap) < best->distanceTo(gap)) {
            best = p;
        }
    }
    if (!best) {
        return false;
    }
    a.to = *best;
    b.from = *best;
    return true;
}

// The bulge of the arc about the corner from a's end to b's start: a gap that no meeting
// of the carriers closes is closed at the offset distance, the short way round.
double cornerBulge(const OffsetPiece& a, const OffsetPiece& b) {
    const OdGeVector2d from = a.to - a.corner, to = b.from - a.corner;
    return std::tan(std::atan2(cross(from, to), from.dotProduct(to)) / 4);
}

// A join moves each end along the circle by less than half a turn, either way: an arc
// trimmed past its other end turns back (and is cut away later as too near), rather than
// running nearly the whole circle round.
double arcBulge(const OffsetPiece& piece) {
    const double a0 = std::atan2(piece.from.y - piece.center.y, piece.from.x - piece.center.x);
    const double a1 = std::atan2(piece.to.y - piece.center.y, piece.to.x - piece.center.x);
    const double endAngle = piece.startAngle + piece.sweep;
    const double sweep = piece.sweep + std::remainder(a1 - endAngle, kTwoPi) -
                         std::remainder(a0 - piece.startAngle, kTwoPi);
    return std::tan(sweep / 4);
}

}  // namespace

BulgeArc bulgeArc(const OdGePoint2d& from, const OdGePoint2d& to, double bulge) {
    const OdGeVector2d chord = to - from;
    const double c = chord.length();
    const OdGeVector2d left = chord.perpVector() / c;
    const OdGePoint2d middle(from.x + chord.x / 2, from.y + chord.y / 2);
    BulgeArc arc;
    // The centre lies off the chord's middle by (c / 2) (1 - b^2) / (2 b), to the left for a
    // counter-clockwise (positive) bulge.
    arc.center = middle + left * (c / 2 * (1 - bulge * bulge) / (2 * bulge));
    arc.radius = c * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    arc.startAngle = std::atan2(from.y - arc.center.y, from.x - arc.center.x);
    arc.sweep = 4 * std::atan(bulge);
    return arc;
}

OdGeMatrix3d PlanarPolyline::frame() const {
    // Nearly every polyline lies in the XY plane: its frame is made once.
    static const OdGeMatrix3d kXYFrame = OdGeMatrix3d::planeToWorld(OdGeVector3d::kZAxis);
    return inXYPlane() ? kXYFrame : OdGeMatrix3d::planeToWorld(normal);
}

OdGePoint3d PlanarPolyline::toWorld(const OdGePoint2d& point) const {
    return inXYPlane() ? inPlane(point) : toWorld(point, frame());
}

OdGePoint3d PlanarPolyline::toWorld(const OdGePoint2d& point, const OdGeMatrix3d& frame) const {
    return frame * OdGePoint3d(point.x, point.y, elevation);
}

[[gnu::noinline]] OdGePoint3d PlanarPolyline::byFrame(const OdGePoint2d& point) const {
    return toWorld(point, frame());
}

bool PlanarPolyline::lineSeg(unsigned i, OdGeLineSeg3d& line) const {
    if (segType(i) != kSegLine) {
        return false;
    }
    if (inXYPlane()) {
        line.set(inPlane(vertices[i].point), inPlane(vertices[next(i)].point));
    } else {
        placeByFrame(i, line);
    }
    return true;
}

[[gnu::noinline]] void PlanarPolyline::placeByFrame(unsigned i, OdGeLineSeg3d& line) const {
    const OdGeMatrix3d toPlane = frame();
    line.set(toWorld(vertices[i].point, toPlane), toWorld(vertices[next(i)].point, toPlane));
}

bool PlanarPolyline::arcSeg(unsigned i, OdGeCircArc3d& arc) const {
    if (segType(i) != kSegArc) {
        return false;
    }
    // Through the ends and the middle, which the chord and the sagitta give without the
    // centre: a nearly flat arc's centre lies far off and would carry its rounding into
    // every point. Built in object coordinates, where the plane is exact, then placed.
    const OdGePoint2d& from = vertices[i].point;
    const OdGePoint2d& to = vertices[next(i)].point;
    const double bulge = vertices[i].bulge;
    const OdGeVector2d chord = to - from;
    const OdGePoint2d middle = from + chord / 2 + chord.perpVector() * (-bulge / 2);
    auto own = [this](const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, elevation); };
    OdGe::ErrorCondition status = OdGe::kOk;
    if (inXYPlane()) {
        odge::detail::CircArcConstruction::throughPointsInXYPlane(arc, own(from), own(middle),
                                                                  own(to), status);
    } else {
        arc.set(own(from), own(middle), own(to), status);
        arc.transformBy(frame());
    }
    if (status != OdGe::kOk) {
        const BulgeArc a = bulgeArc(from, to, bulge);
        const OdGePoint3d center = toWorld(a.center);
        const OdGeVector3d n = normal.normal();
        arc.set(center, bulge > 0 ? n : -n, (toWorld(from) - center) / a.radius, a.radius, 0.0,
                std::fabs(a.sweep));
    }
    return true;
}

std::unique_ptr<CurveShape> PlanarPolyline::shape(bool extend) const {
    if (vertices.empty()) {
        return nullptr;
    }
    auto result = std::make_unique<CurveShape>();
    const unsigned segments = numSegments();
    if (segments == 0) {
        result->addPoint(toWorld(vertices[0].point), 0.0, 0.0);
        return result;
    }
    for (unsigned i = 0; i < segments; ++i) {
        const double db = i;
        switch (segType(i)) {
            case kSegLine: {
                OdGeLineSeg3d line;
                lineSeg(i, line);
                addStraightPiece(*result, line, i, !closed && i == 0, !closed && i + 1 == segments,
                                 extend);
                break;
            }
            case kSegArc: {
                auto arc = std::make_shared<OdGeCircArc3d>();
                arcSeg(i, *arc);
                result->addCurve(arc, db, db + 1, arc->startAng(), arc->endAng());
                break;
            }
            default:
                result->addPoint(toWorld(vertices[i].point), db, db + 1);
                break;
        }
    }
    return result;
}

OdGePoint2d PlanarPolyline::pointAt(double param) const {
    if (vertices.empty()) {
        return OdGePoint2d();
    }
    const unsigned segments = numSegments();
    if (segments == 0) {
        return vertices[0].point;
    }
    const unsigned i = static_cast<unsigned>(
        std::clamp(std::floor(param), 0.0, static_cast<double>(segments - 1)));
    const double f = param - i;
    const OdGePoint2d& a = vertices[i].point;
    const OdGePoint2d& b = vertices[next(i)].point;
    switch (segType(i)) {
        case kSegLine:
            return a + (b - a) * f;
        case kSegArc: {
            // From the start: p - a = 2 r sin(phi / 2) times the direction at the middle
            // angle, which keeps a nearly flat arc's far-off centre out of the point.
            const BulgeArc arc = bulgeArc(a, b, vertices[i].bulge);
            const double phi = arc.sweep * f;
            const double middle = arc.startAngle + phi / 2;
            return a + OdGeVector2d(-std::sin(middle), std::cos(middle)) *
                           (2 * arc.radius * std::sin(phi / 2));
        }
        default:
            return a;
    }
}

double PlanarPolyline::area() const {
    const auto n = static_cast<unsigned>(vertices.size());
    if (n < 2) {
        return 0.0;
    }
    // The polygon of the vertices (closed by its chord), relative to the first vertex...
    const OdGePoint2d origin = vertices[0].point;
    double sum = 0.0;
    for (unsigned i = 1; i + 1 < n; ++i) {
        sum += cross(vertices[i].point - origin, vertices[i + 1].point - origin);
    }
    double signedArea = sum / 2;
    // ... and the circular segments of the arcs, on the side their bulge says.
    for (unsigned i = 0; i < numSegments(); ++i) {
        if (segType(i) == kSegArc) {
            const BulgeArc arc =
                bulgeArc(vertices[i].point, vertices[next(i)].point, vertices[i].bulge);
            const double theta = std::fabs(arc.sweep);
            const double segment = arc.radius * arc.radius / 2 * (theta - std::sin(theta));
            signedArea += arc.sweep > 0 ? segment : -segment;
        }
    }
    return std::fabs(signedArea);
}

void PlanarPolyline::explode(OdRxObjectPtrArray& entities) const {
    for (unsigned i = 0; i < numSegments(); ++i) {
        const PlanarSegType type = segType(i);
        const OdGePoint2d& a = vertices[i].point;
        const OdGePoint2d& b = vertices[next(i)].point;
        if (type == kSegLine) {
            auto* line = new OdDbLine(toWorld(a), toWorld(b));
            line->setNormal(normal);
            entities.append(owned(line));
        } else if (type == kSegArc) {
            // Database arcs run counter-clockwise about the polyline's normal: a negative
            // bulge's arc starts at the segment's end.
            const BulgeArc arc = bulgeArc(a, b, vertices[i].bulge);
            const double from = arc.sweep > 0 ? arc.startAngle : arc.startAngle + arc.sweep;
            const double to = arc.sweep > 0 ? arc.startAngle + arc.sweep : arc.startAngle;
            entities.append(owned(new OdDbArc(toWorld(arc.center), arc.radius, from, to, normal)));
        }
    }
}

namespace {

// Distance from points to a polyline, its pieces' bounding circles skipping the far ones.
class DistanceTo {
  public:
    explicit DistanceTo(const PlanarPolyline& p) : m_shape(p.shape(false)) {
        for (const ShapePiece& piece : m_shape->pieces()) {
            constexpr int kProbes = 16;
            OdGePoint3dArray pts;
            for (int k = 0; k <= kProbes; ++k) {
                OdGePoint3d q;
                m_shape->pointAt(piece.dbStart + (piece.dbEnd - piece.dbStart) * k / kProbes, q);
                pts.append(q);
            }
            Bound b{&piece, pts[kProbes / 2], 0.0};
            double spacing = 0.0;
            for (unsigned k = 0; k < pts.size(); ++k) {
                b.radius = std::max(b.radius, pts[k].distanceTo(b.center));
                if (k > 0) {
                    spacing = std::max(spacing, pts[k].distanceTo(pts[k - 1]));
                }
            }
            b.radius += spacing;  // the curve between two probes stays this near them
            m_bounds.push_back(b);
        }
    }
    double operator()(const OdGePoint3d& q) const {
        double best = kInfinity;
        for (const Bound& b : m_bounds) {
            if (q.distanceTo(b.center) - b.radius >= best) {
                continue;
            }
            const OdGePoint3d near =
                b.piece->curve ? b.piece->curve->closestPointTo(q) : b.piece->point;
            best = std::min(best, near.distanceTo(q));
        }
        return best;
    }

  private:
    struct Bound {
        const ShapePiece* piece;
        OdGePoint3d center;
        double radius;
    };
    std::unique_ptr<CurveShape> m_shape;
    std::vector<Bound> m_bounds;
};

// Parameter ranges of the raw offset that keep at least the distance from the polyline.
// Each segment is sampled; where the gap changes sign the point just at the distance is
// found by bracketing.
std::vector<std::pair<double, double>> rangesAtDistance(const PlanarPolyline& raw,
                                                        const PlanarPolyline& original,
                                                        double distance) {
    const DistanceTo distanceTo(original);
    const double d = std::fabs(distance);
    const double tol = 1e-9 * std::max(1.0, d);
    auto gap = [&](double t) {
        return distanceTo(raw.toWorld(raw.pointAt(t))) - d + tol;  // negative: too near
    };
    std::vector<std::pair<double, double>> kept;
    double previous = 0.0, previousGap = gap(0.0), runStart = 0.0;
    for (unsigned i = 0; i < raw.numSegments(); ++i) {
        // Samples a quarter of the distance apart: a stretch that comes too near is at least
        // about that long, as it lies between two crossings of offsets.
        const double length = raw.pointAt(i).distanceTo(raw.pointAt(i + 0.5)) +
                              raw.pointAt(i + 0.5).distanceTo(raw.pointAt(i + 1.0));
        const int samples = std::clamp(static_cast<int>(std::ceil(4 * length / d)), 32, 4096);
        for (int k = 1; k <= samples; ++k) {
            const double t = i + static_cast<double>(k) / samples;
            const double g = gap(t);
            if ((g >= 0.0) != (previousGap >= 0.0)) {
                const double x = odge::detail::brentRoot(gap, previous, t, previousGap, g);
                if (g >= 0.0) {
                    runStart = x;
                } else {
                    kept.push_back({runStart, x});
                }
            }
            previous = t;
            previousGap = g;
        }
    }
    if (previousGap >= 0.0) {
        kept.push_back({runStart, static_cast<double>(raw.numSegments())});
    }
    return kept;
}

}  // namespace

bool PlanarPolyline::offset(double rightDistance, std::vector<PlanarPolyline>& results) const {
    PlanarPolyline raw;
    if (!rawOffset(rightDistance, raw)) {
        return false;
    }
    const auto kept = rangesAtDistance(raw, *this, rightDistance);
    const double end = raw.numSegments();
    results.clear();
    if (kept.size() == 1 && kept[0].first == 0.0 && kept[0].second == end) {
        results.push_back(raw);
        return true;
    }
    const bool wraps =
        raw.closed && kept.size() > 1 && kept.front().first == 0.0 && kept.back().second == end;
    for (std::size_t k = wraps ? 1 : 0; k < kept.size(); ++k) {
        if (!(kept[k].second > kept[k].first)) {
            continue;
        }
        PlanarPolyline part = raw.piece(kept[k].first, kept[k].second);
        if (wraps && k + 1 == kept.size()) {
            // Across the start of the closed offset: on into its first stretch.
            const PlanarPolyline first = raw.piece(0.0, kept.front().second);
            part.vertices.pop_back();
            part.vertices.insert(part.vertices.end(), first.vertices.begin(), first.vertices.end());
        }
        results.push_back(part);
    }
    return !results.empty();
}

bool PlanarPolyline::rawOffset(double rightDistance, PlanarPolyline& result) const {
    std::vector<OffsetPiece> pieces;
    for (unsigned i = 0; i < numSegments(); ++i) {
        const PlanarSegType type = segType(i);
        if (type != kSegLine && type != kSegArc) {
            continue;
        }
        OffsetPiece piece;
        const OdGePoint2d& a = vertices[i].point;
        const OdGePoint2d& b = vertices[next(i)].point;
        piece.startWidth = vertices[i].startWidth;
        piece.endWidth = vertices[i].endWidth;
        piece.corner = b;
        if (type == kSegLine) {
            const OdGeVector2d u = (b - a).normal();
            const OdGeVector2d right(u.y, -u.x);
            piece.from = a + right * rightDistance;
            piece.to = b + right * rightDistance;
        } else {
            const BulgeArc arc = bulgeArc(a, b, vertices[i].bulge);
            piece.arc = true;
            piece.center = arc.center;
            piece.startAngle = arc.startAngle;
            piece.sweep = arc.sweep;
            // The right of a counter-clockwise arc is its outside.
            piece.radius = arc.radius + (arc.sweep > 0 ? rightDistance : -rightDistance);
            if (piece.radius <= 1e-12 * arc.radius) {
                return false;
            }
            const double k = piece.radius / arc.radius;
            piece.from = arc.center + (a - arc.center) * k;
            piece.to = arc.center + (b - arc.center) * k;
        }
        pieces.push_back(piece);
    }
    if (pieces.empty()) {
        return false;
    }
    const std::size_t count = pieces.size();
    std::vector<bool> joined(count, true);
    for (std::size_t k = 0; k + 1 < count; ++k) {
        joined[k] = join(pieces[k], pieces[k + 1]);
    }
    if (closed && count > 1) {
        joined[count - 1] = join(pieces[count - 1], pieces[0]);
    }
    result = PlanarPolyline();
    result.closed = closed;
    result.normal = normal;
    result.elevation = elevation;
    for (std::size_t k = 0; k < count; ++k) {
        const OffsetPiece& piece = pieces[k];
        result.vertices.push_back(
            {piece.from, piece.arc ? arcBulge(piece) : 0.0, piece.startWidth, piece.endWidth});
        const bool lastOpen = !closed && k + 1 == count;
        if (lastOpen) {
            result.vertices.push_back({piece.to, 0.0, piece.endWidth, piece.endWidth});
        } else if (!joined[k]) {
            const double bulge = cornerBulge(piece, pieces[(k + 1) % count]);
            result.vertices.push_back({piece.to, bulge, piece.endWidth, piece.endWidth});
        }
    }
    return true;
}

PlanarPolyline PlanarPolyline::piece(double from, double to) const {
    PlanarPolyline result;
    result.normal = normal;
    result.elevation = elevation;
    const unsigned segments = numSegments();
    if (segments == 0 || !(from < to)) {
        return result;
    }
    const auto first =
        static_cast<unsigned>(std::clamp(std::floor(from), 0.0, static_cast<double>(segments - 1)));
    const auto last = static_cast<unsigned>(std::clamp(
        std::ceil(to) - 1, static_cast<double>(first), static_cast<double>(segments - 1)));
    for (unsigned k = first; k <= last; ++k) {
        const double f0 = k == first ? from - k : 0.0;
        const double f1 = k == last ? to - k : 1.0;
        const PlanarVertex& v = vertices[k];
        PlanarVertex out;
        out.point = pointAt(k + f0);
        if (segType(k) == kSegArc) {
            out.bulge = std::tan(std::atan(v.bulge) * (f1 - f0));
        }
        out.startWidth = v.startWidth + (v.endWidth - v.startWidth) * f0;
        out.endWidth = v.startWidth + (v.endWidth - v.startWidth) * f1;
        result.vertices.push_back(out);
    }
    PlanarVertex end;
    end.point = pointAt(to);
    result.vertices.push_back(end);
    return result;
}

}  // namespace sdk::detail

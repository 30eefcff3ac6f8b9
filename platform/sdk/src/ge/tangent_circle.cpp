// OdGeCircArc3d::set(curve1, curve2, radius, ...): the circle of a given radius tangent to
// two coplanar curves. Lines and circles are solved in closed form; other curves' offsets
// are sampled as polylines whose crossings seed a Newton solve of the centre equation for
// each choice of sides.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/linear_ent3d.h>
#include <sdk/ge/plane.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "curve_numerics.h"
#include "intersect.h"
#include "tangent_circle.h"

namespace {

using odge::detail::Curve2;
using odge::detail::Frame;
using odge::detail::segmentsCross;
using odge::detail::tangentNewton;
using odge::detail::TangentSearch;
using odge::detail::TangentSolution;
using odge::detail::TangentSolutions;

OdGeVector2d perp(const OdGeVector2d& v) {
    return {-v.y, v.x};
}

// The parameter range to search: the curve's interval, or for an unbounded line the stretch
// around the other curve.
void searchRange(const Curve2& c, const Curve2& other, double radius, double& lo, double& hi) {
    lo = c.lo;
    hi = c.hi;
    if (c.boundedLo && c.boundedHi) {
        return;
    }
    OdGePoint3dArray pts;
    other.curve->getSamplePoints(33, pts);
    double a = 0.0, b = 0.0;
    const double dd = c.d.lengthSqrd();
    for (unsigned i = 0; i < pts.size() && dd > 0.0; ++i) {
        const double s = (c.frame->map(pts[i]) - c.p).dotProduct(c.d) / dd;
        a = (i == 0) ? s : std::min(a, s);
        b = (i == 0) ? s : std::max(b, s);
    }
    const double margin = (b - a) + 4.0 * radius / std::max(std::sqrt(dd), 1e-300) + 1.0;
    lo = c.boundedLo ? c.lo : a - margin;
    hi = c.boundedHi ? c.hi : b + margin;
}

std::vector<double> sampleParams(const Curve2& c, double lo, double hi) {
    if (c.kind == Curve2::Kind::Linear) {
        return {lo, hi};
    }
    constexpr int kSamples = odge::detail::kTangentSamples;
    std::vector<double> ts;
    for (int i = 0; i <= kSamples; ++i) {
        ts.push_back(i == kSamples ? hi : lo + (hi - lo) * i / kSamples);
    }
    return ts;
}

struct PointAndNormal {
    OdGePoint2d point;
    OdGeVector2d normal;
};

std::vector<PointAndNormal> pointsAndNormals(const Curve2& c, const std::vector<double>& ts) {
    std::vector<PointAndNormal> samples;
    samples.reserve(ts.size());
    for (double t : ts) {
        const odge::detail::CurveSample s = odge::detail::sampleAt(c, t);
        OdGeVector2d n, dn;
        normalAndRate(s, n, dn);
        samples.push_back({s.point, n});
    }
    return samples;
}

std::vector<OdGePoint2d> offsetPoints(const std::vector<PointAndNormal>& samples, double by) {
    std::vector<OdGePoint2d> points;
    points.reserve(samples.size());
    for (const PointAndNormal& s : samples) {
        points.push_back(s.point + s.normal * by);
    }
    return points;
}

// A segment's bounding box, grown by more than the slack segmentsCross allows.
struct Box {
    double x0, y0, x1, y1;
};

Box segmentBox(const OdGePoint2d& p, const OdGePoint2d& q) {
    const double grow = 1e-8 * (std::fabs(q.x - p.x) + std::fabs(q.y - p.y));
    return {std::min(p.x, q.x) - grow, std::min(p.y, q.y) - grow, std::max(p.x, q.x) + grow,
            std::max(p.y, q.y) + grow};
}

// A segment of a sampled offset with what the pair test asks of it.
struct Segment {
    Box box;
    OdGeVector2d d;  // from its start to its end
    double lengthSqrd;
};

std::vector<Segment> segmentsOf(const std::vector<OdGePoint2d>& points) {
    std::vector<Segment> segments;
    segments.reserve(points.empty() ? 0 : points.size() - 1);
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
        const OdGeVector2d d = points[j + 1] - points[j];
        segments.push_back({segmentBox(points[j], points[j + 1]), d, d.lengthSqrd()});
    }
    return segments;
}

// True when segmentsCross would refuse the pair: boxes apart, and the segments far enough
// from parallel that its crossing parameters are exact to well within the boxes' growth.
// Nearly parallel pairs are left to segmentsCross itself.
bool cannotCross(const Segment& a, const Segment& b) {
    if (a.box.x1 >= b.box.x0 && b.box.x1 >= a.box.x0 && a.box.y1 >= b.box.y0 &&
        b.box.y1 >= a.box.y0) {
        return false;
    }
    const double den = a.d.crossProduct(b.d);
    return den * den >= 1e-12 * a.lengthSqrd * b.lengthSqrd;
}

// A direction's place in a half turn, in [0, 2): growing with the angle, never faster than
// it, and the same for a direction and its opposite. Null for a zero direction.
std::optional<double> halfTurnPlace(OdGeVector2d d) {
    if (d.y < 0.0 || (d.y == 0.0 && d.x < 0.0)) {
        d = -d;
    }
    const double sum = std::fabs(d.x) + d.y;
    if (!(sum > 0.0)) {
        return std::nullopt;
    }
    return d.x >= 0.0 ? d.y / sum : 1.0 + -d.x / sum;
}

// The segments of a sampled offset that one segment may cross, so that the others need no
// look: those whose boxes meet its box (found through a grid), and those nearly parallel to
// it, which cannotCross leaves to segmentsCross. Any segment is a candidate when a point is
// not finite.
class CrossingCandidates {
  public:
    explicit CrossingCandidates(const std::vector<OdGePoint2d>& points)
        : m_segments(segmentsOf(points)), m_seen(m_segments.size(), 0) {
        const std::size_t n = m_segments.size();
        m_all = std::any_of(points.begin(), points.end(), [](const OdGePoint2d& p) {
            return !std::isfinite(p.x) || !std::isfinite(p.y);
        });
        if (m_all || n == 0) {
            return;
        }
        m_x0 = m_segments[0].box.x0;
        m_y0 = m_segments[0].box.y0;
        double x1 = m_segments[0].box.x1, y1 = m_segments[0].box.y1;
        for (const Segment& segment : m_segments) {
            const Box& b = segment.box;
            m_x0 = std::min(m_x0, b.x0);
            m_y0 = std::min(m_y0, b.y0);
            x1 = std::max(x1, b.x1);
            y1 = std::max(y1, b.y1);
        }
        m_side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
        m_cellX = std::max((x1 - m_x0) / m_side, 1e-300);
        m_cellY = std::max((y1 - m_y0) / m_side, 1e-300);
        m_cells.resize(static_cast<std::size_t>(m_side * m_side));
        for (std::size_t j = 0; j < n; ++j) {
            int cx0, cx1, cy0, cy1;
            cellRange(m_segments[j].box, cx0, cx1, cy0, cy1);
            for (int cy = cy0; cy <= cy1; ++cy) {
                for (int cx = cx0; cx <= cx1; ++cx) {
                    m_cells[static_cast<std::size_t>(cy * m_side + cx)].push_back(j);
                }
            }
            if (const auto place = halfTurnPlace(m_segments[j].d)) {
                m_places.emplace_back(*place, j);
            }
        }
        std::sort(m_places.begin(), m_places.end());
    }

    const Segment& segment(std::size_t j) const { return m_segments[j]; }

    // The candidates for a segment, in ascending order.
    void find(const Segment& segment, std::vector<std::size_t>& out) {
        out.clear();
        const Box& box = segment.box;
        const std::size_t n = m_segments.size();
        if (m_all) {
            for (std::size_t j = 0; j < n; ++j) {
                out.push_back(j);
            }
            return;
        }
        if (n == 0) {
            return;
        }
        const auto take = [&](std::size_t j) {
            if (!m_seen[j]) {
                m_seen[j] = 1;
                out.push_back(j);
            }
        };
        if (box.x1 >= m_x0 && box.y1 >= m_y0 && box.x0 <= m_x0 + m_cellX * m_side &&
            box.y0 <= m_y0 + m_cellY * m_side) {
            int cx0, cx1, cy0, cy1;
            cellRange(box, cx0, cx1, cy0, cy1);
            for (int cy = cy0; cy <= cy1; ++cy) {
                for (int cx = cx0; cx <= cx1; ++cx) {
                    for (std::size_t j : m_cells[static_cast<std::size_t>(cy * m_side + cx)]) {
                        take(j);
                    }
                }
            }
        }
        // Parallel within about 1e-6 radians (cannotCross's bound) is well inside this.
        constexpr double kNear = 1e-5;
        if (const auto place = halfTurnPlace(segment.d)) {
            const auto visit = [&](double from, double to) {
                auto it = std::lower_bound(m_places.begin(), m_places.end(),
                                           std::make_pair(from, std::size_t{0}));
                for (; it != m_places.end() && it->first <= to; ++it) {
                    take(it->second);
                }
            };
            visit(*place - kNear, *place + kNear);
            if (*place < kNear) {
                visit(2.0 + *place - kNear, 2.0);
            }
            if (*place > 2.0 - kNear) {
                visit(0.0, *place + kNear - 2.0);
            }
        }
        std::sort(out.begin(), out.end());
        for (std::size_t j : out) {
            m_seen[j] = 0;
        }
    }

  private:
    void cellRange(const Box& b, int& cx0, int& cx1, int& cy0, int& cy1) const {
        const auto cell = [this](double v, double origin, double size) {
            const double c = std::floor((v - origin) / size);
            return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(m_side - 1)));
        };
        cx0 = cell(b.x0, m_x0, m_cellX);
        cx1 = cell(b.x1, m_x0, m_cellX);
        cy0 = cell(b.y0, m_y0, m_cellY);
        cy1 = cell(b.y1, m_y0, m_cellY);
    }

    std::vector<Segment> m_segments;
    std::vector<char> m_seen;
    bool m_all = false;
    double m_x0 = 0.0, m_y0 = 0.0, m_cellX = 1.0, m_cellY = 1.0;
    int m_side = 1;
    std::vector<std::vector<std::size_t>> m_cells;
    std::vector<std::pair<double, std::size_t>> m_places;
};

}  // namespace

namespace odge::detail {

bool tangentNewton(const Curve2& a, const Curve2& b, double s1, double s2,
                   const TangentSearch& search, TangentSolution& sol) {
    const double r = search.r, scale = search.scale;
    const double lo1 = search.lo1, hi1 = search.hi1, lo2 = search.lo2, hi2 = search.hi2;
    double t1 = sol.t1, t2 = sol.t2;
    auto residual = [&](double u1, double u2, OdGeVector2d& f, OdGeVector2d& j1, OdGeVector2d& j2) {
        const CurveSample sa = sampleAt(a, u1), sb = sampleAt(b, u2);
        OdGeVector2d n1, dn1, n2, dn2;
        normalAndRate(sa, n1, dn1);
        normalAndRate(sb, n2, dn2);
        f = (sa.point + n1 * (s1 * r)) - (sb.point + n2 * (s2 * r));
        j1 = sa.d1 + dn1 * (s1 * r);
        j2 = -(sb.d1 + dn2 * (s2 * r));
    };
    OdGeVector2d f, j1, j2;
    residual(t1, t2, f, j1, j2);
    double fLength = f.length();
    for (int iter = 0; iter < 40; ++iter) {
        if (fLength <= 1e-12 * scale) {
            break;
        }
        const double det = j1.crossProduct(j2);
        if (std::fabs(det) <= 1e-300) {
            return false;
        }
        // Solve [j1 j2] (d1, d2) = -f by Cramer's rule.
        double d1 = -f.crossProduct(j2) / det;
        double d2 = -j1.crossProduct(f) / det;
        // Halve the step until the residual drops, so a far seed cannot run away.
        bool improved = false;
        for (int k = 0; k < 30 && !improved; ++k) {
            const double u1 = std::clamp(t1 + d1, lo1, hi1), u2 = std::clamp(t2 + d2, lo2, hi2);
            OdGeVector2d g, k1, k2;
            residual(u1, u2, g, k1, k2);
            const double gLength = g.length();
            if (gLength < fLength) {
                t1 = u1;
                t2 = u2;
                f = g;
                fLength = gLength;
                j1 = k1;
                j2 = k2;
                improved = true;
            }
            d1 *= 0.5;
            d2 *= 0.5;
        }
        if (!improved) {
            break;
        }
    }
    if (fLength > 1e-9 * scale) {
        return false;
    }
    const CurveSample at1 = sampleAt(a, t1);
    OdGeVector2d n1, dn1;
    normalAndRate(at1, n1, dn1);
    sol = {t1, t2, at1.point + n1 * (s1 * r)};
    return true;
}

}  // namespace odge::detail

namespace {

// Two parallel lines 2r apart: every centre on the middle line fits; the one between the
// picks' feet is taken.
bool parallelLines(const Curve2& a, const Curve2& b, double r, double p1, double p2, double tol,
                   TangentSolution& sol) {
    const OdGeVector2d da = a.d.normal();
    if (da.isZeroLength() || std::fabs(da.crossProduct(b.d.normal())) > 1e-12) {
        return false;
    }
    const double dist = std::fabs(da.crossProduct(b.p - a.p));
    if (std::fabs(dist - 2.0 * r) > tol) {
        return false;
    }
    const OdGePoint2d q1 = a.at(p1), q2 = b.at(p2);
    const OdGePoint2d mid = q1 + (q2 - q1) * 0.5;
    // The middle point's feet on each line.
    const double t1 = (mid - a.p).dotProduct(a.d) / a.d.lengthSqrd();
    const double t2 = (mid - b.p).dotProduct(b.d) / b.d.lengthSqrd();
    const OdGePoint2d f1 = a.at(t1);
    const OdGeVector2d toB = perp(da) * (da.crossProduct(b.p - a.p) > 0 ? 1.0 : -1.0);
    sol = {t1, t2, f1 + toB * r};
    return true;
}

// The line a straight curve runs along: a line itself, or a curve of another kind that is
// straight (a spline through points in a row), which lies in every plane through its line
// and so fixes no plane of its own. Null for a curve that is not straight.
const OdGeLinearEnt3d* lineOf(const OdGeCurve3d& c, OdGeLine3d& storage) {
    if (c.isKindOf(OdGe::kLinearEnt3d)) {
        return &static_cast<const OdGeLinearEnt3d&>(c);
    }
    return c.isLinear(storage) ? &storage : nullptr;
}

// The plane both curves lie in; false when there is none.
bool commonPlane(const OdGeCurve3d& c1, const OdGeCurve3d& c2, OdGeVector3d& normal) {
    const OdGeTol& tol = OdGeContext::gTol;
    OdGeLine3d storage1, storage2;
    const OdGeLinearEnt3d *line1 = lineOf(c1, storage1), *line2 = lineOf(c2, storage2);
    OdGePlane plane;
    if (line1 && line2) {
        if (!line1->isCoplanarWith(*line2, plane, tol) || line1->isColinearTo(*line2, tol)) {
            return false;
        }
        normal = plane.normal();
        return true;
    }
    if (line1 || line2) {
        const OdGeLinearEnt3d& line = line1 ? *line1 : *line2;
        const OdGeCurve3d& other = line1 ? c2 : c1;
        if (!other.isPlanar(plane, tol) || !line.isOn(plane, OdGeTol(1e-9, 1e-9))) {
            return false;
        }
        normal = plane.normal();
        return true;
    }
    OdGePlane p2;
    if (!c1.isPlanar(plane, tol) || !c2.isPlanar(p2, tol) ||
        !plane.isCoplanarTo(p2, OdGeTol(1e-9, 1e-9))) {
        return false;
    }
    normal = plane.normal();
    return true;
}

// The general method: each curve is sampled once, its offsets to either side are made
// from the samples, and each crossing of two offsets seeds Newton's method.
void sampledTangents(const Curve2& a, const Curve2& b, const TangentSearch& search,
                     std::vector<TangentSolution>& found) {
    const double radius = search.r;
    const std::vector<double> ts1 = sampleParams(a, search.lo1, search.hi1);
    const std::vector<double> ts2 = sampleParams(b, search.lo2, search.hi2);
    const std::vector<PointAndNormal> p1 = pointsAndNormals(a, ts1), p2 = pointsAndNormals(b, ts2);
    // Each offset and its segments are made once, for the side combinations to share.
    constexpr double kSides[] = {1.0, -1.0};
    const std::vector<OdGePoint2d> o1[] = {offsetPoints(p1, kSides[0] * radius),
                                           offsetPoints(p1, kSides[1] * radius)};
    const std::vector<OdGePoint2d> o2[] = {offsetPoints(p2, kSides[0] * radius),
                                           offsetPoints(p2, kSides[1] * radius)};
    const std::vector<Segment> segments1[] = {segmentsOf(o1[0]), segmentsOf(o1[1])};
    // Looking pairs up pays only when both offsets have many segments.
    const bool lookUp = o1[0].size() * o2[0].size() > 4096;
    const std::vector<Segment> segments2[] = {lookUp ? std::vector<Segment>{} : segmentsOf(o2[0]),
                                              lookUp ? std::vector<Segment>{} : segmentsOf(o2[1])};
    std::optional<CrossingCandidates> candidates[2];
    std::vector<std::size_t> near;
    for (int side1 = 0; side1 < 2; ++side1) {
        for (int side2 = 0; side2 < 2; ++side2) {
            const std::vector<OdGePoint2d>& from = o1[side1];
            const std::vector<OdGePoint2d>& to = o2[side2];
            // Tries one pair of segments; a crossing seeds Newton's method.
            const auto tryPair = [&](std::size_t i, const Segment& first, std::size_t j,
                                     const Segment& second) {
                double sa, sb;
                if (cannotCross(first, second) ||
                    !segmentsCross(from[i], from[i + 1], to[j], to[j + 1], sa, sb)) {
                    return;
                }
                TangentSolution sol{
                    ts1[i] + (ts1[i + 1] - ts1[i]) * sa, ts2[j] + (ts2[j + 1] - ts2[j]) * sb, {}};
                if (tangentNewton(a, b, kSides[side1], kSides[side2], search, sol)) {
                    found.push_back(sol);
                }
            };
            if (lookUp && !candidates[side2]) {
                candidates[side2].emplace(to);
            }
            for (std::size_t i = 0; i < segments1[side1].size(); ++i) {
                const Segment& first = segments1[side1][i];
                if (lookUp) {
                    candidates[side2]->find(first, near);
                    for (const std::size_t j : near) {
                        tryPair(i, first, j, candidates[side2]->segment(j));
                    }
                } else {
                    for (std::size_t j = 0; j < segments2[side2].size(); ++j) {
                        tryPair(i, first, j, segments2[side2][j]);
                    }
                }
            }
        }
    }
}

// The largest distance from the plane's origin of a circle's points in [lo, hi].
double circleReach(const Curve2& c, double lo, double hi) {
    double reach = std::max(c.at(lo).asVector().length(), c.at(hi).asVector().length());
    const OdGeVector2d out = c.c.asVector();
    if (!out.isZeroLength() && c.conicParam(c.c + out) <= hi) {
        reach = std::max(reach, out.length() + c.u.length());
    }
    return reach;
}

}  // namespace

OdGeCircArc3d& OdGeCircArc3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                  double radius, double& param1, double& param2, bool& success) {
    success = false;
    OdGeVector3d normal;
    if (!(radius > 0.0) || !commonPlane(curve1, curve2, normal)) {
        return *this;
    }
    const Frame frame(normal);
    const Curve2 a(curve1, frame), b(curve2, frame);
    TangentSearch search{radius, 0.0, 0.0, 0.0, 0.0, radius};
    searchRange(a, b, radius, search.lo1, search.hi1);
    searchRange(b, a, radius, search.lo2, search.hi2);
    const bool closed = odge::detail::hasClosedForm(a, b);
    if (closed && a.kind == Curve2::Kind::Conic) {
        search.scale = std::max(radius, circleReach(a, search.lo1, search.hi1));
    } else if (a.kind == Curve2::Kind::Linear) {
        search.scale = std::max(
            {radius, a.at(search.lo1).asVector().length(), a.at(search.hi1).asVector().length()});
    } else {
        for (double t : sampleParams(a, search.lo1, search.hi1)) {
            search.scale = std::max(search.scale, a.at(t).asVector().length());
        }
    }

    // Closed forms fill a fixed buffer, the general method a vector.
    TangentSolutions fixed;
    std::vector<TangentSolution> sampled;
    const double tol = OdGeContext::gTol.equalPoint();
    TangentSolution par{};
    if (a.kind == Curve2::Kind::Linear && b.kind == Curve2::Kind::Linear &&
        parallelLines(a, b, radius, param1, param2, std::max(tol, 1e-9 * search.scale), par)) {
        if (closed) {
            fixed.push(par);
        } else {
            sampled.push_back(par);
        }
    }
    if (closed) {
        odge::detail::closedFormTangents(a, b, search, fixed);
    } else {
        sampledTangents(a, b, search, sampled);
    }
    const std::span<const TangentSolution> found =
        closed ? std::span<const TangentSolution>(fixed.begin(), fixed.end()) : sampled;
    if (found.empty()) {
        return *this;
    }
    // The circle whose tangency points lie nearest the given parameters' points.
    const OdGePoint3d pick1 = curve1.evalPoint(param1), pick2 = curve2.evalPoint(param2);
    const TangentSolution* best = nullptr;
    double bestScore = 0.0;
    OdGePoint3d t1, t2;
    for (const TangentSolution& s : found) {
        const OdGePoint3d q1 = curve1.evalPoint(s.t1), q2 = curve2.evalPoint(s.t2);
        const double score = q1.distanceTo(pick1) + q2.distanceTo(pick2);
        if (!best || score < bestScore - 1e-12 * search.scale) {
            best = &s;
            bestScore = score;
            t1 = q1;
            t2 = q2;
        }
    }
    // Back to 3D: the centre is the first tangency point moved along the radius.
    const OdGePoint3d c =
        frame.toWorld(OdGePoint3d(best->center.x, best->center.y, frame.inPlane(t1).z));
    const OdGeVector3d u1 = t1 - c, u2 = t2 - c;
    OdGeVector3d n = normal.normal();
    double sweep = u1.angleTo(u2, n);
    if (sweep > std::numbers::pi + 1e-12) {
        n = -n;
        sweep = u1.angleTo(u2, n);
    }
    set(c, n, u1, radius, 0.0, sweep);
    param1 = best->t1;
    param2 = best->t2;
    success = true;
    return *this;
}

// Lines and conics that cross cleanly, answered without the general path's polish, merge
// and re-evaluation: the hits are computed once in extended precision (the exact crossings
// rounded once), and every decision the general path would take on them (ends, seam,
// ranges, merging, the final gap check) is taken here only where its outcome is certain by
// a wide margin. Anything closer (a tangency, a crossing near an end or the seam, a touch
// candidate within reach, coordinates so large that rounding nears the tolerance) is left
// to the general path.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/linear_ent3d.h>

#include <algorithm>
#include <cmath>

#include "curve_numerics.h"
#include "intersect.h"

namespace odge::detail {

namespace {

using Real = long double;
constexpr Real kTwoPiL = 6.283185307179586476925286766559005768L;
// Rounding of a double relative to the magnitudes involved.
constexpr double kEps = 0x1p-52;
// Bound on the rounding of a point or gap the general path evaluates, in units of kEps
// times the coordinates' size: each evaluation rounds a few times.
constexpr double kRoundings = 16.0;
// Parameters closer than this (relative) to an end, the seam or a range bound are decided
// by the general path; its answers differ from ours only by rounding, far below this.
constexpr double kParamMargin = 1e-9;

struct V {
    Real x, y;
};
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
V operator*(V a, Real s) {
    return {a.x * s, a.y * s};
}
Real dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
Real cross(V a, V b) {
    return a.x * b.y - a.y * b.x;
}
V ld(const OdGePoint2d& p) {
    return {p.x, p.y};
}
V ld(const OdGeVector2d& p) {
    return {p.x, p.y};
}

// A conic as its evaluator draws it, in the working plane: centre + u cos t + v sin t.
struct Conic {
    V centre, u, v;
    Real det;
    Real stretch;  // a lower bound of the smallest stretch of (u, v): gaps in conic
                   // coordinates times this are gaps in the plane, at least
    bool circle;   // a circle in the plane: radius |u|
    Real radius;

    // Conic coordinates of a vector: the inverse of (u, v) applied to it.
    V coords(V w) const { return {cross(w, v) / det, cross(u, w) / det}; }
};

Conic conicOf(const Curve2& c) {
    Conic k;
    k.u = ld(c.u);
    k.v = ld(c.v);
    // A circle is drawn from its anchor (its point at 0), an ellipse from its centre.
    k.centre = c.curve->type() == OdGe::kCircArc3d ? ld(c.a0) - k.u : ld(c.c);
    k.det = cross(k.u, k.v);
    k.stretch = std::fabs(k.det) / std::sqrt(dot(k.u, k.u) + dot(k.v, k.v));
    k.circle = isPlaneCircle(c);
    k.radius = std::sqrt(dot(k.u, k.u));
    return k;
}

// The angle of a point in conic coordinates, in the curve's turn [lo, lo + 2pi).
Real angleOf(V w, double lo) {
    const Real t = std::atan2(w.y, w.x);
    return t - kTwoPiL * std::floor((t - lo) / kTwoPiL);
}

enum class Fit { Keep, Drop, Unsure };

// What the general path does with parameter t of c (its interval, then the caller's
// range), when that is certain: margin is far beyond its rounding and tolerances.
Fit fit(const Curve2& c, Real t, Real margin, const OdGeInterval& range) {
    const auto near = [&](Real bound) { return std::fabs(t - bound) <= margin; };
    Fit f = Fit::Keep;
    if (c.kind == Curve2::Kind::Conic) {
        // t lies in [lo, lo + 2pi); near either end of the turn it may wrap.
        if (near(c.lo) || near(c.lo + kTwoPiL)) {
            return Fit::Unsure;
        }
        if (!c.periodic) {
            if (near(c.hi)) {
                return Fit::Unsure;
            }
            f = t < c.hi ? Fit::Keep : Fit::Drop;
        }
    } else {
        if ((c.boundedLo && near(c.lo)) || (c.boundedHi && near(c.hi))) {
            return Fit::Unsure;
        }
        if ((c.boundedLo && t < c.lo) || (c.boundedHi && t > c.hi)) {
            f = Fit::Drop;
        }
    }
    const double tol = range.tolerance();
    if (range.isBoundedBelow()) {
        const Real bound = Real(range.lowerBound()) - tol;
        if (near(bound)) {
            return Fit::Unsure;
        }
        f = t < bound ? Fit::Drop : f;
    }
    if (range.isBoundedAbove()) {
        const Real bound = Real(range.upperBound()) + tol;
        if (near(bound)) {
            return Fit::Unsure;
        }
        f = t > bound ? Fit::Drop : f;
    }
    return f;
}

// Size of a curve's coordinates, for the rounding of what is evaluated on it; for a line
// up to its parameter reach.
double sizeOf(const OdGeCurve3d& c, double reach) {
    if (c.isKindOf(OdGe::kLinearEnt3d)) {
        const OdGeLinearEnt3d& l = static_cast<const OdGeLinearEnt3d&>(c);
        return l.pointOnLine().asVector().length() +
               CurveAccess::deriv(c, 0.0).length() * (1.0 + reach);
    }
    if (c.type() == OdGe::kCircArc3d) {
        const OdGeCircArc3d& a = static_cast<const OdGeCircArc3d&>(c);
        return a.center().asVector().length() + 2.0 * a.radius();
    }
    const OdGeEllipArc3d& e = static_cast<const OdGeEllipArc3d&>(c);
    return e.center().asVector().length() + 2.0 * e.majorRadius() + 2.0 * e.minorRadius();
}

class Collector {
  public:
    Collector(const Curve2& c1, const Curve2& c2, const OdGeInterval& r1, const OdGeInterval& r2,
              DirectHits& out)
        : m_c1(c1), m_c2(c2), m_r1(r1), m_r2(r2), m_out(out) {
        m_out.count = 0;
    }
    // A crossing at (t1, t2) with the parameter margins of each curve; false when its fate
    // is not certain.
    bool add(Real t1, Real m1, Real t2, Real m2) {
        const Fit f1 = fit(m_c1, t1, m1, m_r1), f2 = fit(m_c2, t2, m2, m_r2);
        if (f1 == Fit::Unsure || f2 == Fit::Unsure) {
            return false;
        }
        if (f1 == Fit::Keep && f2 == Fit::Keep) {
            m_out.hits[m_out.count++] = {static_cast<double>(t1), static_cast<double>(t2)};
        }
        return true;
    }
    void sort() {
        std::sort(m_out.hits, m_out.hits + m_out.count,
                  [](const Hit& a, const Hit& b) { return a.t1 < b.t1; });
    }

  private:
    const Curve2 &m_c1, &m_c2;
    const OdGeInterval &m_r1, &m_r2;
    DirectHits& m_out;
};

Real margin(Real t, Real speed, double ptol) {
    return 4.0L * ptol / speed + kParamMargin * (1.0L + std::fabs(t));
}

// A line against a conic in conic coordinates, where the conic is the unit circle and the
// line A + s B: the general path's closed form, in extended precision.
bool lineConic(const Curve2& line, const Curve2& conic, bool lineFirst, double ptol, double slack,
               Collector& hits) {
    const Conic k = conicOf(conic);
    const V A = k.coords(ld(line.p) - k.centre), B = k.coords(ld(line.d));
    const Real bb = dot(B, B), ab = dot(A, B), aa = dot(A, A);
    if (!(bb > 0.0L)) {
        return false;
    }
    const Real disc = ab * ab - bb * (aa - 1.0L);
    // Both the gap between the curves midway between the two crossings (the sagitta of
    // their chord) and the gap at the line's point nearest the centre (the touch
    // candidate) are at least this; far beyond the tolerance, nothing merges or touches.
    const Real rho = std::sqrt(std::max(aa - ab * ab / bb, Real(0)));
    const Real apart =
        k.stretch * std::min(std::fabs(disc) / (2.0L * bb), std::fabs(disc) / bb / (1.0L + rho));
    if (!(apart > 2.0L * ptol + slack)) {
        return false;
    }
    if (disc < 0.0L) {
        return true;
    }
    const Real r = std::sqrt(disc);
    const Real q = -(ab + std::copysign(r, ab));
    const Real lineSpeed = std::sqrt(dot(ld(line.d), ld(line.d)));
    for (const Real s : {q / bb, (aa - 1.0L) / q}) {
        const Real t = angleOf(A + B * s, conic.lo);
        const Real ms = margin(s, lineSpeed, ptol), mt = margin(t, k.stretch, ptol);
        if (!(lineFirst ? hits.add(s, ms, t, mt) : hits.add(t, mt, s, ms))) {
            return false;
        }
    }
    return true;
}

// The gap between b and a's point at t: an arc may end where it touches the other circle.
Real endGap(const Curve2& a, double t, const Conic& b) {
    // At 0 the point is the anchor itself.
    const V q = t == 0.0 ? ld(a.a0) : ld(a.at(t));
    const V w = q - b.centre;
    return std::fabs(std::sqrt(dot(w, w)) - b.radius);
}

// Two circles of the plane: the general path's closed form, in extended precision.
bool circleCircle(const Curve2& a, const Curve2& b, double ptol, double slack, Collector& hits) {
    const Conic ka = conicOf(a), kb = conicOf(b);
    if (!ka.circle || !kb.circle) {
        return false;
    }
    const Real ra = ka.radius, rb = kb.radius;
    const V dc = kb.centre - ka.centre;
    const Real dd = dot(dc, dc), dist = std::sqrt(dd);
    if (!(dist > 1e-12L * (ra + rb))) {
        return false;
    }
    // The general path merges hits whose curves meet midway, reports the points of a
    // nearest to and farthest from b's centre that touch b, and a's ends that touch b;
    // the midway points of both circles lie on the line of centres, so all those gaps are
    // among these, or are measured at the ends.
    const Real apart =
        std::min({std::fabs(dist + rb - ra), std::fabs(ra + rb - dist), std::fabs(dist + ra - rb)});
    if (!(apart > 2.0L * ptol + slack)) {
        return false;
    }
    const Real endTol = ptol + slack + (a.periodic ? 1e-12L * ra : 0.0L);
    if (!(endGap(a, a.lo, kb) > endTol)) {
        return false;
    }
    // A full circle ends where it starts, to within its sweep's tolerance.
    if (!a.periodic && !(endGap(a, a.hi, kb) > endTol)) {
        return false;
    }
    const Real along = (dd + ra * ra - rb * rb) / (2.0L * dist);
    const Real h2 = (ra - along) * (ra + along);
    if (h2 <= 0.0L) {
        return true;  // apart, or one inside the other
    }
    const V foot = ka.centre + dc * (along / dist);
    const V across = V{-dc.y, dc.x} * (std::sqrt(h2) / dist);
    for (const V p : {foot + across, foot - across}) {
        const Real ta = angleOf(ka.coords(p - ka.centre), a.lo);
        const Real tb = angleOf(kb.coords(p - kb.centre), b.lo);
        if (!hits.add(ta, margin(ta, ra, ptol), tb, margin(tb, rb, ptol))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool intersectDirect(const OdGeCurve3d& c1, const OdGeCurve3d& c2, const OdGeInterval& range1,
                     const OdGeInterval& range2, const OdGeVector3d& normal, double ptol,
                     DirectHits& out) {
    const Frame frame(normal);
    const Curve2 a(c1, frame), b(c2, frame);
    using K = Curve2::Kind;
    const bool lineConicPair =
        (a.kind == K::Linear && b.kind == K::Conic) || (a.kind == K::Conic && b.kind == K::Linear);
    const bool conics = a.kind == K::Conic && b.kind == K::Conic;
    if (!lineConicPair && !conics) {
        return false;
    }
    // The conic must be usable in conic coordinates, as the general path asks.
    OdGeVector2d w;
    if ((a.kind == K::Conic && !a.conicCoords(OdGeVector2d(1, 0), w)) ||
        (b.kind == K::Conic && !b.conicCoords(OdGeVector2d(1, 0), w))) {
        return false;
    }
    Collector hits(a, b, range1, range2, out);
    bool done = false;
    if (lineConicPair) {
        const bool lineFirst = a.kind == K::Linear;
        const Curve2& line = lineFirst ? a : b;
        const Curve2& conic = lineFirst ? b : a;
        // A line's reach: the parameters where it can meet the conic.
        const OdGeVector2d toConic = conic.c - line.p;
        const double reach = (toConic.length() + conic.u.length() + conic.v.length()) /
                             std::max(line.d.length(), 1e-300);
        const double slack =
            kRoundings * kEps * (sizeOf(*line.curve, reach) + sizeOf(*conic.curve, 0.0));
        done = 2.0 * slack < ptol && lineConic(line, conic, lineFirst, ptol, slack, hits);
    } else {
        const double slack = kRoundings * kEps * (sizeOf(c1, 0.0) + sizeOf(c2, 0.0));
        done = 2.0 * slack < ptol && circleCircle(a, b, ptol, slack, hits);
    }
    if (!done) {
        out.count = 0;
        return false;
    }
    hits.sort();
    return true;
}

}  // namespace odge::detail

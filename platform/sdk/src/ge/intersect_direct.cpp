// Lines and conics that cross cleanly, answered without the general path's polish, merge
// and checks: the hits are computed once in extended precision (the exact crossings rounded
// once), and every decision the general path would take on them (ends, seam, ranges,
// merging, the final gap check) is taken here only where its outcome is certain by a wide
// margin. Anything closer (a tangency, a crossing near an end or the seam, a touch candidate
// within reach, coordinates so large that rounding nears the tolerance) is left to the
// general path.
#include <algorithm>
#include <cmath>

#include "../base/two_pi.h"
#include "direct_crossings.h"
#include "intersect.h"

namespace odge::detail {

namespace direct {

using sdk::detail::kTwoPi;

Fit fit(const Curve2& c, double t, double margin, const OdGeInterval& range) {
    const auto near = [&](double bound) { return std::fabs(t - bound) <= margin; };
    Fit f = Fit::Keep;
    if (c.kind == Curve2::Kind::Conic) {
        // t lies in [lo, lo + 2pi); near either end of the turn it may wrap.
        if (near(c.lo) || near(c.lo + kTwoPi)) {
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
        const double bound = range.lowerBound() - tol;
        if (near(bound)) {
            return Fit::Unsure;
        }
        f = t < bound ? Fit::Drop : f;
    }
    if (range.isBoundedAbove()) {
        const double bound = range.upperBound() + tol;
        if (near(bound)) {
            return Fit::Unsure;
        }
        f = t > bound ? Fit::Drop : f;
    }
    return f;
}

}  // namespace direct

namespace {

using namespace direct;

// Bound on the rounding of a point or gap the general path evaluates, in units of kEps
// times the coordinates' size: each evaluation rounds a few times.
constexpr double kRoundings = 16.0;

// Size of a curve's coordinates (at least their length), for the rounding of what is
// evaluated on it; for a line up to its parameter reach.
double sizeOf(const Curve2& c, double reach) {
    return c.kind == Curve2::Kind::Linear ? c.baseSize + c.spanSize * (1.0 + reach)
                                          : c.baseSize + c.spanSize;
}

// The conic met by a line, or one of two circles, in the working plane as its evaluator
// draws it: centre + u cos t + v sin t, with the view's own double axes (which widen to
// extended precision exactly; the ellipse pairs map the 3D axes in extended precision
// instead). Built from data alone, so that no call interrupts the
// extended-precision work that follows: a call would spill every value in flight.
struct PlaneConic {
    explicit PlaneConic(const Curve2& c)
        : u(c.u),
          v(c.v),
          // A circle is drawn from its anchor (its point at 0), an ellipse from its centre.
          centre(c.circle ? V{Real(c.a0.x) - u.x, Real(c.a0.y) - u.y} : ld(c.c)),
          det(Real(u.x) * v.y - Real(u.y) * v.x) {}

    // Conic coordinates of w times det (the adjugate of (u, v) applied to it).
    V scaledCoords(V w) const { return {w.x * v.y - w.y * v.x, u.x * w.y - u.y * w.x}; }
    Real radius() const { return std::sqrt(Real(u.x) * u.x + Real(u.y) * u.y); }
    // A lower bound of the smallest stretch of (u, v): gaps in conic coordinates times this
    // are gaps in the plane, at least.
    double stretch() const {
        return std::fabs(static_cast<double>(det)) / std::sqrt(u.lengthSqrd() + v.lengthSqrd());
    }
    // The angle in the curve's turn of a point given by scaledCoords.
    Real angleOfScaled(V w, double lo) const {
        return angleInTurn(det < 0 ? V{-w.x, -w.y} : w, lo);
    }

    OdGeVector2d u, v;
    V centre;
    Real det;
};

// A line against a conic in conic coordinates, where the conic is the unit circle and the
// line A + s B: the general path's closed form, in extended precision.
bool lineConic(const Curve2& line, const Curve2& conic, bool lineFirst, double ptol, double slack,
               Collector& hits) {
    const PlaneConic k(conic);
    const double stretch = k.stretch();
    // In conic coordinates times det the conic is the circle of radius |det|, the line
    // A + s B.
    const V A = k.scaledCoords(ld(line.p) - k.centre), B = k.scaledCoords(ld(line.d));
    const Real bb = dot(B, B), ab = dot(A, B), aa = dot(A, A), det2 = k.det * k.det;
    if (!(bb > 0.0L)) {
        return false;
    }
    const Real aa1 = aa - det2;
    const Real disc = ab * ab - bb * aa1;
    // Both the gap between the curves midway between the two crossings (the sagitta of
    // their chord) and the gap at the line's point nearest the centre (the touch
    // candidate) are at least this; far beyond the tolerance, nothing merges or touches.
    // With rho the distance of that point from the centre (in conic coordinates), the
    // gaps are at least stretch |disc| / (bb max(2, 1 + rho)).
    const double d2 = static_cast<double>(det2);
    const double bbD = static_cast<double>(bb) / d2,
                 absDisc = std::fabs(static_cast<double>(disc)) / d2 / d2,
                 abD = static_cast<double>(ab) / d2;
    const double rho2 = static_cast<double>(aa) / d2 - abD * abD / bbD;
    const double spread = rho2 <= 1.0 ? 2.0 : 1.0 + std::sqrt(rho2);
    if (!(stretch * absDisc > (2.0 * ptol + slack) * bbD * spread)) {
        return false;
    }
    if (disc < 0.0L) {
        return true;
    }
    const Real r = std::sqrt(disc);
    const Real q = -(ab + std::copysign(r, ab));
    // Both roots before either is judged: their arithmetic overlaps.
    const Real s[2] = {q / bb, aa1 / q};
    const double t[2] = {static_cast<double>(k.angleOfScaled(A + B * s[0], conic.lo)),
                         static_cast<double>(k.angleOfScaled(A + B * s[1], conic.lo))};
    const double lineReach = 4.0 * ptol / std::sqrt(line.d.lengthSqrd()),
                 conicReach = 4.0 * ptol / stretch;
    for (int i = 0; i < 2; ++i) {
        const double sD = static_cast<double>(s[i]);
        const double ms = margin(sD, lineReach), mt = margin(t[i], conicReach);
        if (!(lineFirst ? hits.add(sD, ms, t[i], mt) : hits.add(t[i], mt, sD, ms))) {
            return false;
        }
    }
    return true;
}

// The gap between b and a's point at t: an arc may end where it touches the other circle.
double endGap(const Curve2& a, double t, const Curve2& b, double rb) {
    // At 0 the point is the anchor itself.
    const OdGePoint2d q = t == 0.0 ? a.a0 : a.at(t);
    return std::fabs(q.distanceTo(b.c) - rb);
}

// Two circles of the plane: the general path's closed form, in extended precision.
bool circleCircle(const Curve2& a, const Curve2& b, double ptol, double slack, Collector& hits) {
    // The general path's own test for a pair of circles it solves in closed form.
    if (!(std::sqrt((b.c - a.c).lengthSqrd()) > 1e-12 * (a.u.length() + b.u.length()))) {
        return false;
    }
    const PlaneConic ka(a), kb(b);
    const Real ra = ka.radius(), rb = kb.radius();
    const double raD = static_cast<double>(ra), rbD = static_cast<double>(rb);
    // The general path measures the ends' gaps to b in double, from b's stored centre
    // (first: these calls would spill the extended-precision work below).
    const double endTol = 2.0 * ptol + slack + (a.periodic ? 1e-12 * raD : 0.0);
    if (!(endGap(a, a.lo, b, rbD) > endTol)) {
        return false;
    }
    // A full circle ends where it starts, to within its sweep's tolerance.
    if (!a.periodic && !(endGap(a, a.hi, b, rbD) > endTol)) {
        return false;
    }
    const V dc = kb.centre - ka.centre;
    const Real dd = dot(dc, dc), dist = std::sqrt(dd);
    const double distD = static_cast<double>(dist);
    // The general path merges hits whose curves meet midway, reports the points of a
    // nearest to and farthest from b's centre that touch b, and a's ends that touch b;
    // the midway points of both circles lie on the line of centres, so all those gaps are
    // among these, or are measured at the ends.
    const double apart = std::min(
        {std::fabs(distD + rbD - raD), std::fabs(raD + rbD - distD), std::fabs(distD + raD - rbD)});
    if (!(apart > 2.0 * ptol + slack)) {
        return false;
    }
    const Real along = (dd + ra * ra - rb * rb) / (2.0L * dist);
    const Real h2 = (ra - along) * (ra + along);
    if (h2 <= 0.0L) {
        return true;  // apart, or one inside the other
    }
    const Real invDist = 1 / dist;
    const V foot = ka.centre + dc * (along * invDist);
    const V across = V{-dc.y, dc.x} * (std::sqrt(h2) * invDist);
    const V p[2] = {foot + across, foot - across};
    double ta[2], tb[2];
    for (int i = 0; i < 2; ++i) {
        ta[i] = static_cast<double>(ka.angleOfScaled(ka.scaledCoords(p[i] - ka.centre), a.lo));
        tb[i] = static_cast<double>(kb.angleOfScaled(kb.scaledCoords(p[i] - kb.centre), b.lo));
    }
    const double reachA = 4.0 * ptol / raD, reachB = 4.0 * ptol / rbD;
    for (int i = 0; i < 2; ++i) {
        if (!hits.add(ta[i], margin(ta[i], reachA), tb[i], margin(tb[i], reachB))) {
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
    if ((a.kind == K::Conic && !a.axesDet()) || (b.kind == K::Conic && !b.axesDet())) {
        return false;
    }
    Collector hits(a, b, range1, range2, out);
    bool done = false;
    if (lineConicPair) {
        const bool lineFirst = a.kind == K::Linear;
        const Curve2& line = lineFirst ? a : b;
        const Curve2& conic = lineFirst ? b : a;
        // A line's reach: the parameters where it can meet the conic.
        const auto size2 = [](const OdGeVector2d& v) { return std::fabs(v.x) + std::fabs(v.y); };
        const double reach = (size2(conic.c - line.p) + size2(conic.u) + size2(conic.v)) /
                             std::max(std::sqrt(line.d.lengthSqrd()), 1e-300);
        const double slack = kRoundings * kEps * (sizeOf(line, reach) + sizeOf(conic, 0.0));
        done = 2.0 * slack < ptol && lineConic(line, conic, lineFirst, ptol, slack, hits);
    } else {
        const double slack = kRoundings * kEps * (sizeOf(a, 0.0) + sizeOf(b, 0.0));
        done = 2.0 * slack < ptol &&
               (isPlaneCircle(a) && isPlaneCircle(b) ? circleCircle(a, b, ptol, slack, hits)
                                                     : intersectEllipses(a, b, ptol, slack, hits));
    }
    if (!done) {
        out.count = 0;
        return false;
    }
    hits.sort();
    return true;
}

}  // namespace odge::detail

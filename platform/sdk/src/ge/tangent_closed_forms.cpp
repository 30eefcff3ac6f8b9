// Tangent circles of lines and circles in closed form: the offset of a line by r is a line,
// that of a circle a concentric circle, so the centres are where two lines or circles meet
// (at most two per choice of sides). Each meeting point seeds the general method's Newton
// step, which keeps its ranges and its acceptance; the points come in the order in which
// the general method's walk over the sampled offsets would find them.
#include <sdk/ge/circ_arc3d.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "angle_sweep.h"
#include "tangent_circle.h"

namespace odge::detail {

namespace {

bool isCircle(const Curve2& c) {
    return c.kind == Curve2::Kind::Conic && c.curve->type() == OdGe::kCircArc3d;
}

bool isLine(const Curve2& c) {
    return c.kind == Curve2::Kind::Linear;
}

// An offset: the line q + d t, or the circle c + k (u cos t + v sin t).
struct Offset {
    OdGePoint2d q;
    OdGeVector2d d;
    double k = 1.0, radius = 0.0;  // circle: the scale of its radius vector, and R
};

Offset offsetOf(const Curve2& c, double side, double r) {
    Offset o;
    if (isLine(c)) {
        const double len = c.d.length();
        o.q = c.p + OdGeVector2d(-c.d.y, c.d.x) * (side * r / len);
        o.d = c.d;
        return o;
    }
    // The left normal of a circle points to its centre when it turns counterclockwise.
    o.radius = c.u.length();
    const double turn = c.u.crossProduct(c.v) > 0.0 ? 1.0 : -1.0;
    o.q = c.c;
    o.k = 1.0 - side * turn * r / o.radius;
    return o;
}

// The parameter of the circle whose offset passes through p.
double circleParam(const Curve2& c, const Offset& o, const OdGePoint2d& p) {
    return c.conicParam(o.k > 0.0 ? p : c.c + (c.c - p));
}

// Where two offsets meet, up to two points; offsets that pass within touch of each other
// give their nearest point, which Newton's method accepts or refuses as it would a sampled
// seed.
int meet(const Offset& a, bool lineA, const Offset& b, bool lineB, double touch,
         OdGePoint2d (&points)[2]) {
    if (lineB && !lineA) {
        return meet(b, true, a, false, touch, points);
    }
    const double rb = std::fabs(b.k) * b.radius;
    if (lineA) {
        // |q + d t - c|^2 = rb^2; the root without cancellation first.
        const OdGeVector2d e = a.q - b.q;
        const double qa = a.d.lengthSqrd(), qb = a.d.dotProduct(e), qc = e.lengthSqrd() - rb * rb;
        if (qa == 0.0) {
            return 0;
        }
        const double disc = qb * qb - qa * qc;
        if (disc < 0.0) {
            const OdGePoint2d nearest = a.q + a.d * (-qb / qa);
            if (nearest.distanceTo(b.q) - rb > touch) {
                return 0;
            }
            points[0] = nearest;
            return 1;
        }
        const double q = -(qb + std::copysign(std::sqrt(disc), qb));
        const double t1 = q / qa, t2 = q != 0.0 ? qc / q : t1;
        points[0] = a.q + a.d * t1;
        points[1] = a.q + a.d * t2;
        return t1 == t2 ? 1 : 2;
    }
    const double ra = std::fabs(a.k) * a.radius;
    const OdGeVector2d dc = b.q - a.q;
    const double dd = dc.lengthSqrd(), dist = std::sqrt(dd);
    const double along = (dd + ra * ra - rb * rb) / (2.0 * dist);
    const double h2 = ra * ra - along * along;
    if (h2 < 0.0) {
        // Apart, or one inside the other: the gap along the line of the centres.
        const double gap = std::max(dist - (ra + rb), std::fabs(ra - rb) - dist);
        if (gap > touch) {
            return 0;
        }
        points[0] = a.q + dc * ((along < 0.0 ? -ra : ra) / dist);
        return 1;
    }
    const OdGePoint2d foot = a.q + dc * (along / dist);
    const OdGeVector2d across = OdGeVector2d(-dc.y, dc.x) * (std::sqrt(h2) / dist);
    points[0] = foot + across;
    points[1] = foot - across;
    return h2 == 0.0 ? 1 : 2;
}

// The general method's samples of a curve: a line's two ends, else kTangentSamples spans.
int spans(const Curve2& c) {
    return isLine(c) ? 1 : kTangentSamples;
}

// The sampled span of [lo, hi] holding t.
int spanOf(const Curve2& c, double t, double lo, double hi) {
    const int n = spans(c);
    if (n == 1 || !(hi > lo)) {
        return 0;
    }
    return std::clamp(static_cast<int>(std::floor((t - lo) / (hi - lo) * n)), 0, n - 1);
}

// The parameter moved into [lo, hi], allowing the general method's slack at the ends; false
// when it lies outside.
bool intoRange(const Curve2& c, double& t, double lo, double hi) {
    const double slack = 1e-9 * (hi - lo) / spans(c);
    if (!isLine(c) && t > hi + slack && t - kTwoPi >= lo - slack) {
        t -= kTwoPi;
    }
    if (t < lo - slack || t > hi + slack) {
        return false;
    }
    t = std::clamp(t, lo, hi);
    return true;
}

// A line's ends and its unit left normal, as the general method samples them (a line's
// normal is the same at every parameter).
struct LineEnds {
    LineEnds(const Curve2& c, double lo, double hi) : start(c.at(lo)), end(c.at(hi)) {
        OdGeVector2d dn;
        normalAndRate(sampleAt(c, lo), normal, dn);
    }
    OdGePoint2d start, end;
    OdGeVector2d normal;
};

// Two lines: their offsets' one crossing within the lines' ranges, as the general method
// finds it.
void lineLine(const Curve2& a, const Curve2& b, const TangentSearch& search,
              TangentSolutions& out) {
    const LineEnds ea(a, search.lo1, search.hi1), eb(b, search.lo2, search.hi2);
    for (double s1 : {1.0, -1.0}) {
        for (double s2 : {1.0, -1.0}) {
            const OdGeVector2d shiftA = ea.normal * (s1 * search.r);
            const OdGeVector2d shiftB = eb.normal * (s2 * search.r);
            double sa, sb;
            if (!segmentsCross(ea.start + shiftA, ea.end + shiftA, eb.start + shiftB,
                               eb.end + shiftB, sa, sb)) {
                continue;
            }
            TangentSolution sol{search.lo1 + (search.hi1 - search.lo1) * sa,
                                search.lo2 + (search.hi2 - search.lo2) * sb,
                                {}};
            if (tangentNewton(a, b, s1, s2, search, sol)) {
                out.push(sol);
            }
        }
    }
}

}  // namespace

bool hasClosedForm(const Curve2& a, const Curve2& b) {
    if (!(isLine(a) || isCircle(a)) || !(isLine(b) || isCircle(b))) {
        return false;
    }
    if (isCircle(a) && isCircle(b)) {
        // Concentric circles may have one offset on the other: a ring of centres, which
        // the general method samples.
        const double size = a.u.length() + b.u.length();
        return (b.c - a.c).length() > 1e-12 * size;
    }
    return true;
}

void closedFormTangents(const Curve2& a, const Curve2& b, const TangentSearch& search,
                        TangentSolutions& out) {
    if (isLine(a) && isLine(b)) {
        lineLine(a, b, search, out);
        return;
    }
    for (double s1 : {1.0, -1.0}) {
        for (double s2 : {1.0, -1.0}) {
            const Offset oa = offsetOf(a, s1, search.r), ob = offsetOf(b, s2, search.r);
            // A circle of the same radius on its inner side shrinks to its centre: no
            // centre there.
            if (std::fabs(oa.k) <= 1e-14 || std::fabs(ob.k) <= 1e-14) {
                continue;
            }
            OdGePoint2d points[2];
            const int n = meet(oa, isLine(a), ob, isLine(b), 1e-9 * search.scale, points);
            struct Seed {
                TangentSolution sol;
                int span1, span2;
            };
            Seed seeds[2];
            int count = 0;
            for (int i = 0; i < n; ++i) {
                const OdGePoint2d& p = points[i];
                double t1 = isLine(a) ? (p - a.p).dotProduct(a.d) / a.d.lengthSqrd()
                                      : circleParam(a, oa, p);
                double t2 = isLine(b) ? (p - b.p).dotProduct(b.d) / b.d.lengthSqrd()
                                      : circleParam(b, ob, p);
                if (!intoRange(a, t1, search.lo1, search.hi1) ||
                    !intoRange(b, t2, search.lo2, search.hi2)) {
                    continue;
                }
                seeds[count++] = {{t1, t2, p},
                                  spanOf(a, t1, search.lo1, search.hi1),
                                  spanOf(b, t2, search.lo2, search.hi2)};
            }
            if (count == 2 && std::pair(seeds[1].span1, seeds[1].span2) <
                                  std::pair(seeds[0].span1, seeds[0].span2)) {
                std::swap(seeds[0], seeds[1]);
            }
            for (int i = 0; i < count; ++i) {
                if (tangentNewton(a, b, s1, s2, search, seeds[i].sol)) {
                    out.push(seeds[i].sol);
                }
            }
        }
    }
}

}  // namespace odge::detail

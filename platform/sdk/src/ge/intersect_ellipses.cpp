// Two conics that are not both circles of the plane, answered directly when they cross
// cleanly. The general path samples f(t) = |M_b^-1 (a(t) - c_b)|^2 - 1 along a, finds its
// roots and extrema between samples, reports extrema and ends within tolerance as touches,
// then polishes, fits, merges and checks the gaps. Here the same samples are taken (by
// rotation, without trigonometry) and every decision the general path takes on them must be
// certain by a wide margin: the sign of f and f' at each sample, at most one extremum
// between samples, |f| far from zero at every extremum, end and midpoint between hits. The
// crossings are then solved on x^2 + y^2 = 1, |a0 + au x + av y|^2 = 1 in extended
// precision, so that only the final angles need an arctangent.
#include <algorithm>
#include <cmath>

#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>

#include "../base/two_pi.h"
#include "direct_crossings.h"
#include "intersect.h"

namespace odge::detail {

namespace {

using namespace direct;
using sdk::detail::kTwoPi;

// The general path's samples per turn, and at most that many steps of an arc.
constexpr int kSamplesPerTurn = 64;
constexpr int kMaxSteps = kSamplesPerTurn + 2;

double dot2(const OdGeVector2d& a, const OdGeVector2d& b) {
    return a.x * b.x + a.y * b.y;
}

// f, f' and f'' at the point (c, s) of the unit circle.
struct Values {
    double f, d1, d2;
};

// f = |a0 + au cos t + av sin t|^2 - 1, with a0, au, av a's centre and axes in b's conic
// coordinates, as c0 + c1 cos t + s1 sin t + c2 cos 2t + s2 sin 2t.
struct Trig {
    double c0, c1, s1, c2, s2;

    Trig(const OdGeVector2d& a0, const OdGeVector2d& au, const OdGeVector2d& av)
        : c0(dot2(a0, a0) + 0.5 * (dot2(au, au) + dot2(av, av)) - 1.0),
          c1(2.0 * dot2(a0, au)),
          s1(2.0 * dot2(a0, av)),
          c2(0.5 * (dot2(au, au) - dot2(av, av))),
          s2(dot2(au, av)) {}

    Values at(double c, double s) const {
        const double c2t = c * c - s * s, s2t = 2.0 * c * s;
        return {c0 + c1 * c + s1 * s + c2 * c2t + s2 * s2t,
                s1 * c - c1 * s + 2.0 * (s2 * c2t - c2 * s2t),
                -(c1 * c + s1 * s) - 4.0 * (c2 * c2t + s2 * s2t)};
    }
};

// A point of the unit circle turned by a small angle (|theta| below a step, about 0.1):
// the series are exact to double precision by their tenth-degree term.
struct Turn {
    double c, s;
};
Turn turned(Turn p, double theta) {
    const double t2 = theta * theta;
    const double ct =
        1.0 - t2 * (1.0 / 2 - t2 * (1.0 / 24 - t2 * (1.0 / 720 - t2 * (1.0 / 40320))));
    const double st =
        theta * (1.0 - t2 * (1.0 / 6 - t2 * (1.0 / 120 - t2 * (1.0 / 5040 - t2 * (1.0 / 362880)))));
    return {p.c * ct - p.s * st, p.s * ct + p.c * st};
}

// The zero of g(theta) (f or f') on [lo, hi] where g is monotone and changes sign: Newton's
// method kept inside the bracket, halving where a step would leave it.
template <class G>
double bracketedZero(G g, double lo, double hi, double glo) {
    double t = 0.5 * (lo + hi);
    for (int iter = 0; iter < 60; ++iter) {
        double value, slope;
        g(t, value, slope);
        if (value == 0.0) {
            return t;
        }
        if ((value > 0) == (glo > 0)) {
            lo = t;
        } else {
            hi = t;
        }
        double next = t - value / slope;
        if (!(next > lo && next < hi)) {
            next = 0.5 * (lo + hi);
        }
        // Newton's method doubles the digits: a step this small leaves next far closer
        // than double precision needs (the crossings are refined further on).
        if (std::fabs(next - t) <= 1e-12) {
            return next;
        }
        t = next;
    }
    return t;
}

// A conic as its evaluator draws it, mapped into the working plane in extended precision:
// the double map would round its centre and axes once more.
Conic exactConic(const Curve2& c) {
    struct P3 {
        Real x, y, z;
    };
    P3 origin, u, v;
    const auto ld3 = [](const auto& p) { return P3{p.x, p.y, p.z}; };
    if (c.curve->type() == OdGe::kCircArc3d) {
        // Drawn from its anchor, its point at 0.
        const OdGeCircArc3d& arc = static_cast<const OdGeCircArc3d&>(*c.curve);
        u = ld3(arc.refVec() * arc.radius());
        v = ld3(arc.normal().crossProduct(arc.refVec()) * arc.radius());
        const P3 anchor = ld3(arc.evalPoint(0.0));
        origin = {anchor.x - u.x, anchor.y - u.y, anchor.z - u.z};
    } else {
        const OdGeEllipArc3d& e = static_cast<const OdGeEllipArc3d&>(*c.curve);
        origin = ld3(e.center());
        u = ld3(e.majorAxis() * e.majorRadius());
        v = ld3(e.minorAxis() * e.minorRadius());
    }
    const Frame& f = *c.frame;
    const auto map = [&f](const P3& q, Real w) -> V {
        if (f.flat) {
            return {q.x, q.y};
        }
        const auto row = [&](int i) {
            const double* m = f.toPlane[i];
            return m[0] * q.x + m[1] * q.y + m[2] * q.z + m[3] * w;
        };
        return {row(0), row(1)};
    };
    Conic k = conicOf(c);
    k.centre = map(origin, 1);
    k.u = map(u, 0);
    k.v = map(v, 0);
    k.invDet = 1 / cross(k.u, k.v);
    return k;
}

}  // namespace

bool intersectEllipses(const Curve2& a, const Curve2& b, double ptol, double slack,
                       Collector& hits) {
    // The general path's own coefficients, in double.
    OdGeVector2d a0, au, av;
    if (!b.conicCoords(a.c - b.c, a0) || !b.conicCoords(a.u, au) || !b.conicCoords(a.v, av)) {
        return false;
    }
    const Trig g(a0, au, av);
    const double t0 = a.lo, t1 = a.hi;
    const double sweep = t1 - t0;
    if (!(sweep > 0.0) || !(std::fabs(t0) + std::fabs(t1) < 1e3)) {
        return false;
    }
    // The general path's steps.
    const int n = std::max(8, static_cast<int>(std::ceil(kSamplesPerTurn * sweep / kTwoPi)));
    if (n > kMaxSteps) {
        return false;
    }
    const double h = sweep / n;
    // Bounds of |w| and of f's derivatives (the m-th is at most A1 + 2^m A2); of the
    // rounding of f, f' and f'' as either side evaluates them; and of what is sampled
    // here, whose points (by rotation, a few roundings per step) drift from the general
    // path's (cos t, sin t) by at most dcs.
    const double R = std::sqrt(au.lengthSqrd() + av.lengthSqrd());
    const double W = a0.length() + R;
    const double A1 = std::hypot(g.c1, g.s1), A2 = std::hypot(g.c2, g.s2);
    const double M2 = (A1 + 4.0 * A2) * (1.0 + 1e-12), M3 = (A1 + 8.0 * A2) * (1.0 + 1e-12);
    const double errEval = 16.0 * kEps * (W + 1.0) * (W + 1.0);
    const double dcs = kEps * (8.0 * kMaxSteps + 4.0 * (std::fabs(t0) + std::fabs(t1)));
    const double err = errEval + 4.0 * (W + 1.0) * (W + 1.0) * dcs;
    const Conic kb = exactConic(b), ka = exactConic(a);
    // A gap to b is at least stretch ||w| - 1| = stretch |f| / (|w| + 1): below this |f|
    // the general path may see a touch or a merge.
    const double fTouch = (2.0 * ptol + slack) * (W + 1.0) / kb.stretch;
    // The general path's roots (Brent to 2e-16 relative) have gaps far below the
    // tolerance, so its final check keeps them.
    const double bWidth = std::sqrt(b.u.lengthSqrd() + b.v.lengthSqrd());
    if (!(bWidth * (errEval + 2.0 * W * R * 1e-15 * (1.0 + std::fabs(t0) + std::fabs(t1))) + slack <
          0.5 * ptol)) {
        return false;
    }

    Turn p[kMaxSteps + 1];
    Values val[kMaxSteps + 1];
    {
        const Turn step{std::cos(h), std::sin(h)};
        p[0] = {std::cos(t0), std::sin(t0)};
        for (int k = 1; k <= n; ++k) {
            p[k] = {p[k - 1].c * step.c - p[k - 1].s * step.s,
                    p[k - 1].s * step.c + p[k - 1].c * step.s};
        }
    }
    double fmax = 0.0;
    for (int k = 0; k <= n; ++k) {
        val[k] = g.at(p[k].c, p[k].s);
        // Signs the general path compares must be certain.
        if (!(std::fabs(val[k].f) > err) || !std::isfinite(val[k].d1)) {
            return false;
        }
        fmax = std::max(fmax, std::fabs(val[k].f));
    }
    // The ends of a are measured against b (an arc may end where it touches b).
    if (!(fmax > 1e-11) || !(std::fabs(val[0].f) - err > fTouch) ||
        !(std::fabs(val[n].f) - err > fTouch)) {
        return false;
    }

    const double reachA = 4.0 * ptol / ka.stretch, reachB = 4.0 * ptol / kb.stretch;
    // f and its derivatives at theta from sample k.
    const auto valuesAt = [&](int k, double theta) {
        const Turn q = turned(p[k], theta);
        return g.at(q.c, q.s);
    };
    const auto fAt = [&](int k, double theta, double& value, double& slope) {
        const Values v = valuesAt(k, theta);
        value = v.f;
        slope = v.d1;
    };
    const auto dAt = [&](int k, double theta, double& value, double& slope) {
        const Values v = valuesAt(k, theta);
        value = v.d1;
        slope = v.d2;
    };
    // The system in extended precision, with the curves as their evaluators draw them.
    const V A0 = kb.coords(ka.centre - kb.centre), AU = kb.coords(ka.u), AV = kb.coords(ka.v);
    double roots[4];
    int found = 0;
    // The crossing of a's step k at an angle within [lo, hi] from its start.
    const auto cross = [&](int k, double lo, double hi, double flo) {
        if (found == 4) {
            return false;
        }
        const double theta =
            bracketedZero([&](double t, double& v, double& s) { fAt(k, t, v, s); }, lo, hi, flo);
        const Turn q = turned(p[k], theta);
        Real x = q.c, y = q.s;
        V w{};
        for (int iter = 0; iter < 2; ++iter) {
            w = A0 + AU * x + AV * y;
            const Real wu = dot(w, AU), wv = dot(w, AV);
            const Real f1 = (x * x + y * y - 1) / 2, f2 = (dot(w, w) - 1) / 2;
            // Newton's step on (x^2 + y^2 - 1, |w|^2 - 1) / 2, whose Jacobian has rows
            // (x, y) and (w.AU, w.AV).
            const Real det = x * wv - y * wu;
            const Real dx = (wv * f1 - y * f2) / det, dy = (x * f2 - wu * f1) / det;
            x -= dx;
            y -= dy;
        }
        w = A0 + AU * x + AV * y;
        const double t1Hit = static_cast<double>(angleOf(V{x, y}, a.lo)),
                     t2Hit = static_cast<double>(angleOf(w, b.lo));
        roots[found++] = t1Hit;
        return hits.add(t1Hit, margin(t1Hit, reachA), t2Hit, margin(t2Hit, reachB));
    };

    const double hs = h * (1.0 + 1e-12);
    // f' has no zero between two points a step apart when it cannot move from one value to
    // the other through zero (it moves at most step M2); nor more than one when f'' has no
    // zero between them, likewise.
    const auto tame = [&](const Values& l, const Values& r, double step) {
        return ((l.d1 > 0) == (r.d1 > 0) &&
                std::fabs(l.d1) + std::fabs(r.d1) > step * M2 + 2.0 * err) ||
               ((l.d2 > 0) == (r.d2 > 0) &&
                std::fabs(l.d2) + std::fabs(r.d2) > step * M3 + 2.0 * err);
    };
    // The number of extrema of f on step k, or -1 when that is not certain: counted on the
    // step, or else on its quarters.
    const auto extremaIn = [&](int k) {
        const Values &l = val[k], &r = val[k + 1];
        if (tame(l, r, hs)) {
            return (l.d1 > 0) != (r.d1 > 0) ? 1 : 0;
        }
        constexpr int kParts = 4;
        Values prev = l;
        int count = 0;
        for (int j = 1; j <= kParts; ++j) {
            const Values next = j == kParts ? r : valuesAt(k, j * h / kParts);
            if (!(std::fabs(next.d1) > err) || !tame(prev, next, hs / kParts)) {
                return -1;
            }
            count += (prev.d1 > 0) != (next.d1 > 0) ? 1 : 0;
            prev = next;
        }
        return count;
    };
    // |f| on step k, from each quarter's ends (f moves at most |f'| q + M2 q^2 / 2 from
    // either), stays far from zero with one sign.
    const auto farFromZero = [&](int k) {
        constexpr int kParts = 4;
        const double q = hs / kParts, fall = 0.5 * M2 * q * q;
        Values prev = val[k];
        for (int j = 1; j <= kParts; ++j) {
            const Values next = j == kParts ? val[k + 1] : valuesAt(k, j * h / kParts);
            const double low = std::max(std::fabs(prev.f) - std::fabs(prev.d1) * q,
                                        std::fabs(next.f) - std::fabs(next.d1) * q) -
                               fall - err;
            if ((prev.f > 0) != (next.f > 0) || !(low > fTouch)) {
                return false;
            }
            prev = next;
        }
        return true;
    };
    // An extremum at e (f' there is small) must be certain to lie within reach of e, where
    // |f| stays far from zero; the general path finds it there too.
    const double tReach = 1e-15 * (1.0 + std::fabs(t0) + std::fabs(t1));
    const auto farExtremum = [&](const Values& e) {
        const double minD2 = 0.5 * std::fabs(e.d2);
        const double reach = 2.0 * ((std::fabs(e.d1) + err) / minD2 + tReach);
        return M3 * reach <= minD2 &&
               std::fabs(e.f) - err - std::fabs(e.d1) * reach - M2 * reach * reach > fTouch;
    };
    for (int k = 0; k < n; ++k) {
        const Values &l = val[k], &r = val[k + 1];
        // Where f' is too small at a sample for its sign to be certain, f has its extremum
        // there or next to it, and the general path may or may not split a step at it:
        // either way it finds the crossings these signs of f give, as long as f' is
        // monotone on the step and |f| stays far from zero at the extremum.
        const bool flatL = !(std::fabs(l.d1) > err), flatR = !(std::fabs(r.d1) > err);
        if (flatL || flatR) {
            if ((flatL && flatR) || (l.d2 > 0) != (r.d2 > 0) ||
                !(std::fabs(l.d2) + std::fabs(r.d2) > hs * M3 + 2.0 * err) ||
                !farExtremum(flatL ? l : r)) {
                return false;
            }
            if ((l.f > 0) != (r.f > 0) && !cross(k, 0.0, h, l.f)) {
                return false;
            }
            continue;
        }
        const int extrema = extremaIn(k);
        if (extrema < 0 || extrema > 1) {
            // Whatever extrema the general path finds here (it splits a step at one at
            // most), there is nothing to find when f keeps its sign and stays far from
            // zero over the step.
            if (!farFromZero(k)) {
                return false;
            }
            continue;
        }
        if (extrema == 0) {
            if ((l.f > 0) != (r.f > 0) && !cross(k, 0.0, h, l.f)) {
                return false;
            }
            continue;
        }
        // One extremum, where the general path splits the step and looks for a touch.
        const double te =
            bracketedZero([&](double t, double& v, double& sl) { dAt(k, t, v, sl); }, 0.0, h, l.d1);
        const Values e = valuesAt(k, te);
        if (!farExtremum(e)) {
            return false;
        }
        if ((l.f > 0) != (e.f > 0) && !cross(k, 0.0, te, l.f)) {
            return false;
        }
        if ((e.f > 0) != (r.f > 0) && !cross(k, te, h, e.f)) {
            return false;
        }
    }
    // Hits merge in the general path when the curves meet midway between them (the short
    // way round a full turn); a's point there is at least stretch |f| / (|w| + 1) from b.
    const double tScale = 1e-12 * (1.0 + std::fabs(t0) + std::fabs(t1));
    for (int i = 0; i < found; ++i) {
        for (int j = i + 1; j < found; ++j) {
            double x = roots[i], y = roots[j];
            if (a.periodic && std::fabs(x - y) > 0.5 * kTwoPi) {
                (x < y ? x : y) += kTwoPi;
            }
            double mid = 0.5 * (x + y);
            if (mid >= t1) {
                mid -= kTwoPi;
            }
            const int k = std::clamp(static_cast<int>((mid - t0) / h), 0, n - 1);
            double fm, dm;
            fAt(k, mid - (t0 + k * h), fm, dm);
            if (!(std::fabs(fm) - err - std::fabs(dm) * tScale - M2 * tScale * tScale > fTouch)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace odge::detail

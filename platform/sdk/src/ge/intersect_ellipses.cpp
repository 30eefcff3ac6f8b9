// Two conics that are not both circles of the plane, answered directly when they cross
// cleanly. The general path samples f(t) = |M_b^-1 (a(t) - c_b)|^2 - 1 along a, finds its
// roots and extrema between samples, reports extrema and ends within tolerance as touches,
// then polishes, fits, merges and checks the gaps. Here every decision it takes on its
// samples must be certain by a wide margin: the sign of f and f' at each sample, at most
// one extremum between samples, |f| far from zero at every extremum, end and midpoint
// between hits. Its samples come by rotation, without trigonometry; four steps at a time
// are decided from their ends where bounds on f's derivatives allow (f' without a zero,
// or monotone), the samples between them only where a crossing or an extremum needs them
// or the bounds do not hold. The crossings are then solved on x^2 + y^2 = 1,
// |a0 + au x + av y|^2 = 1 in extended precision, so that only the final angles need an
// arctangent.
#include <algorithm>
#include <cmath>
#include <optional>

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
Turn times(Turn p, Turn q) {
    return {p.c * q.c - p.s * q.s, p.s * q.c + p.c * q.s};
}
// A full turn's step, with its cosine and sine: the step of every closed conic. The two
// are written out as the C library gives them, so that they need no start-up work and are
// right even for a caller that intersects while statics are still being made.
constexpr double kFullTurnStep = kTwoPi / kSamplesPerTurn;
constexpr Turn kFullTurnRot = {0x1.fd88da3d12526p-1, 0x1.917a6bc29b42cp-4};

Turn turned(Turn p, double theta) {
    const double t2 = theta * theta;
    const double ct =
        1.0 - t2 * (1.0 / 2 - t2 * (1.0 / 24 - t2 * (1.0 / 720 - t2 * (1.0 / 40320))));
    const double st =
        theta * (1.0 - t2 * (1.0 / 6 - t2 * (1.0 / 120 - t2 * (1.0 / 5040 - t2 * (1.0 / 362880)))));
    return times(p, {ct, st});
}

// The zero of g(theta) (f or f') on [lo, hi] where g is monotone and goes from glo to ghi
// through zero: Newton's method from the chord's zero, kept inside the bracket (halving
// where a step would leave it), until a step or the bracket is below 1e-10: then the zero
// is off by about 1e-20 times g'' / g', or by the rounding of g over g', far below what
// the certificates ask, and a start from which the refinement in extended precision
// converges.
template <class G>
double bracketedZero(G g, double lo, double hi, double glo, double ghi) {
    double t = lo + (hi - lo) * (glo / (glo - ghi));
    if (!(t > lo && t < hi)) {
        t = 0.5 * (lo + hi);
    }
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
        if (std::fabs(next - t) <= 1e-10 || hi - lo <= 1e-10) {
            return next;
        }
        t = next;
    }
    return t;
}

// A conic in the working plane, centre + u cos t + v sin t, in extended precision.
struct Conic {
    V centre, u, v;
    Real det;        // of (u, v)
    double stretch;  // a lower bound of the smallest stretch of (u, v): gaps in conic
                     // coordinates times this are gaps in the plane, at least

    // Conic coordinates of a vector: the inverse of (u, v) applied to it.
    V coords(V w) const {
        const Real invDet = 1 / det;
        return {cross(w, v) * invDet, cross(u, w) * invDet};
    }
};

// A conic as its evaluator draws it, mapped into the working plane in extended precision:
// the double map would round its centre and axes once more.
Conic exactConic(const Curve2& c) {
    Conic k;
    const auto finish = [&k] {
        k.det = cross(k.u, k.v);
        k.stretch = std::fabs(static_cast<double>(k.det)) /
                    std::sqrt(static_cast<double>(dot(k.u, k.u) + dot(k.v, k.v)));
        return k;
    };
    const bool circle = c.circle;
    if (c.frame->flat) {
        // The plane's coordinates are the world's: the 2D view holds the very doubles.
        k.u = ld(c.u);
        k.v = ld(c.v);
        k.centre = circle ? ld(c.a0) - k.u : ld(c.c);
        return finish();
    }
    struct P3 {
        Real x, y, z;
    };
    P3 origin, u, v;
    const auto ld3 = [](const auto& p) { return P3{p.x, p.y, p.z}; };
    if (circle) {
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
        const auto row = [&](int i) {
            const double* m = f.toPlane[i];
            return m[0] * q.x + m[1] * q.y + m[2] * q.z + m[3] * w;
        };
        return {row(0), row(1)};
    };
    k.centre = map(origin, 1);
    k.u = map(u, 0);
    k.v = map(v, 0);
    return finish();
}

}  // namespace

bool intersectEllipses(const Curve2& a, const Curve2& b, double ptol, double slack,
                       Collector& hits) {
    // The general path's own coefficients, in double: b.conicCoords of a's centre and axes,
    // with b's determinant and its test made once.
    const std::optional<double> axesDet = b.axesDet();
    if (!axesDet) {
        return false;
    }
    const double det = *axesDet;
    const auto coords = [&](const OdGeVector2d& w) {
        return OdGeVector2d(w.crossProduct(b.v) / det, b.u.crossProduct(w) / det);
    };
    const OdGeVector2d a0 = coords(a.c - b.c), au = coords(a.u), av = coords(a.v);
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
    // (Lengths as square roots of the sums of squares: within a unit in the last place of
    // the exact ones, far inside the bounds' margins.)
    const double W = std::sqrt(a0.lengthSqrd()) + R;
    const double A1 = std::sqrt(g.c1 * g.c1 + g.s1 * g.s1),
                 A2 = std::sqrt(g.c2 * g.c2 + g.s2 * g.s2);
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

    // The general path's samples, by rotation: every fourth (a node) from the last node,
    // the others from their node when they are needed. Their values are made on demand.
    constexpr int kGroup = 4;
    Turn rot[kGroup + 1];
    rot[0] = {1.0, 0.0};
    rot[1] = h == kFullTurnStep ? kFullTurnRot : Turn{std::cos(h), std::sin(h)};
    for (int j = 2; j <= kGroup; ++j) {
        rot[j] = times(rot[j - 1], rot[1]);
    }
    Turn node[kMaxSteps / kGroup + 2];
    // At 0 (where most conics start) exactly what the cosine and sine give.
    node[0] = t0 == 0.0 ? Turn{1.0, t0} : Turn{std::cos(t0), std::sin(t0)};
    for (int m = 1; m * kGroup <= n + kGroup - 1; ++m) {
        node[m] = times(node[m - 1], rot[kGroup]);
    }
    const auto pointOf = [&](int k) {
        const unsigned i = static_cast<unsigned>(k);
        return times(node[i / kGroup], rot[i % kGroup]);
    };
    Values val[kMaxSteps + 1];
    bool made[kMaxSteps + 1] = {};
    const auto sample = [&](int k) -> const Values& {
        if (!made[k]) {
            // A node is its own point (turning it by 0 could only change the sign of a zero).
            const unsigned i = static_cast<unsigned>(k);
            const Turn q = i % kGroup == 0 ? node[i / kGroup] : pointOf(k);
            val[k] = g.at(q.c, q.s);
            made[k] = true;
        }
        return val[k];
    };
    // f and its derivatives at theta from sample k (theta up to a few steps on).
    const auto valuesFrom = [&](int k, double theta) {
        const int j = std::clamp(static_cast<int>(theta / h), 0, n - k);
        const Turn q = turned(pointOf(k + j), theta - j * h);
        return g.at(q.c, q.s);
    };
    // The same along a search from sample k, whose angles mostly stay on one step: the
    // step's sample is kept from the last angle, so that the evaluation need not wait for
    // the division that finds it.
    const auto searchFrom = [&](int k) {
        return [&, k, j = -1, p = Turn{}, jh = 0.0](double theta) mutable {
            const int step = std::clamp(static_cast<int>(theta / h), 0, n - k);
            if (step != j) {
                j = step;
                p = pointOf(k + j);
                jh = j * h;
            }
            const Turn q = turned(p, theta - jh);
            return g.at(q.c, q.s);
        };
    };
    // Signs the general path compares must be certain at every sample; at the nodes,
    // which include both ends, they are checked first.
    const auto certain = [&](const Values& v) {
        return std::fabs(v.f) > err && std::isfinite(v.d1);
    };
    // The nodes' values first, in a loop of independent evaluations into plain arrays (which
    // the compiler vectorises), then kept as their samples.
    const int nodes = n / kGroup + 1;
    double nodeF[kMaxSteps / kGroup + 2], nodeD1[kMaxSteps / kGroup + 2],
        nodeD2[kMaxSteps / kGroup + 2];
    for (int m = 0; m < nodes; ++m) {
        const Values v = g.at(node[m].c, node[m].s);
        nodeF[m] = v.f;
        nodeD1[m] = v.d1;
        nodeD2[m] = v.d2;
    }
    for (int m = 0; m < nodes; ++m) {
        val[m * kGroup] = {nodeF[m], nodeD1[m], nodeD2[m]};
        made[m * kGroup] = true;
    }
    double fmax = 0.0;
    for (int k = 0;; k = std::min(k + kGroup, n)) {
        const Values& v = sample(k);
        if (!certain(v)) {
            return false;
        }
        fmax = std::max(fmax, std::fabs(v.f));
        if (k == n) {
            break;
        }
    }
    // The ends of a are measured against b (an arc may end where it touches b).
    if (!(fmax > 1e-11) || !(std::fabs(val[0].f) - err > fTouch) ||
        !(std::fabs(val[n].f) - err > fTouch)) {
        return false;
    }

    const double reachA = 4.0 * ptol / ka.stretch, reachB = 4.0 * ptol / kb.stretch;
    // The system in extended precision, with the curves as their evaluators draw them.
    const V A0 = kb.coords(ka.centre - kb.centre), AU = kb.coords(ka.u), AV = kb.coords(ka.v);
    // Crossings are queued as they are found and refined once the samples are all decided:
    // the refinements then overlap, and none is spent on a pair that declines.
    Turn starts[4];
    int found = 0;
    // The zero of f (of f' when slope is set) at an angle within [lo, hi] from sample k.
    const auto zeroOf = [&](bool slope, int k, double lo, double hi, double glo, double ghi) {
        auto at = searchFrom(k);
        return slope ? bracketedZero(
                           [&](double t, double& v, double& sl) {
                               const Values x = at(t);
                               v = x.d1;
                               sl = x.d2;
                           },
                           lo, hi, glo, ghi)
                     : bracketedZero(
                           [&](double t, double& v, double& sl) {
                               const Values x = at(t);
                               v = x.f;
                               sl = x.d1;
                           },
                           lo, hi, glo, ghi);
    };
    // The crossing at theta from sample k, queued.
    const auto report = [&](int k, double theta) {
        if (found == 4) {
            return false;
        }
        // A crossing this close to a tangency is ill conditioned even in extended
        // precision (its parameter moves by the rounding of f over f'): left to the
        // general path, whose answer cannot then be improved on with certainty.
        const int j = std::clamp(static_cast<int>(theta / h), 0, n - k);
        const Turn q = turned(pointOf(k + j), theta - j * h);
        if (!(std::fabs(g.at(q.c, q.s).d1) > 1e-2 * (W + 1.0) * (W + 1.0))) {
            return false;
        }
        starts[found++] = q;
        return true;
    };
    const auto cross = [&](int k, double lo, double hi, double flo, double fhi) {
        return report(k, zeroOf(false, k, lo, hi, flo, fhi));
    };

    const double hs = h * (1.0 + 1e-12);
    // f' has no zero between two points `step` apart when it cannot move from one value
    // to the other through zero (it moves at most step M2); and at most one, monotone,
    // when f'' has none, likewise.
    const auto d1Free = [&](const Values& l, const Values& r, double step) {
        return (l.d1 > 0) == (r.d1 > 0) &&
               std::fabs(l.d1) + std::fabs(r.d1) > step * M2 + 2.0 * err;
    };
    const auto d2Free = [&](const Values& l, const Values& r, double step) {
        return (l.d2 > 0) == (r.d2 > 0) &&
               std::fabs(l.d2) + std::fabs(r.d2) > step * M3 + 2.0 * err;
    };
    const auto tame = [&](const Values& l, const Values& r, double step) {
        return d1Free(l, r, step) || d2Free(l, r, step);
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
            const Values next = j == kParts ? r : valuesFrom(k, j * h / kParts);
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
            const Values next = j == kParts ? val[k + 1] : valuesFrom(k, j * h / kParts);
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
    const auto flat = [&](const Values& v) { return !(std::fabs(v.d1) > err); };

    // One step of the general path, decided on its own samples.
    const auto step = [&](int k) {
        const Values &l = val[k], &r = val[k + 1];
        // Where f' is too small at a sample for its sign to be certain, f has its extremum
        // there or next to it, and the general path may or may not split a step at it:
        // either way it finds the crossings these signs of f give, as long as f' is
        // monotone on the step and |f| stays far from zero at the extremum.
        if (flat(l) || flat(r)) {
            if ((flat(l) && flat(r)) || !d2Free(l, r, hs) || !farExtremum(flat(l) ? l : r)) {
                return false;
            }
            return (l.f > 0) == (r.f > 0) || cross(k, 0.0, h, l.f, r.f);
        }
        const int extrema = extremaIn(k);
        if (extrema < 0 || extrema > 1) {
            // Whatever extrema the general path finds here (it splits a step at one at
            // most), there is nothing to find when f keeps its sign and stays far from
            // zero over the step.
            return farFromZero(k);
        }
        if (extrema == 0) {
            return (l.f > 0) == (r.f > 0) || cross(k, 0.0, h, l.f, r.f);
        }
        // One extremum, where the general path splits the step and looks for a touch.
        const double te = zeroOf(true, k, 0.0, h, l.d1, r.d1);
        const Values e = valuesFrom(k, te);
        return farExtremum(e) && ((l.f > 0) == (e.f > 0) || cross(k, 0.0, te, l.f, e.f)) &&
               ((e.f > 0) == (r.f > 0) || cross(k, te, h, e.f, r.f));
    };

    // The crossing in (lo, hi) from node k0 where f is monotone, when the samples about it
    // have certain signs (those farther off have larger |f|); its angle in theta.
    const auto bracketed = [&](int k0, double lo, double hi, double flo, double fhi, int steps,
                               double& theta) {
        theta = zeroOf(false, k0, lo, hi, flo, fhi);
        const int j = std::clamp(static_cast<int>(theta / h), 0, steps - 1);
        return certain(sample(k0 + j)) && certain(sample(k0 + j + 1));
    };
    enum class Group { Done, Steps, Decline };
    // Steps k0 to k1 decided at once, where f' is certain to have no zero between the
    // nodes or one where f' is monotone; Steps when that is not certain.
    const auto group = [&](int k0, int k1) {
        const Values &l = val[k0], &r = val[k1];
        const int steps = k1 - k0;
        const double span = steps * hs, length = steps * h;
        const bool noZero = !flat(l) && !flat(r) && d1Free(l, r, span);
        const bool monotone = d2Free(l, r, span);
        if ((!noZero && !monotone) || (flat(l) && flat(r))) {
            return Group::Steps;
        }
        double roots2[2];
        int count = 0;
        if (flat(l) || flat(r)) {
            // The extremum is at the flat node; the sample next to it must be certain.
            const Values& at = flat(l) ? l : r;
            const Values& next = sample(flat(l) ? k0 + 1 : k1 - 1);
            if (!farExtremum(at) || !certain(next) || flat(next)) {
                return Group::Steps;
            }
            if ((l.f > 0) != (r.f > 0) &&
                !bracketed(k0, 0.0, length, l.f, r.f, steps, roots2[count++])) {
                return Group::Steps;
            }
        } else if ((l.d1 > 0) == (r.d1 > 0)) {
            // No extremum: f is monotone.
            if ((l.f > 0) != (r.f > 0) &&
                !bracketed(k0, 0.0, length, l.f, r.f, steps, roots2[count++])) {
                return Group::Steps;
            }
        } else {
            // One extremum. Samples within its reach have |f| far from zero (whichever
            // step the general path splits there); those beyond, f' far from zero too, as
            // f' is monotone.
            // With |f''| at least minD2 over the group, the extremum (and the general
            // path's, where its f' changes sign) lies within (|f'(x)| + 2 err) / minD2 of
            // any x: Newton's steps toward it only until |f| is certain there.
            const double minD2 = 0.5 * (std::fabs(l.d2) + std::fabs(r.d2) - span * M3) - err;
            double lo = 0.0, hi = length, te = length * (l.d1 / (l.d1 - r.d1));
            Values e{};
            auto at = searchFrom(k0);
            for (int iter = 0;; ++iter) {
                e = at(te);
                const double reach = (std::fabs(e.d1) + 2.0 * err) / minD2 + tReach;
                if (std::fabs(e.f) - err - std::fabs(e.d1) * reach - 0.5 * M2 * reach * reach >
                    fTouch) {
                    break;
                }
                if (iter == 4 || !(minD2 > 0.0)) {
                    return Group::Decline;
                }
                ((e.d1 > 0) == (l.d1 > 0) ? lo : hi) = te;
                const double next = te - e.d1 / e.d2;
                te = next > lo && next < hi ? next : 0.5 * (lo + hi);
            }
            if ((l.f > 0) != (e.f > 0) &&
                !bracketed(k0, 0.0, te, l.f, e.f, steps, roots2[count++])) {
                return Group::Steps;
            }
            if ((e.f > 0) != (r.f > 0) &&
                !bracketed(k0, te, length, e.f, r.f, steps, roots2[count++])) {
                return Group::Steps;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!report(k0, roots2[i])) {
                return Group::Decline;
            }
        }
        return Group::Done;
    };

    for (int k0 = 0; k0 < n; k0 += kGroup) {
        const int k1 = std::min(k0 + kGroup, n);
        const Group done = group(k0, k1);
        if (done == Group::Decline) {
            return false;
        }
        if (done == Group::Steps) {
            for (int k = k0; k <= k1; ++k) {
                if (!certain(sample(k))) {
                    return false;
                }
            }
            for (int k = k0; k < k1; ++k) {
                if (!step(k)) {
                    return false;
                }
            }
        }
    }
    // The crossings in extended precision, handed on in a's order.
    double roots[4];
    for (int i = 0; i < found; ++i) {
        Real x = starts[i].c, y = starts[i].s;
        V w{};
        // Newton's steps on (x^2 + y^2 - 1, |w|^2 - 1) / 2, whose Jacobian has rows (x, y)
        // and (w.AU, w.AV), until one moves the point by less than 1e-15 (which leaves it
        // off by about 1e-30 times the system's curvature over its slope); a crossing so
        // close to a tangency that they do not settle is left to the general path.
        for (int iter = 0;; ++iter) {
            if (iter == 8) {
                return false;
            }
            w = A0 + AU * x + AV * y;
            const Real wu = dot(w, AU), wv = dot(w, AV);
            const Real f1 = (x * x + y * y - 1) / 2, f2 = (dot(w, w) - 1) / 2;
            const Real inv = 1 / (x * wv - y * wu);
            const Real dx = (wv * f1 - y * f2) * inv, dy = (x * f2 - wu * f1) * inv;
            x -= dx;
            y -= dy;
            if (std::fabs(dx) + std::fabs(dy) <= 1e-15L) {
                break;
            }
        }
        w = A0 + AU * x + AV * y;
        const double t1Hit = static_cast<double>(angleInTurn(V{x, y}, a.lo)),
                     t2Hit = static_cast<double>(angleInTurn(w, b.lo));
        roots[i] = t1Hit;
        if (!hits.add(t1Hit, margin(t1Hit, reachA), t2Hit, margin(t2Hit, reachB))) {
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
            const Values m = valuesFrom(k, mid - (t0 + k * h));
            const double fm = m.f, dm = m.d1;
            if (!(std::fabs(fm) - err - std::fabs(dm) * tScale - M2 * tScale * tScale > fTouch)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace odge::detail

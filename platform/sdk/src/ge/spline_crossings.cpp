// The other curve turns the spline into one scalar function whose sign tells the side:
// for a line, the signed distance (times the weight); for a conic, |W|^2 - 1 with W the
// point in the conic's own coordinates, where it is the unit circle (times the weight
// squared). On each Bezier span that function is a polynomial in Bernstein form, whose
// coefficients bound it (convex hull). Halving a span until each piece is either clear of
// zero by the margin or monotone proves where the curves come near: only about simple
// crossings, each found by bracketing. Anything else (a touch, two crossings too close to
// tell apart, an end near the other curve) is left to the general method.
#include "spline_crossings.h"

#include <sdk/ge/nurb_curve3d.h>

#include <algorithm>
#include <cmath>

#include "angle_sweep.h"
#include "curve_numerics.h"

namespace odge::detail {

namespace {

constexpr int kMaxDegree = 12;                // higher degrees go the general way
constexpr int kMaxCoef = 2 * kMaxDegree + 1;  // a conic's function has twice the degree
constexpr int kMaxDepth = 30;                 // halvings of a span before giving up
constexpr int kMaxChannels = 3;
// The general method is left to decide wherever the curves come nearer than this many
// tolerances without a clean crossing.
constexpr double kMarginFactor = 1e3;
// Crossings at a shallower angle (its sine) are left to the general method too.
constexpr double kMinCrossingSine = 1e-3;

double cross(const OdGeVector2d& a, const OdGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}

// A polynomial on a piece of a span in Bernstein form over the piece.
struct Bernstein {
    int degree = 0;
    double c[kMaxCoef] = {};
};

// The two halves by de Casteljau's scheme.
void halve(const Bernstein& b, Bernstein& left, Bernstein& right) {
    const int m = b.degree;
    double tmp[kMaxCoef];
    std::copy(b.c, b.c + m + 1, tmp);
    left.degree = right.degree = m;
    left.c[0] = tmp[0];
    right.c[m] = tmp[m];
    for (int r = 1; r <= m; ++r) {
        for (int i = 0; i <= m - r; ++i) {
            tmp[i] = 0.5 * (tmp[i] + tmp[i + 1]);
        }
        left.c[r] = tmp[0];
        right.c[m - r] = tmp[m - r];
    }
}

double valueAt(const Bernstein& b, double s) {
    const int m = b.degree;
    double tmp[kMaxCoef];
    std::copy(b.c, b.c + m + 1, tmp);
    for (int r = 1; r <= m; ++r) {
        for (int i = 0; i <= m - r; ++i) {
            tmp[i] += s * (tmp[i + 1] - tmp[i]);
        }
    }
    return tmp[0];
}

// The Bernstein coefficients on span k (knots[k] < knots[k + 1]) of channels of spline
// coefficients: the blossom at (a, ..., a, b, ..., b), with j b's for the j-th.
void spanBernstein(const double* const* coef, int channels, const double* knots, int p, int k,
                   Bernstein* out) {
    const double a = knots[k], b = knots[k + 1];
    for (int ch = 0; ch < channels; ++ch) {
        out[ch].degree = p;
    }
    for (int j = 0; j <= p; ++j) {
        double d[kMaxChannels][kMaxDegree + 1];
        for (int ch = 0; ch < channels; ++ch) {
            for (int i = 0; i <= p; ++i) {
                d[ch][i] = coef[ch][k - p + i];
            }
        }
        for (int r = 1; r <= p; ++r) {
            const double x = r <= p - j ? a : b;
            for (int i = p; i >= r; --i) {
                const double lo = knots[i + k - p], hi = knots[i + 1 + k - r];
                const double alpha = (x - lo) / (hi - lo);
                for (int ch = 0; ch < channels; ++ch) {
                    d[ch][i] = (1.0 - alpha) * d[ch][i - 1] + alpha * d[ch][i];
                }
            }
        }
        for (int ch = 0; ch < channels; ++ch) {
            out[ch].c[j] = d[ch][p];
        }
    }
}

// x^2 + y^2 - w^2 of Bernstein polynomials of one degree, in Bernstein form.
Bernstein conicFunction(const Bernstein& x, const Bernstein& y, const Bernstein& w) {
    const int p = x.degree;
    double binom[kMaxCoef];  // C(p, i), then C(2p, k) below
    binom[0] = 1.0;
    for (int i = 1; i <= p; ++i) {
        binom[i] = binom[i - 1] * (p - i + 1) / i;
    }
    Bernstein out;
    out.degree = 2 * p;
    for (int i = 0; i <= p; ++i) {
        for (int j = 0; j <= p; ++j) {
            out.c[i + j] +=
                binom[i] * binom[j] * (x.c[i] * x.c[j] + y.c[i] * y.c[j] - w.c[i] * w.c[j]);
        }
    }
    double wide = 1.0;  // C(2p, k)
    for (int k = 0; k <= 2 * p; ++k) {
        out.c[k] /= wide;
        wide = wide * (2 * p - k) / (k + 1);
    }
    return out;
}

// The walk over the pieces along the spline, in order. A piece is clear (its function
// beyond the margin throughout: dir 0) or monotone (dir +1 or -1). Where the function
// comes within the margin at a piece's end, the pieces on both sides must run the same
// way, so the curves come near only about a crossing; the spline's own ends must be clear.
struct Walk {
    double margin = 0.0;
    bool started = false;
    int lastDir = 0;
    double lastEnd = 0.0;
    int count = 0;
    double roots[64];

    bool piece(const Bernstein& f, double t0, double t1, int dir) {
        const double f0 = f.c[0], f1 = f.c[f.degree];
        const bool near0 = !(std::fabs(f0) > margin);
        double start = f0;
        if (!started) {
            if (near0) {
                return false;
            }
            started = true;
        } else {
            if ((near0 || !(std::fabs(lastEnd) > margin)) && (dir == 0 || dir != lastDir)) {
                return false;
            }
            start = lastEnd;  // the same point: its side as the piece before saw it
        }
        lastDir = dir;
        lastEnd = f1;
        if ((start > 0.0) == (f1 > 0.0)) {
            return true;
        }
        if (dir == 0 || count == 64) {
            return false;
        }
        double s = 0.0;
        if ((f0 > 0.0) != (f1 > 0.0)) {
            s = brentRoot([&f](double u) { return valueAt(f, u); }, 0.0, 1.0, f0, f1);
        }
        roots[count++] = t0 + (t1 - t0) * s;
        return true;
    }

    bool isolate(const Bernstein& f, double t0, double t1, int depth) {
        double lo = f.c[0], hi = f.c[0];
        bool up = true, down = true;
        for (int i = 1; i <= f.degree; ++i) {
            lo = std::min(lo, f.c[i]);
            hi = std::max(hi, f.c[i]);
            up = up && f.c[i] > f.c[i - 1];
            down = down && f.c[i] < f.c[i - 1];
        }
        if (lo > margin || hi < -margin) {
            return piece(f, t0, t1, 0);
        }
        if (up || down) {
            return piece(f, t0, t1, up ? 1 : -1);
        }
        if (depth == kMaxDepth) {
            return false;
        }
        Bernstein left, right;
        halve(f, left, right);
        const double tm = 0.5 * (t0 + t1);
        return isolate(left, t0, tm, depth + 1) && isolate(right, tm, t1, depth + 1);
    }

    bool finished() const { return started && std::fabs(lastEnd) > margin; }
};

// Scratch arrays kept between calls, so a call allocates nothing once warm.
struct Scratch {
    std::vector<double> knots;
    std::vector<double> channel[kMaxChannels];
    std::vector<OdGePoint2d> poles;
};

bool isSpline(const Curve2& c) {
    return c.kind == Curve2::Kind::Other && c.curve->type() == OdGe::kNurbCurve3d;
}

bool isLineOrConic(const Curve2& c) {
    return c.kind == Curve2::Kind::Linear || c.kind == Curve2::Kind::Conic;
}

// Distance from q to the box of the points.
double boxDistance(const OdGePoint2d* pts, int n, const OdGePoint2d& q) {
    double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x);
        x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        y1 = std::max(y1, pts[i].y);
    }
    const double dx = std::max({x0 - q.x, 0.0, q.x - x1});
    const double dy = std::max({y0 - q.y, 0.0, q.y - y1});
    return std::hypot(dx, dy);
}

}  // namespace

bool cleanSplineCrossings(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits) {
    const bool splineFirst = isSpline(a) && isLineOrConic(b);
    if (!splineFirst && !(isSpline(b) && isLineOrConic(a))) {
        return false;
    }
    const Curve2& sc = splineFirst ? a : b;
    const Curve2& other = splineFirst ? b : a;
    const OdGeNurbCurve3d& spline = static_cast<const OdGeNurbCurve3d&>(*sc.curve);
    const int p = spline.degree();
    const int n = spline.numControlPoints();
    const OdGeKnotVector& kv = spline.knots();
    if (p < 1 || p > kMaxDegree || n < p + 1 || kv.length() != n + p + 1) {
        return false;
    }
    double period = 0.0;
    if (spline.isPeriodic(period)) {
        return false;  // its seam is the general method's
    }
    thread_local Scratch scratch;
    scratch.knots.resize(static_cast<std::size_t>(kv.length()));
    double* const knots = scratch.knots.data();
    for (int i = 0; i < kv.length(); ++i) {
        knots[i] = kv[i];
        if (i > 0 && !(knots[i] >= knots[i - 1])) {
            return false;  // decreasing or NaN
        }
    }
    const double first = knots[p], last = knots[n];
    if (!(last > first)) {
        return false;
    }
    // A break in the curve (an inner knot repeated beyond the degree) is the general
    // method's too.
    for (int i = 0; i + p < kv.length(); ++i) {
        if (knots[i] > first && knots[i] < last && knots[i] == knots[i + p]) {
            return false;
        }
    }
    const bool rational = spline.numWeights() == n;
    const bool linear = other.kind == Curve2::Kind::Linear;
    const int channels = linear ? 1 : 3;
    std::vector<OdGePoint2d>& poles = scratch.poles;
    poles.resize(static_cast<std::size_t>(n));
    for (int ch = 0; ch < channels; ++ch) {
        scratch.channel[ch].resize(static_cast<std::size_t>(n));
    }
    // The other curve: a unit direction and a point, or the conic's inverse axis matrix.
    OdGeVector2d dir;
    OdGePoint2d origin;
    double inv[2][2] = {{0, 0}, {0, 0}};
    double lowGain = 1.0, highGain = 1.0;  // the conic's least and greatest semi-axes
    if (linear) {
        const double len = other.d.length();
        if (!(len > 0.0)) {
            return false;
        }
        dir = other.d / len;
        origin = other.p;
    } else {
        const double det = cross(other.u, other.v);
        const double size2 = other.u.lengthSqrd() + other.v.lengthSqrd();
        if (!(std::fabs(det) > 1e-12 * size2)) {
            return false;
        }
        inv[0][0] = other.v.y / det;
        inv[0][1] = -other.v.x / det;
        inv[1][0] = -other.u.y / det;
        inv[1][1] = other.u.x / det;
        origin = other.c;
        const double root = std::sqrt(std::max(0.0, size2 * size2 - 4.0 * det * det));
        lowGain = std::sqrt(2.0 * det * det / (size2 + root));
        highGain = std::sqrt(0.5 * (size2 + root));
    }
    double scale = linear ? 0.0 : highGain;
    double maxWeight = 1.0;
    for (int i = 0; i < n; ++i) {
        const double w = rational ? spline.weightAt(i) : 1.0;
        if (!(w > 0.0) || !std::isfinite(w)) {
            return false;
        }
        maxWeight = i == 0 ? w : std::max(maxWeight, w);
        const OdGePoint2d q = sc.frame->map(spline.controlPointAt(i));
        poles[static_cast<std::size_t>(i)] = q;
        const OdGeVector2d r = q - origin;
        scale = std::max(scale, r.length());
        const auto at = static_cast<std::size_t>(i);
        if (linear) {
            scratch.channel[0][at] = w * cross(dir, r);
        } else {
            scratch.channel[0][at] = w * (inv[0][0] * r.x + inv[0][1] * r.y);
            scratch.channel[1][at] = w * (inv[1][0] * r.x + inv[1][1] * r.y);
            scratch.channel[2][at] = w;
        }
    }
    if (!std::isfinite(scale)) {
        return false;
    }
    // The margin in the plane, and what it is in the function's terms. A line's function is
    // the distance times the weight. A conic's is |W|^2 - 1 times the weight squared; where
    // |W|^2 - 1 is theta (up to 8) or more in size, W lies theta / 4 or more from the unit
    // circle, and the point theta / 4 times the least semi-axis or more from the conic.
    const double reach = std::max(kMarginFactor * std::max(tol, 1e-9), 1e-10 * scale);
    Walk walk;
    if (linear) {
        walk.margin = reach * maxWeight;
    } else {
        const double theta = 4.0 * reach / lowGain;
        // A sharply eccentric arc's parameter near its ends says too little of distance.
        if (!(theta <= 8.0) || (!isFullTurn(other.lo, other.hi) && highGain > 100.0 * lowGain)) {
            return false;
        }
        walk.margin = theta * maxWeight * maxWeight;
    }
    // The other curve's ends must be clear of the spline (of each span's hull's box).
    OdGePoint2d ends[2];
    int endCount = 0;
    if (linear) {
        if (other.boundedLo) {
            ends[endCount++] = other.at(other.lo);
        }
        if (other.boundedHi) {
            ends[endCount++] = other.at(other.hi);
        }
    } else if (!isFullTurn(other.lo, other.hi)) {
        ends[endCount++] = other.at(other.lo);
        ends[endCount++] = other.at(other.hi);
    }
    const double* coef[kMaxChannels] = {scratch.channel[0].data(), scratch.channel[1].data(),
                                        scratch.channel[2].data()};
    for (int k = p; k < n; ++k) {
        if (!(knots[k] < knots[k + 1])) {
            continue;
        }
        for (int e = 0; e < endCount; ++e) {
            if (!(boxDistance(&poles[static_cast<std::size_t>(k - p)], p + 1, ends[e]) > reach)) {
                return false;
            }
        }
        Bernstein parts[kMaxChannels];
        spanBernstein(coef, channels, knots, p, k, parts);
        const Bernstein f = linear ? parts[0] : conicFunction(parts[0], parts[1], parts[2]);
        if (!walk.isolate(f, knots[k], knots[k + 1], 0)) {
            return false;
        }
    }
    if (!walk.finished()) {
        return false;
    }
    // Each crossing on the other curve, where it must be clearly transversal; crossings of
    // the other curve's carrier beyond its ends are none (they lie clear of those ends).
    Hit found[64];
    int kept = 0;
    for (int i = 0; i < walk.count; ++i) {
        const double t = walk.roots[i];
        OdGePoint2d q;
        OdGeVector2d tangent;
        sc.evalWithDeriv(t, q, tangent);
        double u = 0.0;
        OdGeVector2d along;
        if (linear) {
            u = (q - other.p).dotProduct(other.d) / other.d.lengthSqrd();
            along = other.d;
        } else {
            u = other.conicParam(q);
            along = other.deriv(u);
        }
        const double sine = std::fabs(cross(tangent, along)) / (tangent.length() * along.length());
        if (!(sine >= kMinCrossingSine)) {
            return false;
        }
        if ((other.boundedLo && u < other.lo) || (other.boundedHi && u > other.hi)) {
            continue;
        }
        found[kept++] = splineFirst ? Hit{t, u} : Hit{u, t};
    }
    hits.insert(hits.end(), found, found + kept);
    return true;
}

}  // namespace odge::detail

// What the direct answers share: arithmetic in extended precision, conics in their own
// coordinates, the angle of a point in a curve's turn, and the fate the general path gives
// a crossing's parameters (ends, seam, ranges) when that is certain.
#pragma once

#include <sdk/ge/interval.h>

#include <cmath>
#include <utility>

#include "intersect.h"

// Kept inside the library: calls bind directly and may be inlined, as they could when these
// were private to one file.
#pragma GCC visibility push(hidden)

namespace odge::detail::direct {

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
inline V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
inline V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
inline V operator*(V a, Real s) {
    return {a.x * s, a.y * s};
}
inline Real dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
inline Real cross(V a, V b) {
    return a.x * b.y - a.y * b.x;
}
inline V ld(const OdGePoint2d& p) {
    return {p.x, p.y};
}
inline V ld(const OdGeVector2d& p) {
    return {p.x, p.y};
}

// A conic as its evaluator draws it, in the working plane: centre + u cos t + v sin t.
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

// The angle of a point in conic coordinates, in the curve's turn [lo, lo + 2pi); NaN when
// no turn can be counted.
Real angleOf(V w, double lo);

enum class Fit { Keep, Drop, Unsure };

// What the general path does with parameter t of c (its interval, then the caller's
// range), when that is certain: margin is far beyond its rounding and tolerances.
Fit fit(const Curve2& c, double t, double margin, const OdGeInterval& range);

// Size of a curve's coordinates (at least their length), for the rounding of what is
// evaluated on it; for a line up to its parameter reach.
inline double sizeOf(const Curve2& c, double reach) {
    return c.kind == Curve2::Kind::Linear ? c.baseSize + c.spanSize * (1.0 + reach)
                                          : c.baseSize + c.spanSize;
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
    bool add(double t1, double m1, double t2, double m2) {
        if (!std::isfinite(t1) || !std::isfinite(t2)) {
            return false;
        }
        const Fit f1 = fit(m_c1, t1, m1, m_r1), f2 = fit(m_c2, t2, m2, m_r2);
        if (f1 == Fit::Unsure || f2 == Fit::Unsure) {
            return false;
        }
        if (f1 == Fit::Keep && f2 == Fit::Keep) {
            m_out.hits[m_out.count++] = {t1, t2};
        }
        return true;
    }
    // Into the order of the first parameter (at most two hits).
    void sort() {
        if (m_out.count == 2 && m_out.hits[1].t1 < m_out.hits[0].t1) {
            std::swap(m_out.hits[0], m_out.hits[1]);
        }
    }

  private:
    const Curve2 &m_c1, &m_c2;
    const OdGeInterval &m_r1, &m_r2;
    DirectHits& m_out;
};

// The margin for a parameter at t on a curve whose speed is at least ptol * 4 / reach.
inline double margin(double t, double reach) {
    return reach + kParamMargin * (1.0 + std::fabs(t));
}

}  // namespace odge::detail::direct

#pragma GCC visibility pop

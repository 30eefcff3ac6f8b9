// Tangent-circle internals: a circle of radius r tangent to two curves in the working plane
// has its centre where an offset of each curve by r meets the other's,
//   A(t1) + s1 r nA(t1) = B(t2) + s2 r nB(t2),
// for a choice of sides s1, s2 (nX the unit left normal). The general method samples the
// offsets; lines and circles have closed forms.
#pragma once

#include <sdk/ge/point2d.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "intersect.h"

namespace odge::detail {

struct TangentSolution {
    double t1, t2;
    OdGePoint2d center;
};

// Where on each curve the centres are searched.
struct TangentSearch {
    double r;
    double lo1, hi1, lo2, hi2;
    double scale;  // size of the problem, for tolerances
};

// A curve's point and first two derivatives at a parameter; a conic's from one cosine and
// one sine.
struct CurveSample {
    OdGePoint2d point;
    OdGeVector2d d1, d2;
};

inline CurveSample sampleAt(const Curve2& c, double t) {
    if (c.kind == Curve2::Kind::Conic) {
        const double cs = std::cos(t), sn = std::sin(t);
        return {c.c + c.u * cs + c.v * sn, c.u * -sn + c.v * cs, c.u * -cs + c.v * -sn};
    }
    return {c.at(t), c.deriv(t), c.deriv2(t)};
}

// Unit left normal and its derivative (from the signed curvature).
inline void normalAndRate(const CurveSample& sample, OdGeVector2d& n, OdGeVector2d& dn) {
    const OdGeVector2d d1 = sample.d1, d2 = sample.d2;
    const double len2 = d1.lengthSqrd();
    if (len2 == 0.0) {
        n = dn = OdGeVector2d::kIdentity;
        return;
    }
    const OdGeVector2d tangent = d1 / std::sqrt(len2);
    n = OdGeVector2d(-tangent.y, tangent.x);
    // dN/dt = -kappa |C'| T, kappa |C'| = cross(C', C'') / |C'|^2.
    dn = tangent * -(d1.crossProduct(d2) / len2);
}

// Samples per conic or spline in the general method: fine enough that the offsets of two
// nearby solutions cross in separate segments.
constexpr int kTangentSamples = 200;

// Where the segment a0-a1 crosses b0-b1, as fractions along each; a little slack so a
// crossing at a shared sample is not lost between two segments.
inline bool segmentsCross(const OdGePoint2d& a0, const OdGePoint2d& a1, const OdGePoint2d& b0,
                          const OdGePoint2d& b1, double& sa, double& sb) {
    const OdGeVector2d da = a1 - a0, db = b1 - b0, w = b0 - a0;
    const double den = da.crossProduct(db);
    if (den == 0.0) {
        return false;
    }
    sa = w.crossProduct(db) / den;
    sb = w.crossProduct(da) / den;
    return sa >= -1e-9 && sa <= 1 + 1e-9 && sb >= -1e-9 && sb <= 1 + 1e-9;
}

// Newton's method on the centre equation from the seed in sol, parameters kept in the
// search ranges; false when it does not converge to the curves' precision.
bool tangentNewton(const Curve2& a, const Curve2& b, double s1, double s2,
                   const TangentSearch& search, TangentSolution& sol);

// The centres of one pair of curves, in the order the general method finds them.
class TangentSolutions {
  public:
    static constexpr std::size_t kCapacity = 9;  // eight crossings and a parallel pair's

    void push(const TangentSolution& s) {
        if (m_count < kCapacity) {
            m_items[m_count++] = s;
        }
    }
    const TangentSolution* begin() const { return m_items.data(); }
    const TangentSolution* end() const { return m_items.data() + m_count; }
    bool empty() const { return m_count == 0; }

  private:
    std::array<TangentSolution, kCapacity> m_items{};
    std::size_t m_count = 0;
};

// True for a pair of lines and circles, whose centres have closed forms (two concentric
// circles excepted: the general method serves them).
bool hasClosedForm(const Curve2& a, const Curve2& b);

// The centres of such a pair, as the general method finds them: the same solutions in the
// same order, each to the curves' precision.
void closedFormTangents(const Curve2& a, const Curve2& b, const TangentSearch& search,
                        TangentSolutions& out);

}  // namespace odge::detail

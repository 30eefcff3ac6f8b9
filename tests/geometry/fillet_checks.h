// What the fillet tests share: a solver's out-values as one record, and the invariants every
// fillet must meet.
#pragma once

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <plinthos/curve_conversion.h>
#include <plinthos/fillet_arcs.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/resbuf.h>

namespace filletcheck {

struct Fillet {
    int status = 0;
    OdGePoint3d center;
    OdGePoint3d tan1;
    OdGeVector3d dir1;
    OdGePoint3d tan2;
    OdGeVector3d dir2;
};

template <class C1, class C2>
inline Fillet circleCircle(const C1* c1, const OdGePoint3d& pick1, const C2* c2,
                           const OdGePoint3d& pick2, double radius) {
    Fillet f;
    f.status = circle_circle_fillet(c1, pick1, c2, pick2, radius, f.center, f.tan1, f.dir1, f.tan2,
                                    f.dir2);
    return f;
}

template <class C1, class C2>
inline Fillet circleLine(const C1* c1, const OdGePoint3d& pick1, const C2* c2,
                         const OdGePoint3d& pick2, double radius) {
    Fillet f;
    f.status =
        circle_line_fillet(c1, pick1, c2, pick2, radius, f.center, f.tan1, f.dir1, f.tan2, f.dir2);
    return f;
}

inline OdGeCircArc3d circle(double x, double y, double r) {
    return OdGeCircArc3d(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, r);
}

// Sampled offsets (of ellipses, and of splines) put the centre within about this of its place.
inline constexpr double kSampledTol = 1e-4;

// What every fillet must be: each tangency point on its curve (the curves as they take part)
// and at the radius from the centre, each direction a unit tangent of both the arc and the
// curve there, the arc running from tan1 towards tan2.
inline void expectFilletInvariants(const Fillet& f, const OdGeCurve3d& c1, const OdGeCurve3d& c2,
                                   double radius, double tol = 1e-7) {
    ASSERT_EQ(f.status, RTNORM);
    const OdGeCurve3d* curves[] = {&c1, &c2};
    const OdGePoint3d* touches[] = {&f.tan1, &f.tan2};
    const OdGeVector3d* dirs[] = {&f.dir1, &f.dir2};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "first curve" : "second curve");
        const OdGePoint3d& t = *touches[i];
        const OdGeVector3d& d = *dirs[i];
        EXPECT_NEAR(t.distanceTo(f.center), radius, tol * std::max(1.0, radius));
        EXPECT_NEAR(curves[i]->distanceTo(t), 0.0, tol);
        EXPECT_NEAR(d.length(), 1.0, 1e-12);
        EXPECT_NEAR(d.dotProduct(t - f.center), 0.0, tol);
        OdGeVector3dArray derivs;
        curves[i]->evalPoint(curves[i]->paramOf(t), 1, derivs);
        ASSERT_EQ(derivs.size(), 1u);
        EXPECT_NEAR(d.crossProduct(derivs[0].normal()).length(), 0.0, 10 * tol);
    }
    // (Square to the chord for a half turn.)
    EXPECT_GE(f.dir1.dotProduct(f.tan2 - f.tan1), -1e-9);
}

// Any solver with the shared contract, as a record.
template <class Solver, class C1, class C2>
Fillet solve(Solver solver, const C1* c1, const OdGePoint3d& pick1, const C2* c2,
             const OdGePoint3d& pick2, double radius) {
    Fillet f;
    f.status = solver(c1, pick1, c2, pick2, radius, f.center, f.tan1, f.dir1, f.tan2, f.dir2);
    return f;
}

// The invariants on database curves, taken as the curves a tangent circle touches (arcs and
// elliptical arcs whole, straight curves extended).
inline void expectFilletInvariants(const Fillet& f, const OdDbCurve& c1, const OdDbCurve& c2,
                                   double radius, double tol = 1e-7) {
    ASSERT_EQ(f.status, RTNORM);
    OdGeCurve3d* g1 = nullptr;
    OdGeCurve3d* g2 = nullptr;
    ASSERT_TRUE(wyutads::moDbCurve2moGeCurveForTTR(&c1, g1));
    const std::unique_ptr<OdGeCurve3d> own1(g1);
    ASSERT_TRUE(wyutads::moDbCurve2moGeCurveForTTR(&c2, g2));
    const std::unique_ptr<OdGeCurve3d> own2(g2);
    expectFilletInvariants(f, *g1, *g2, radius, tol);
}

}  // namespace filletcheck

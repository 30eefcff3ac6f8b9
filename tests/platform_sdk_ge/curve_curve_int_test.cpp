// Curve-curve intersections, with the counts callers branch on.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/composite_curve3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/nurb_curve3d.h>
#include <sdk/ge/ray3d.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <geometry_matchers.h>

namespace {

// Every reported point lies on both curves (in the projection when there is one) and
// its parameters give it.
void expectConsistent(const OdGeCurveCurveInt3d& cci, const OdGeCurve3d& a, const OdGeCurve3d& b,
                      double eps = 1e-9) {
    const OdGeVector3d n = cci.planeNormal().normal();
    for (int i = 0; i < cci.numIntPoints(); ++i) {
        double t1, t2;
        cci.getIntParams(i, t1, t2);
        EXPECT_THAT(a.evalPoint(t1), IsNearPoint(cci.intPoint(i), eps));
        OdGeVector3d d = a.evalPoint(t1) - b.evalPoint(t2);
        d -= n * d.dotProduct(n);
        EXPECT_LT(d.length(), eps) << "intersection " << i;
    }
}

const OdGeCircArc3d kUnitCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0);

TEST(GeCurveCurveInt3d, LineCircleCounts) {
    struct Case {
        const char* name;
        double y;  // the horizontal line y = const
        int count;
    };
    const Case cases[] = {
        {"through the centre", 0.0, 2},
        {"exact tangency", 1.0, 1},
        {"tangency within tolerance, outside", 1.0 + 5e-11, 1},
        {"tangency within tolerance, inside", 1.0 - 5e-11, 1},
        {"clear miss", 1.001, 0},
        {"two close cuts", 1.0 - 1e-6, 2},
    };
    for (const Case& c : cases) {
        const OdGeLineSeg3d line(OdGePoint3d(-5, c.y, 0), OdGePoint3d(5, c.y, 0));
        const OdGeCurveCurveInt3d cci(line, kUnitCircle);
        EXPECT_EQ(cci.numIntPoints(), c.count) << c.name;
        expectConsistent(cci, line, kUnitCircle, 1e-8);
    }
    const OdGeLineSeg3d tangent(OdGePoint3d(-5, 1, 0), OdGePoint3d(5, 1, 0));
    const OdGeCurveCurveInt3d cci(tangent, kUnitCircle);
    ASSERT_EQ(cci.numIntPoints(), 1);
    EXPECT_THAT(cci.intPoint(0), IsNearPoint(OdGePoint3d(0, 1, 0), 1e-9));
    double t1, t2;
    cci.getIntParams(0, t1, t2);
    EXPECT_NEAR(t1, 0.5, 1e-9);
    EXPECT_NEAR(t2, std::numbers::pi / 2, 1e-6);
}

TEST(GeCurveCurveInt3d, CircleCircleCountsAndPoints) {
    struct Case {
        double cx, r;
        int count;
    };
    const Case cases[] = {
        {1.0, 1.0, 2},          // crossing
        {2.0, 1.0, 1},          // touching outside
        {2.0 + 5e-11, 1.0, 1},  // touching within tolerance
        {2.1, 1.0, 0},          // apart
        {0.5, 0.5, 1},          // touching inside
        {0.0, 0.5, 0},          // concentric
        {0.0, 1.0, 0},          // the same circle: an overlap
        {2.0 - 1e-5, 1.0, 2},   // slightly enlarged: two close cuts
    };
    for (const Case& c : cases) {
        const OdGeCircArc3d other(OdGePoint3d(c.cx, 0, 0), OdGeVector3d::kZAxis, c.r);
        const OdGeCurveCurveInt3d cci(kUnitCircle, other, OdGeVector3d::kZAxis);
        EXPECT_EQ(cci.numIntPoints(), c.count) << "cx=" << c.cx << " r=" << c.r;
        expectConsistent(cci, kUnitCircle, other, 1e-8);
    }
    const OdGeCircArc3d other(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, 1.0);
    const OdGeCurveCurveInt3d cci(kUnitCircle, other);
    ASSERT_EQ(cci.numIntPoints(), 2);
    const double h = std::sqrt(3.0) / 2;
    EXPECT_NEAR(std::fabs(cci.intPoint(0).y), h, 1e-12);
    EXPECT_NEAR(cci.intPoint(0).x, 0.5, 1e-12);
}

// Two circles meet in closed form; the same circles given as ellipses of equal radii go
// through the sampled search for conics. Both must report the same points and parameters.
TEST(GeCurveCurveInt3d, CirclesInClosedFormAgreeWithTheSampledSearch) {
    struct Case {
        const char* name;
        OdGeCircArc3d a, b;
    };
    const double pi = std::numbers::pi;
    const auto circle = [](double x, double y, double r, double start = 0.0,
                           double end = 2 * std::numbers::pi) {
        return OdGeCircArc3d(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, r,
                             start, end);
    };
    const Case cases[] = {
        {"crossing", circle(0, 0, 2), circle(1.5, 0.5, 1.7)},
        {"touching outside", circle(0, 0, 1), circle(2, 0, 1)},
        {"touching within tolerance", circle(0, 0, 1), circle(2 + 5e-11, 0, 1)},
        {"touching inside", circle(0, 0, 1), circle(0.5, 0, 0.5)},
        {"two close cuts", circle(0, 0, 1), circle(2 - 1e-5, 0, 1)},
        {"apart", circle(0, 0, 1), circle(0, 3, 1)},
        {"one inside the other", circle(0, 0, 3), circle(0.5, 0.5, 1)},
        {"arc missing one cut", circle(0, 0, 2, 0.0, pi / 2), circle(1.5, 0.5, 1.7)},
        {"arc ending on the other", circle(0, 0, 1, 0.0, pi), circle(2, 0, 1)},
        {"arc through the seam", circle(0, 0, 2, 1.5 * pi, 2.5 * pi), circle(2, 0, 1)},
    };
    for (const Case& c : cases) {
        for (bool swap : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (swap ? ", swapped" : ""));
            const OdGeCircArc3d& a = swap ? c.b : c.a;
            const OdGeCircArc3d& b = swap ? c.a : c.b;
            const OdGeEllipArc3d ea(a), eb(b);
            const OdGeCurveCurveInt3d closed(a, b), sampled(ea, eb);
            ASSERT_EQ(closed.numIntPoints(), sampled.numIntPoints());
            for (int i = 0; i < closed.numIntPoints(); ++i) {
                EXPECT_THAT(closed.intPoint(i), IsNearPoint(sampled.intPoint(i), 1e-9));
                double t1, t2, s1, s2;
                closed.getIntParams(i, t1, t2);
                sampled.getIntParams(i, s1, s2);
                EXPECT_NEAR(t1, s1, 1e-9);
                EXPECT_NEAR(t2, s2, 1e-9);
            }
            expectConsistent(closed, a, b, 1e-8);
        }
    }
}

TEST(GeCurveCurveInt3d, ArcsKeepToTheirSweep) {
    const OdGeCircArc3d upper(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0,
                              0.0, std::numbers::pi);
    const OdGeLineSeg3d vertical(OdGePoint3d(0.5, -2, 0), OdGePoint3d(0.5, 2, 0));
    const OdGeCurveCurveInt3d cci(upper, vertical);
    ASSERT_EQ(cci.numIntPoints(), 1);
    EXPECT_THAT(cci.intPoint(0), IsNearPoint(OdGePoint3d(0.5, std::sqrt(0.75), 0), 1e-12));
    // An arc ending exactly on the other curve still meets it there.
    const OdGeLineSeg3d base(OdGePoint3d(-2, 0, 0), OdGePoint3d(-0.5, 0, 0));
    EXPECT_EQ(OdGeCurveCurveInt3d(upper, base).numIntPoints(), 1);
}

TEST(GeCurveCurveInt3d, EllipseCases) {
    const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4, 2);
    // x = 2 meets x^2/16 + y^2/4 = 1 at y = +-sqrt(3).
    const OdGeLine3d x2(OdGePoint3d(2, 0, 0), OdGeVector3d::kYAxis);
    OdGeCurveCurveInt3d cci(e, x2);
    ASSERT_EQ(cci.numIntPoints(), 2);
    EXPECT_NEAR(std::fabs(cci.intPoint(0).y), std::sqrt(3.0), 1e-12);
    expectConsistent(cci, e, x2);
    // Tangent at the end of the major axis.
    EXPECT_EQ(OdGeCurveCurveInt3d(e, OdGeLine3d(OdGePoint3d(4, 0, 0), OdGeVector3d::kYAxis))
                  .numIntPoints(),
              1);
    // A circle through the ends of the minor axis and two more points.
    const OdGeCircArc3d c(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 3.0);
    cci.set(e, c);
    EXPECT_EQ(cci.numIntPoints(), 4);
    expectConsistent(cci, e, c);
    // Inner circle touching at the minor axis ends.
    const OdGeCircArc3d inner(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
    cci.set(e, inner);
    EXPECT_EQ(cci.numIntPoints(), 2);
    // Two ellipses crossing at right angles.
    const OdGeEllipArc3d f(OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, 4, 2);
    cci.set(e, f);
    EXPECT_EQ(cci.numIntPoints(), 4);
    expectConsistent(cci, e, f);
}

TEST(GeCurveCurveInt3d, ProjectionAlongNormal) {
    // Skew lines meet only when seen along Z.
    const OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdGeLineSeg3d b(OdGePoint3d(5, -5, 3), OdGePoint3d(5, 5, 3));
    EXPECT_EQ(OdGeCurveCurveInt3d(a, b).numIntPoints(), 0);
    const OdGeCurveCurveInt3d cci(a, b, OdGeVector3d::kZAxis);
    ASSERT_EQ(cci.numIntPoints(), 1);
    EXPECT_THAT(cci.intPoint(0), IsNearPoint(OdGePoint3d(5, 0, 0)));  // on the first curve
    double t1, t2;
    cci.getIntParams(0, t1, t2);
    EXPECT_NEAR(t1, 0.5, 1e-12);
    EXPECT_NEAR(t2, 0.5, 1e-12);
    // A circle raised above a line, projected.
    const OdGeCircArc3d raised(OdGePoint3d(5, 0, 7), OdGeVector3d::kZAxis, 2.0);
    EXPECT_EQ(OdGeCurveCurveInt3d(a, raised, OdGeVector3d::kZAxis).numIntPoints(), 2);
    EXPECT_EQ(OdGeCurveCurveInt3d(a, raised).numIntPoints(), 0);
    // A tilted circle projects to an ellipse.
    const OdGeCircArc3d tilted(OdGePoint3d(5, 0, 0), OdGeVector3d(1, 0, 1), 2.0);
    const OdGeCurveCurveInt3d tc(a, tilted, OdGeVector3d::kZAxis);
    ASSERT_EQ(tc.numIntPoints(), 2);
    expectConsistent(tc, a, tilted);
    EXPECT_NEAR(std::fabs(tc.intPoint(0).x - 5), std::sqrt(2.0), 1e-9);
}

TEST(GeCurveCurveInt3d, ThreeDimensionalCrossings) {
    // A line through the circle's plane meets it at one point of the circle.
    const OdGeLine3d through(OdGePoint3d(1, 0, -1), OdGeVector3d::kZAxis);
    OdGeCurveCurveInt3d cci(kUnitCircle, through);
    ASSERT_EQ(cci.numIntPoints(), 1);
    EXPECT_THAT(cci.intPoint(0), IsNearPoint(OdGePoint3d(1, 0, 0)));
    // Two circles in crossing planes sharing two points.
    const OdGeCircArc3d vertical(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, 1.0);
    cci.set(kUnitCircle, vertical);
    EXPECT_EQ(cci.numIntPoints(), 2);
    expectConsistent(cci, kUnitCircle, vertical);
    // Parallel planes apart.
    const OdGeCircArc3d above(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis, 1.0);
    EXPECT_EQ(OdGeCurveCurveInt3d(kUnitCircle, above).numIntPoints(), 0);
}

TEST(GeCurveCurveInt3d, RangesAndRays) {
    const OdGeLine3d x(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
    const OdGeCurveCurveInt3d all(x, kUnitCircle);
    EXPECT_EQ(all.numIntPoints(), 2);
    const OdGeCurveCurveInt3d positive(x, kUnitCircle, OdGeInterval(0.0, 10.0), OdGeInterval());
    ASSERT_EQ(positive.numIntPoints(), 1);
    EXPECT_THAT(positive.intPoint(0), IsNearPoint(OdGePoint3d(1, 0, 0)));
    const OdGeRay3d ray(OdGePoint3d(0, 0, 0), OdGePoint3d(-3, 0, 0));
    const OdGeCurveCurveInt3d r(ray, kUnitCircle);
    ASSERT_EQ(r.numIntPoints(), 1);
    double t1, t2;
    r.getIntParams(0, t1, t2);
    EXPECT_NEAR(t1, 1.0 / 3.0, 1e-12);
    EXPECT_EQ(r.intPoint(5).x, 0.0);  // out of range: the origin
}

TEST(GeCurveCurveInt3d, NurbsCases) {
    OdGePoint3dArray fit;
    fit.push_back(OdGePoint3d(0, -2, 0));
    fit.push_back(OdGePoint3d(2, 2, 0));
    fit.push_back(OdGePoint3d(4, -2, 0));
    fit.push_back(OdGePoint3d(6, 2, 0));
    const OdGeNurbCurve3d wave(fit, OdGeVector3d(1, 1, 0), OdGeVector3d(1, 1, 0));
    const OdGeLineSeg3d axis(OdGePoint3d(-1, 0, 0), OdGePoint3d(7, 0, 0));
    OdGeCurveCurveInt3d cci(wave, axis);
    EXPECT_EQ(cci.numIntPoints(), 3);
    expectConsistent(cci, wave, axis, 1e-9);
    for (int i = 1; i < cci.numIntPoints(); ++i) {
        double a, b, c, d;
        cci.getIntParams(i - 1, a, b);
        cci.getIntParams(i, c, d);
        EXPECT_LT(a, c);  // ordered along the first curve
    }
    // Against a circle, with the NURBS second.
    const OdGeCircArc3d c(OdGePoint3d(3, 0, 0), OdGeVector3d::kZAxis, 1.0);
    cci.set(c, wave);
    EXPECT_EQ(cci.numIntPoints(), 2);
    expectConsistent(cci, c, wave, 1e-9);
    // A line touching the wave's top within tolerance: one point; just above: none.
    const OdGeCurveCurveInt3d near(wave, axis, OdGeVector3d::kZAxis);
    EXPECT_EQ(near.numIntPoints(), 3);
    double top = -1e9, topT = 0;
    for (double t = wave.startParam(); t <= wave.endParam(); t += 1e-3) {
        if (wave.evalPoint(t).y > top && wave.evalPoint(t).x < 3) {
            top = wave.evalPoint(t).y;
            topT = t;
        }
    }
    // Refine the top to full precision through the closest point of a far point above.
    const OdGePoint3d peak = wave.closestPointTo(OdGePoint3d(wave.evalPoint(topT).x, 1e6, 0));
    const OdGeLineSeg3d touch(OdGePoint3d(peak.x - 1, peak.y, 0),
                              OdGePoint3d(peak.x + 1, peak.y, 0));
    EXPECT_EQ(OdGeCurveCurveInt3d(wave, touch).numIntPoints(), 1);
    const OdGeLineSeg3d above(OdGePoint3d(peak.x - 1, peak.y + 1e-3, 0),
                              OdGePoint3d(peak.x + 1, peak.y + 1e-3, 0));
    EXPECT_EQ(OdGeCurveCurveInt3d(wave, above).numIntPoints(), 0);
    const OdGeLineSeg3d below(OdGePoint3d(peak.x - 1, peak.y - 1e-3, 0),
                              OdGePoint3d(peak.x + 1, peak.y - 1e-3, 0));
    EXPECT_EQ(OdGeCurveCurveInt3d(wave, below).numIntPoints(), 2);
}

// The signed distance of densely sampled points of c to the line through p along d: the
// number of sign changes is the number of crossings.
int sampledCrossings(const OdGeCurve3d& c, const OdGePoint3d& p, const OdGeVector3d& d) {
    OdGeInterval iv;
    c.getInterval(iv);
    constexpr int kSamples = 20000;
    int changes = 0;
    double previous = 0.0;
    for (int i = 0; i <= kSamples; ++i) {
        const OdGePoint3d q = c.evalPoint(iv.lowerBound() + iv.length() * i / kSamples);
        const double side = d.x * (q.y - p.y) - d.y * (q.x - p.x);
        if (i > 0 && (side > 0) != (previous > 0)) {
            ++changes;
        }
        previous = side;
    }
    return changes;
}

TEST(GeCurveCurveInt3d, LinesAcrossThinEllipses) {
    // The conic's own coordinates stretch the minor axis a thousandfold; the points must
    // still be on both curves.
    const OdGeEllipArc3d thin(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10,
                              0.01);
    const OdGeLineSeg3d steep(OdGePoint3d(1.5, -15, 0), OdGePoint3d(4.5, 15, 0));
    const OdGeCurveCurveInt3d cci(steep, thin);
    ASSERT_EQ(cci.numIntPoints(), 2);
    expectConsistent(cci, steep, thin, 1e-10);
    EXPECT_THAT(cci.intPoint(0),
                IsNearPoint(OdGePoint3d(2.9990460308028815, -0.009539691971186778, 0), 1e-12));
    EXPECT_THAT(cci.intPoint(1),
                IsNearPoint(OdGePoint3d(3.0009539091971194, 0.009539091971192779, 0), 1e-12));

    // A slanted 60-long line through (3, 0) across ever thinner ellipses, in the XY plane
    // and in a tilted one.
    OdGeMatrix3d tilt;
    tilt.setToRotation(0.9, OdGeVector3d(1, 2, 3).normal(), OdGePoint3d(4, -2, 1));
    for (double ratio : {0.1, 0.01, 0.001}) {
        for (bool tilted : {false, true}) {
            OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10,
                             10 * ratio);
            const OdGeVector3d d = OdGeVector3d(1, 10, 0).normal() * 30;
            OdGeLineSeg3d line(OdGePoint3d(3, 0, 0) - d, OdGePoint3d(3, 0, 0) + d);
            if (tilted) {
                e.transformBy(tilt);
                line.transformBy(tilt);
            }
            const OdGeCurveCurveInt3d cci(line, e);
            EXPECT_EQ(cci.numIntPoints(), 2) << "ratio " << ratio << " tilted " << tilted;
            expectConsistent(cci, line, e, 1e-10);
        }
    }
}

TEST(GeCurveCurveInt3d, EveryCrossingOfARationalQuadratic) {
    // Ten poles, weights from 0.2 to 1.64: the line nearly touches the curve and crosses
    // it close by, where the signed distance barely changes sign.
    const double data[10][3] = {{0, 3.8926, 0.2026},  {1, 8.6563, 0.2365},  {2, 6.7230, 0.2467},
                                {3, 11.4153, 0.3387}, {4, 4.7761, 0.3167},  {5, 7.9061, 1.0064},
                                {6, 8.2933, 1.0912},  {7, 11.2374, 1.2557}, {8, 3.1449, 1.4889},
                                {9, 9.9358, 1.6368}};
    OdGePoint3dArray poles;
    OdGeDoubleArray weights;
    for (const auto& row : data) {
        poles.push_back(OdGePoint3d(row[0], row[1], 0));
        weights.push_back(row[2]);
    }
    const double knots[] = {0, 0, 0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2, 2};
    const OdGeNurbCurve3d curve(2, OdGeKnotVector(13, knots), poles, weights, false);
    const OdGePoint3d p0(-1, 7.7824, 0), p1(10, 11.0703, 0);
    const OdGeLineSeg3d line(p0, p1);
    const int expected = sampledCrossings(curve, p0, p1 - p0);
    ASSERT_EQ(expected, 4);
    const OdGeCurveCurveInt3d cci(curve, line);
    EXPECT_EQ(cci.numIntPoints(), expected);
    expectConsistent(cci, curve, line, 1e-9);
}

TEST(GeCurveCurveInt3d, CompositeUsesGlobalParameters) {
    OdArray<OdGeCurve3d*> list;
    list.push_back(new OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)));
    list.push_back(new OdGeLineSeg3d(OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0)));
    OdArray<int> owners;
    owners.push_back(1);
    owners.push_back(1);
    const OdGeCompositeCurve3d path(list, owners);
    // A diagonal cutting both pieces, and one through the shared corner.
    const OdGeLineSeg3d diag(OdGePoint3d(1, -1, 0), OdGePoint3d(5, 3, 0));
    const OdGeCurveCurveInt3d cci(path, diag);
    ASSERT_EQ(cci.numIntPoints(), 2);
    double t1, t2;
    cci.getIntParams(1, t1, t2);
    EXPECT_NEAR(t1, 1.5, 1e-12);  // (4, 2): half way along the second piece
    const OdGeLineSeg3d corner(OdGePoint3d(2, -2, 0), OdGePoint3d(6, 2, 0));
    EXPECT_EQ(OdGeCurveCurveInt3d(path, corner).numIntPoints(), 1);
}

TEST(GeCurveCurveInt3d, CopiesKeepEveryPoint) {
    // A zigzag across the x axis: six crossings, more than are kept without the heap.
    OdArray<OdGeCurve3d*> list;
    OdArray<int> owners;
    for (int i = 0; i < 6; ++i) {
        const double y = i % 2 == 0 ? -1.0 : 1.0;
        list.push_back(new OdGeLineSeg3d(OdGePoint3d(i, y, 0), OdGePoint3d(i + 1, -y, 0)));
        owners.push_back(1);
    }
    const OdGeCompositeCurve3d zigzag(list, owners);
    const OdGeLine3d axis(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
    const OdGeCurveCurveInt3d cci(zigzag, axis);
    ASSERT_EQ(cci.numIntPoints(), 6);
    const auto expectSame = [&cci](const OdGeCurveCurveInt3d& copy) {
        ASSERT_EQ(copy.numIntPoints(), cci.numIntPoints());
        for (int i = 0; i < cci.numIntPoints(); ++i) {
            double t1, t2, c1, c2;
            cci.getIntParams(i, t1, t2);
            copy.getIntParams(i, c1, c2);
            EXPECT_EQ(c1, t1);
            EXPECT_EQ(c2, t2);
            EXPECT_EQ(copy.intPoint(i), cci.intPoint(i));
            EXPECT_NEAR(cci.intPoint(i).x, i + 0.5, 1e-12);
        }
    };
    expectSame(OdGeCurveCurveInt3d(cci));
    const std::unique_ptr<OdGeEntity3d> copy(cci.copy());
    expectSame(static_cast<const OdGeCurveCurveInt3d&>(*copy));
    // Assigned over an object that held more points, and over one that held fewer.
    OdGeCurveCurveInt3d other(kUnitCircle, axis);
    ASSERT_EQ(other.numIntPoints(), 2);
    other = cci;
    expectSame(other);
    other = OdGeCurveCurveInt3d(kUnitCircle, axis);
    EXPECT_EQ(other.numIntPoints(), 2);
    EXPECT_EQ(other.intPoint(2), OdGePoint3d::kOrigin);  // out of range
}

}  // namespace

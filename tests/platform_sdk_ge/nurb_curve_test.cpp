// NURBS curves: data, fitting and the kernel-backed queries.
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/nurb_curve3d.h>
#include <sdk/ge/plane.h>

#include <cmath>

#include <geometry_matchers.h>

namespace {

// Lets a test write its control or fit points in braces; the order is kept and an empty list gives
// an empty array.
OdGePoint3dArray points(std::initializer_list<OdGePoint3d> list) {
    OdGePoint3dArray a;
    for (const OdGePoint3d& p : list) {
        a.push_back(p);
    }
    return a;
}

// Nothing here checks the order or count of the knots, so a test can also build a vector that does
// not fit its curve.
OdGeKnotVector knots(std::initializer_list<double> list) {
    OdGeDoubleArray a;
    for (double k : list) {
        a.push_back(k);
    }
    return OdGeKnotVector(a);
}

TEST(GeNurbCurve3d, QuadraticBezierByHand) {
    // B(t) = (1-t)^2 P0 + 2t(1-t) P1 + t^2 P2
    const OdGeNurbCurve3d c(2, knots({0, 0, 0, 1, 1, 1}),
                            points({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}));
    // With weights 1/4, 1/2 and 1/4 the poles give x = 0.5 + 0.5 = 1 and y = 0.5 * 2 = 1.
    EXPECT_THAT(c.evalPoint(0.5), IsNearPoint(OdGePoint3d(1, 1, 0), 1e-14));
    OdGeVector3dArray d;
    // The array is filled from the first derivative upwards: d[0] is B' and d[1] is B''. At 0.25
    // the formulas give (2, 2, 0) and (0, -8, 0).
    c.evalPoint(0.25, 2, d);
    ASSERT_EQ(d.size(), 2u);
    // B'(t) = 2(1-t)(P1-P0) + 2t(P2-P1); B'' = 2(P2 - 2P1 + P0)
    EXPECT_THAT(d[0], IsNearVector(OdGeVector3d(2 * 0.75 * 1 + 2 * 0.25 * 1,
                                                2 * 0.75 * 2 + 2 * 0.25 * -2, 0),
                                   1e-13));
    EXPECT_THAT(d[1], IsNearVector(OdGeVector3d(0, -8, 0), 1e-12));
    EXPECT_EQ(c.degree(), 2);
    EXPECT_FALSE(c.isRational());
    EXPECT_EQ(c.type(), OdGe::kNurbCurve3d);
    EXPECT_TRUE(c.isKindOf(OdGe::kSplineEnt3d));
    OdGePlane plane;
    EXPECT_TRUE(c.isPlanar(plane));
    EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kZAxis));
}

TEST(GeNurbCurve3d, RationalEllipseIsExact) {
    const OdGeEllipArc3d e(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0), 5,
                           2, 0.3, 5.0);
    const OdGeNurbCurve3d n(e);
    EXPECT_TRUE(n.isRational());
    EXPECT_THAT(n.startPoint(), IsNearPoint(e.startPoint(), 1e-12));
    EXPECT_THAT(n.endPoint(), IsNearPoint(e.endPoint(), 1e-12));
    // Only the distance to the ellipse is measured, so the two curves need not share a
    // parametrisation. The steps may stop short of the end, which is compared separately above.
    for (double t = n.startParam(); t <= n.endParam(); t += 0.1) {
        EXPECT_LT(e.distanceTo(n.evalPoint(t)), 1e-12);
    }
}

TEST(GeNurbCurve3d, DefinitionDataRoundTripAndInvalidData) {
    // Five control points at degree 3 need 5 + 3 + 1 = 9 knots.
    const OdGeNurbCurve3d c(3, knots({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                            points({{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {3, 1, 0}, {4, 0, 0}}));
    int degree;
    bool rational, periodic;
    OdGeKnotVector k;
    OdGePoint3dArray ctrl;
    OdGeDoubleArray w;
    c.getDefinitionData(degree, rational, periodic, k, ctrl, w);
    EXPECT_EQ(degree, 3);
    EXPECT_FALSE(rational);
    EXPECT_FALSE(periodic);
    EXPECT_EQ(k.length(), 9);
    EXPECT_EQ(ctrl.size(), 5u);
    // A curve that is not rational hands back an empty weight array rather than a row of ones.
    EXPECT_EQ(w.size(), 0u);
    EXPECT_DOUBLE_EQ(c.endParam(), 2.0);
    OdGeDoubleArray distinct;
    k.getDistinctKnots(distinct);
    // Repeats count once, which leaves 0, 1 and 2.
    EXPECT_EQ(distinct.size(), 3u);

    // Knots that do not match the control points make an empty curve, not a crash.
    const OdGeNurbCurve3d bad(3, knots({0, 1}), points({{0, 0, 0}, {1, 1, 1}}));
    OdGeInterval iv;
    bad.getInterval(iv);
    EXPECT_EQ(iv.length(), 0.0);
    EXPECT_THAT(bad.evalPoint(0.5), IsNearPoint(OdGePoint3d(0, 0, 0)));
    EXPECT_FALSE(bad.isClosed());
}

// The vectors start and end give the tangents at the two ends; the test compares their directions
// and not their lengths.
struct FitCase {
    OdGePoint3dArray fit;
    OdGeVector3d start, end;
};

// Interpolation through fit points with end tangents reproduces the points and the
// tangent directions.
TEST(GeNurbCurve3d, FitThroughPointsWithEndTangents) {
    // The cases cover a planar run, the minimum of two points, and a path that climbs out of any
    // one plane.
    const FitCase cases[] = {
        {points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 2, 0}, {5, 1, 0}}), {1, 0, 0}, {0, -1, 0}},
        {points({{0, 0, 0}, {10, 0, 0}}), {1, 0, 0}, {1, 0, 0}},
        {points({{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {0, 1, 3}}), {0, 0, 1}, {-1, 0, 0}},
    };
    for (const FitCase& fc : cases) {
        // The tolerance of 1e-6 only has to come back from getFitData unchanged. The fit itself is
        // held to 1e-9 at the points and 1e-12 at the ends.
        const OdGeNurbCurve3d c(fc.fit, fc.start, fc.end, true, true, OdGeTol(1e-6));
        ASSERT_EQ(c.numFitPoints(), static_cast<int>(fc.fit.size()));
        for (unsigned i = 0; i < fc.fit.size(); ++i) {
            EXPECT_LT(c.distanceTo(fc.fit[i]), 1e-9);
        }
        EXPECT_THAT(c.startPoint(), IsNearPoint(fc.fit[0], 1e-12));
        EXPECT_THAT(c.endPoint(), IsNearPoint(fc.fit[fc.fit.size() - 1], 1e-12));
        OdGeVector3dArray d;
        c.evalPoint(c.startParam(), 1, d);
        // The speed at the ends depends on the parametrisation, so only the direction and sense of
        // the derivative are compared.
        EXPECT_TRUE(d[0].isCodirectionalTo(fc.start, OdGeTol(1e-9)));
        c.evalPoint(c.endParam(), 1, d);
        EXPECT_TRUE(d[0].isCodirectionalTo(fc.end, OdGeTol(1e-9)));

        OdGePoint3dArray back;
        OdGeTol tol;
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails the check below.
        bool tangents = false;
        OdGeVector3d s, e;
        ASSERT_TRUE(c.getFitData(back, tol, tangents, s, e));
        EXPECT_EQ(back.size(), fc.fit.size());
        EXPECT_EQ(tol.equalPoint(), 1e-6);
        EXPECT_TRUE(tangents);
    }
}

TEST(GeNurbCurve3d, FitWithoutTangentsAndTooFewPoints) {
    const OdGeNurbCurve3d c(points({{0, 0, 0}, {1, 2, 0}, {3, 3, 0}}));
    EXPECT_TRUE(c.hasFitData());
    EXPECT_LT(c.distanceTo(OdGePoint3d(1, 2, 0)), 1e-9);
    OdGePoint3dArray pts;
    OdGeTol tol;
    // The flag starts true here for the same reason: getFitData has to write false.
    bool tangents = true;
    OdGeVector3d s, e;
    c.getFitData(pts, tol, tangents, s, e);
    EXPECT_FALSE(tangents);

    // One point (or a repeated one) makes no curve.
    OdGeNurbCurve3d none;
    // Two equal points count as one, so the curve keeps no fit data even though both tangents are
    // given.
    none.setFitData(points({{1, 1, 1}, {1, 1, 1}}), OdGeVector3d::kXAxis, OdGeVector3d::kXAxis);
    EXPECT_FALSE(none.hasFitData());
    EXPECT_FALSE(OdGeNurbCurve3d().getFitData(pts, tol, tangents, s, e));
}

TEST(GeNurbCurve3d, ClosestPointMatchesBruteForce) {
    const OdGeNurbCurve3d c(points({{0, 0, 0}, {2, 3, 0}, {4, -1, 1}, {7, 2, 0}, {9, 0, 0}}),
                            OdGeVector3d(0, 1, 0), OdGeVector3d(1, -1, 0));
    // The probes lie beside the curve, beyond both ends, well off it in Z, and on one of its fit
    // points, where the distance falls to zero.
    const OdGePoint3d probes[] = {{3, 5, 0}, {-2, -2, 0}, {12, 0, 0}, {5, 0.5, 3}, {4, -1, 1}};
    for (const OdGePoint3d& p : probes) {
        // Never farther than the best of a fine sampling, and not much nearer.
        double best = 1e300;
        for (int i = 0; i <= 20000; ++i) {
            best = std::min(
                best, c.evalPoint(c.startParam() + (c.endParam() - c.startParam()) * i / 20000.0)
                          .distanceTo(p));
        }
        const double d = c.closestPointTo(p).distanceTo(p);
        // The upper bound is tight because the true nearest point cannot be farther than a sample.
        // The lower one is loose because the samples have gaps: for the probe on the curve, the
        // best sample may miss by up to half a gap.
        EXPECT_LE(d, best + 1e-12);
        EXPECT_GE(d, best - 1e-3);
    }
}

TEST(GeNurbCurve3d, StraightCurveDegeneratesToLineSegment) {
    const OdGeNurbCurve3d c(3, knots({0, 0, 0, 0, 1, 1, 1, 1}),
                            points({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}));
    OdGe::EntityId kind;
    // The kind tells what the curve shrinks to. Poles in a row give a segment, while the poles
    // below, all in one place, give a point.
    ASSERT_TRUE(c.isDegenerate(kind));
    EXPECT_EQ(kind, OdGe::kLineSeg3d);
    const OdGeNurbCurve3d point(1, knots({0, 0, 1, 1}), points({{2, 2, 2}, {2, 2, 2}}));
    ASSERT_TRUE(point.isDegenerate(kind));
    EXPECT_EQ(kind, OdGe::kPointEnt3d);
}

TEST(GeNurbCurve3d, ReverseAndPeriodicLength) {
    OdGeNurbCurve3d c(points({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}));
    // The ends and the length are taken before the reversal, which changes c in place.
    const OdGePoint3d s = c.startPoint(), e = c.endPoint();
    const double len = c.length(c.startParam(), c.endParam());
    c.reverseParam();
    EXPECT_THAT(c.startPoint(), IsNearPoint(e, 1e-12));
    EXPECT_THAT(c.endPoint(), IsNearPoint(s, 1e-12));
    EXPECT_NEAR(c.length(c.startParam(), c.endParam()), len, 1e-9);

    // A closed periodic quadratic: the unwrapped form repeats the first control points.
    const OdGePoint3dArray sq =
        points({{1, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 0, 0}, {1, 1, 0}});
    // Seven poles at degree 2 take ten knots, and the curve is defined from the third knot, 2, to
    // the eighth, 7: a period of 5. The last two poles repeat the first two, as many as the
    // degree, so the ends join smoothly.
    const OdGeNurbCurve3d p(2, knots({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), sq, true);
    double period = 0;
    ASSERT_TRUE(p.isPeriodic(period));
    EXPECT_DOUBLE_EQ(period, 5.0);
    EXPECT_TRUE(p.isClosed());
    const double a = p.startParam(), b = p.endParam();
    // The start parameter is above the end one, so the length runs on through the seam: from 6.5
    // to 7 and then from 2 to 2.5. Taking the absolute difference, as for a segment, would measure
    // the rest of the curve instead.
    EXPECT_NEAR(p.length(b - 0.5, a + 0.5), p.length(b - 0.5, b) + p.length(a, a + 0.5), 1e-9);
    // A parameter past the end wraps by whole periods.
    EXPECT_THAT(p.evalPoint(a + 0.3 + period), IsNearPoint(p.evalPoint(a + 0.3), 1e-12));
}

TEST(GeNurbCurve3d, TrimmedOffsetOfPlanarAndStraightCurves) {
    const OdGeNurbCurve3d c(points({{0, 0, 0}, {3, 2, 0}, {6, 0, 0}, {9, 2, 0}}));
    OdGeCurve3dPtrArray out;
    c.getTrimmedOffset(0.5, OdGeVector3d::kZAxis, out);
    ASSERT_EQ(out.size(), 1u);
    OdGePoint3dArray pts;
    out[0]->getSamplePoints(40, pts);
    for (unsigned i = 0; i < pts.size(); ++i) {
        // The offset of such a curve is in general no spline of this kind, so the distance is held
        // to 1e-3 and not to rounding.
        EXPECT_NEAR(c.distanceTo(pts[i]), 0.5, 1e-3);
    }
    // Left of the start: the start tangent points up and right, so left is up-left.
    EXPECT_GT(pts[0].y, 0.0);
    // A normal across the curve's plane gives nothing.
    c.getTrimmedOffset(0.5, OdGeVector3d::kXAxis, out);
    // The array was not cleared, so the one piece is the earlier result: the failed call neither
    // adds to it nor empties it.
    EXPECT_EQ(out.size(), 1u);

    const OdGeNurbCurve3d line(1, knots({0, 0, 1, 1}), points({{0, 0, 0}, {4, 0, 0}}));
    out.clear();
    line.getTrimmedOffset(1.0, OdGeVector3d::kZAxis, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_THAT(out[0]->evalPoint(0.0), IsNearPoint(OdGePoint3d(0, 1, 0)));
}

// Degree 1 through (0,0,0), (10,0,0), (10,10,0): a corner at parameter 1.
OdGeNurbCurve3d corner(double innerKnot) {
    return OdGeNurbCurve3d(1, knots({0, 0, innerKnot, 2, 2}),
                           points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
}

TEST(GeNurbCurve3d, ClosestPointsNextToACorner) {
    const OdGeNurbCurve3d c = corner(1.0);
    EXPECT_NEAR(c.paramOf(OdGePoint3d(9.8, 0, 0)), 0.98, 1e-12);
    // The parameters crowd the corner from both sides, where a search could settle on the wrong
    // leg. Lifting the point along Z, square to both legs, must not move its foot.
    for (double t : {0.95, 0.96, 0.97, 0.98, 0.99, 1.01, 1.05}) {
        EXPECT_NEAR(c.paramOf(c.evalPoint(t)), t, 1e-12) << t;
        EXPECT_THAT(c.closestPointTo(c.evalPoint(t) + OdGeVector3d(0, 0, 1)),
                    IsNearPoint(c.evalPoint(t), 1e-12));
    }
}

TEST(GeNurbCurve3d, LengthAcrossKnots) {
    // Each leg is 10 long whatever the inner knot: the speed jumps there.
    for (double inner : {1.0, 0.1234, 0.3, 1.9}) {
        const OdGeNurbCurve3d c = corner(inner);
        // The tolerance is twice that of a single leg because two legs add up.
        EXPECT_NEAR(c.length(0, 2), 20.0, 2e-9) << inner;
        EXPECT_NEAR(c.length(0, inner), 10.0, 1e-9) << inner;
        // A length of 15 uses up the first leg and half of the second. For an inner knot of 0.3
        // that is 0.3 + 1.7 / 2 = 1.15.
        EXPECT_NEAR(c.paramAtLength(0, 15.0), inner + (2 - inner) / 2, 1e-9) << inner;
    }
}

// Every sampled point of the offset pieces lies at |distance| from the curve (at least that
// far where a corner's offsets run on to meet), on the left of travel for a positive
// distance (planeNormal x tangent).
void expectOffsetAt(const OdGeCurve3d& c, const OdGeCurve3dPtrArray& pieces, double distance,
                    const OdGeVector3d& normal, double eps, bool corners = false) {
    // Without this an empty result would pass, as the loops would have nothing to check.
    ASSERT_FALSE(pieces.isEmpty());
    for (unsigned k = 0; k < pieces.size(); ++k) {
        OdGePoint3dArray pts;
        pieces[k]->getSamplePoints(200, pts);
        for (unsigned i = 0; i < pts.size(); ++i) {
            const double t = c.paramOf(pts[i]);
            OdGeVector3dArray d;
            // The foot and the tangent come from the same parameter, so the side is judged where
            // the offset point is nearest.
            const OdGePoint3d foot = c.evalPoint(t, 1, d);
            const OdGeVector3d off = pts[i] - foot;
            if (corners) {
                // Where outside offsets run on to meet, the distance grows: at distance -1 the
                // point (11, -1) is the root of 2, about 1.41, from the corner (10, 0).
                EXPECT_GE(off.length(), std::fabs(distance) - eps)
                    << "piece " << k << " point " << i;
            } else {
                EXPECT_NEAR(off.length(), std::fabs(distance), eps)
                    << "piece " << k << " point " << i;
            }
            // The product with distance turns the test round for negative offsets, so one check
            // serves both sides. It is strict: a point left on the curve itself fails.
            EXPECT_GT(normal.crossProduct(d[0]).dotProduct(off) * distance, 0.0)
                << "piece " << k << " point " << i;
        }
    }
}

TEST(GeNurbCurve3d, TrimmedOffsetsOfCornersAreJoinedAsLinesAre) {
    const OdGeNurbCurve3d c = corner(1.0);
    for (double d : {1.0, -1.0}) {
        OdGeCurve3dPtrArray out;
        c.getTrimmedOffset(d, OdGeVector3d::kZAxis, out);
        ASSERT_EQ(out.size(), 1u) << d;
        // Inside the corner cut at the crossing, outside run on to the meeting point.
        const double x = 10 - d;
        OdGePoint3d start, end;
        ASSERT_TRUE(out[0]->hasStartPoint(start) && out[0]->hasEndPoint(end));
        EXPECT_THAT(start, IsNearPoint(OdGePoint3d(0, d, 0)));
        EXPECT_THAT(end, IsNearPoint(OdGePoint3d(x, 10, 0)));
        EXPECT_TRUE(out[0]->isOn(OdGePoint3d(x, d, 0))) << d;
        expectOffsetAt(c, out, d, OdGeVector3d::kZAxis, 1e-9, true);
    }
}

TEST(GeNurbCurve3d, TrimmedOffsetsKeepToTheirDistance) {
    // A C1 quadratic tilted out of the XY plane, offset by about a quarter.
    OdGeMatrix3d tilt;
    tilt.setToRotation(0.8, OdGeVector3d(1, 1, 0).normal(), OdGePoint3d(3, 0, 0));
    OdGeNurbCurve3d wave(2, knots({0, 0, 0, 1, 2, 3, 3, 3}),
                         points({{0, 0, 0}, {2, 4, 0}, {4, -1, 0}, {6, 5, 0}, {8, 0, 0}}));
    wave.transformBy(tilt);
    // The normal has to turn with the curve, or it would no longer be square to the curve's plane.
    const OdGeVector3d normal = tilt * OdGeVector3d::kZAxis;
    for (double d : {0.256, -0.256}) {
        OdGeCurve3dPtrArray out;
        wave.getTrimmedOffset(d, normal, out);
        expectOffsetAt(wave, out, d, normal, 1e-4);
    }
    // A thin ellipse offset by far less than its fit tolerance keeps to its side.
    const OdGeEllipArc3d thin(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 10,
                              0.01);
    // A positive distance goes inwards here, as the ellipse runs from X towards Y. The tightest
    // radius, at the tips, is 0.01 * 0.01 / 10 = 1e-5, a hundred times the offset, so the inner
    // curve does not fold. The tolerance of 1e-9 is one percent of the distance.
    for (double d : {1e-7, -1e-7}) {
        OdGeCurve3dPtrArray out;
        thin.getTrimmedOffset(d, OdGeVector3d::kZAxis, out);
        expectOffsetAt(thin, out, d, OdGeVector3d::kZAxis, 1e-9);
    }
}

}  // namespace

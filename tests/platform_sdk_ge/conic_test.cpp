// Circular and elliptical arcs.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>

#include <cmath>
#include <numbers>

#include <geometry_matchers.h>

namespace {

// Brute-force nearest point, to check the exact code against.
double bruteClosestDistance(const OdGeCurve3d& c, const OdGePoint3d& p) {
    // Takes the smallest distance over 50001 evenly spaced parameters. The result is never below
    // the true minimum, apart from rounding, and the curve needs a bounded interval.
    OdGeInterval iv;
    c.getInterval(iv);
    double best = 1e300;
    const int n = 50000;
    // Both ends are included, since the nearest point of an arc is often one of them.
    for (int i = 0; i <= n; ++i) {
        best = std::min(best, c.evalPoint(iv.lowerBound() + iv.length() * i / n).distanceTo(p));
    }
    return best;
}

TEST(GeCircArc3d, ParameterIsAngleFromRefVec) {
    const OdGeCircArc3d c(OdGePoint3d(1, 2, 0), OdGeVector3d::kZAxis, 2.0);
    EXPECT_THAT(c.refVec(), IsNearVector(OdGeVector3d::kXAxis));
    EXPECT_THAT(c.evalPoint(std::numbers::pi / 2), IsNearPoint(OdGePoint3d(1, 4, 0)));
    // The point is straight below the centre. The angle comes back as 3 pi / 2 and not as -pi / 2,
    // in line with a full circle's range from 0 to 2 pi.
    EXPECT_NEAR(c.paramOf(OdGePoint3d(1, 0, 0)), 3 * std::numbers::pi / 2, 1e-12);
    // Points off the circle take the nearest point's parameter.
    EXPECT_NEAR(c.paramOf(OdGePoint3d(5, 2, 9)), 0.0, 1e-12);
    // The height 3 is dropped first. In the plane the point is straight above the centre (1, 2),
    // so the answer is the top of the circle, 2 + 2 = 4.
    EXPECT_THAT(c.closestPointTo(OdGePoint3d(1, 10, 3)), IsNearPoint(OdGePoint3d(1, 4, 0)));
    EXPECT_TRUE(c.isClosed());
    double period = 0;
    EXPECT_TRUE(c.isPeriodic(period));
    EXPECT_NEAR(period, 2 * std::numbers::pi, 1e-15);
    // Only the position in the plane counts: the point is 5 above it but projects to 1 from the
    // centre, less than the radius 2.
    EXPECT_TRUE(c.isInside(OdGePoint3d(2, 2, 5)));
    EXPECT_FALSE(c.isInside(OdGePoint3d(3, 2, 0)));  // on the circle
    EXPECT_FALSE(c.isInside(OdGePoint3d(4, 2, 0)));
}

TEST(GeCircArc3d, ArcClosestPointOutsideSweepIsNearerEnd) {
    const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0,
                            0.0, std::numbers::pi / 2);
    EXPECT_FALSE(arc.isClosed());
    double period = 0;
    EXPECT_FALSE(arc.isPeriodic(period));
    // The angle of this point is just below 0, outside the sweep, so the answer is the start and
    // not the nearest point of the full circle.
    EXPECT_THAT(arc.closestPointTo(OdGePoint3d(1, -0.1, 0)), IsNearPoint(OdGePoint3d(1, 0, 0)));
    // The distance to the end (0, 1) is about 1.35 and to the start (1, 0) about 2.0, so the end
    // wins.
    EXPECT_THAT(arc.closestPointTo(OdGePoint3d(-1, 0.1, 0)), IsNearPoint(OdGePoint3d(0, 1, 0)));
    OdGeLine3d tan;
    EXPECT_TRUE(arc.tangent(OdGePoint3d(0, 1, 0), tan));
    EXPECT_TRUE(tan.direction().isParallelTo(OdGeVector3d::kXAxis));
    // The point is on the full circle but outside the quarter sweep, so there is no tangent.
    EXPECT_FALSE(arc.tangent(OdGePoint3d(0, -1, 0), tan));
}

TEST(GeCircArc3d, LengthRunsForwardThroughTheSeam) {
    const OdGeCircArc3d c(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 3.0);
    // A start above the end means going on through 2 pi: 0.283 + 0.5 = 0.783 radians, times the
    // radius 3 gives about 2.35.
    EXPECT_NEAR(c.length(6.0, 0.5), 3.0 * (2 * std::numbers::pi - 6.0 + 0.5), 1e-12);
    EXPECT_NEAR(c.length(0.5, 6.0), 3.0 * 5.5, 1e-12);
    // The generic numerics follow the same rule.
    EXPECT_NEAR(c.OdGeCurve3d::length(6.0, 0.5), 3.0 * (2 * std::numbers::pi - 6.0 + 0.5), 1e-9);
}

TEST(GeCircArc3d, ThreePointArcAndReverse) {
    OdGeCircArc3d arc(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0));
    EXPECT_THAT(arc.center(), IsNearPoint(OdGePoint3d(0, 0, 0)));
    EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
    EXPECT_THAT(arc.normal(), IsNearVector(OdGeVector3d::kZAxis));
    // Compares the sweep and not the two angles, so the test does not depend on where the arc puts
    // its angle 0.
    EXPECT_NEAR(arc.endAng() - arc.startAng(), std::numbers::pi, 1e-12);
    // Clockwise through the lower half.
    const OdGeCircArc3d cw(OdGePoint3d(1, 0, 0), OdGePoint3d(0, -1, 0), OdGePoint3d(-1, 0, 0));
    // The normal follows the order of the points, so that the angle always grows in the direction
    // of travel. Passing through (0, -1) makes that clockwise seen from +Z.
    EXPECT_THAT(cw.normal(), IsNearVector(-OdGeVector3d::kZAxis));
    EXPECT_THAT(cw.evalPoint(0.5 * (cw.startAng() + cw.endAng())),
                IsNearPoint(OdGePoint3d(0, -1, 0)));
    arc.reverseParam();
    EXPECT_THAT(arc.startPoint(), IsNearPoint(OdGePoint3d(-1, 0, 0)));
    EXPECT_THAT(arc.endPoint(), IsNearPoint(OdGePoint3d(1, 0, 0)));
    // The middle stays at (0, 1): reversing swaps the ends but does not switch to the other half
    // of the circle.
    EXPECT_THAT(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())),
                IsNearPoint(OdGePoint3d(0, 1, 0)));
}

TEST(GeCircArc3d, SamplePointsMeetChordTolerance) {
    const OdGeCircArc3d c(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 10.0);
    OdGePoint3dArray pts;
    OdGeDoubleArray params;
    c.getSamplePoints(0.0, 2 * std::numbers::pi, 0.01, pts, params);
    // Keeps the loop below from passing on an almost empty result. With radius 10 and tolerance
    // 0.01 a chord may span about 0.089 radians, so a full turn needs at least 71 chords.
    ASSERT_GT(pts.size(), 10u);
    for (unsigned i = 0; i + 1 < pts.size(); ++i) {
        // On a circle the gap between arc and chord is widest at the middle parameter, so one
        // check per chord is enough.
        const OdGePoint3d mid = c.evalPoint(0.5 * (params[i] + params[i + 1]));
        const OdGePoint3d chordMid = pts[i] + (pts[i + 1] - pts[i]) * 0.5;
        EXPECT_LE(mid.distanceTo(chordMid), 0.01 + 1e-12);
    }
    EXPECT_THAT(pts[pts.size() - 1], IsNearPoint(pts[0]));
}

TEST(GeCircArc3d, TrimmedOffsetShrinksForNormalAlongArc) {
    const OdGeCircArc3d c(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 5.0);
    OdGeCurve3dPtrArray out;
    c.getTrimmedOffset(2.0, OdGeVector3d::kZAxis, out);
    ASSERT_EQ(out.size(), 1u);
    // The offset goes to the left of travel, towards the centre for a counterclockwise circle: 5 -
    // 2 = 3. The cast relies on a circle's offset being a circle again.
    EXPECT_NEAR(static_cast<const OdGeCircArc3d&>(*out[0]).radius(), 3.0, 1e-15);
    c.getTrimmedOffset(2.0, -OdGeVector3d::kZAxis, out);
    // Results are appended and the array is not cleared, so the second circle is at index 1. The
    // opposite normal turns the offset outward: 5 + 2 = 7.
    EXPECT_NEAR(static_cast<const OdGeCircArc3d&>(*out[1]).radius(), 7.0, 1e-15);
    c.getTrimmedOffset(6.0, OdGeVector3d::kZAxis, out);  // vanishes
    // An inward offset of 6 exceeds the radius 5, so nothing is added and the size stays at 2.
    EXPECT_EQ(out.size(), 2u);
}

TEST(GeEllipArc3d, AngleIsParameterAndClosestPointIsExact) {
    const OdGeEllipArc3d e(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 5.0,
                           2.0);
    EXPECT_THAT(e.evalPoint(std::numbers::pi / 2), IsNearPoint(OdGePoint3d(1, 3, 0)));
    EXPECT_THAT(e.normal(), IsNearVector(OdGeVector3d::kZAxis));
    EXPECT_EQ(e.type(), OdGe::kEllipArc3d);
    // Among these are a point out of the plane, a point on the curve (6, 1) and the centre (1, 1).
    // From the centre both ends of the minor axis are equally near, so only distances are compared
    // below.
    const OdGePoint3d probes[] = {{9, 4, 0}, {1.2, 1.1, 0}, {-7, -3, 2},   {1, 8, 0},
                                  {6, 1, 0}, {1, 1, 0},     {3.5, 1.01, 0}};
    for (const OdGePoint3d& p : probes) {
        const OdGePoint3d q = e.closestPointTo(p);
        // Both checks are needed: this one shows that the point is on the ellipse, the next that
        // no other point is nearer.
        EXPECT_TRUE(e.isOn(q, OdGeTol(1e-9)));
        EXPECT_NEAR(q.distanceTo(p), bruteClosestDistance(e, p), 1e-7);
    }
    EXPECT_TRUE(e.isInside(OdGePoint3d(5, 1, 7)));
    EXPECT_FALSE(e.isInside(OdGePoint3d(6.5, 1, 0)));
}

TEST(GeEllipArc3d, ArcClosestPointAndSeamLength) {
    const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4.0,
                             1.0, 0.2, 2.5);
    // The first two lie nearest to parts of the ellipse outside the sweep, so an end of the arc
    // must win. From the centre only the upper end of the minor axis, at pi / 2, is within the
    // sweep.
    const OdGePoint3d probes[] = {{4.5, -1, 0}, {-5, 0.5, 0}, {0, 0, 0}, {1, 3, 0}};
    for (const OdGePoint3d& p : probes) {
        EXPECT_NEAR(arc.closestPointTo(p).distanceTo(p), bruteClosestDistance(arc, p), 1e-7);
    }
    const OdGeEllipArc3d whole(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                               4.0, 1.0);
    const double around = whole.length(6.0, 0.5);
    // The stretch through the seam must equal its two parts, from 6.0 to 2 pi and from 0 to 0.5.
    EXPECT_NEAR(around, whole.length(6.0, 2 * std::numbers::pi) + whole.length(0.0, 0.5), 1e-9);
    // Ramanujan's second approximation is exact to ~1e-9 relative here.
    const double a = 4, b = 1, h = (a - b) * (a - b) / ((a + b) * (a + b));
    // With h = 9 / 25 = 0.36 this gives about 17.157.
    const double perimeter = std::numbers::pi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
    EXPECT_NEAR(whole.length(0.0, 2 * std::numbers::pi), perimeter, 1e-4);
}

TEST(GeEllipArc3d, NonUniformScaleOfCircleGivesEllipse) {
    OdGeEllipArc3d e(OdGeCircArc3d(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0));
    e.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1)));
    // The stretch is along Y, so the larger radius now belongs to that direction, and majorRadius
    // must report the larger one.
    EXPECT_NEAR(e.majorRadius(), 3.0, 1e-12);
    EXPECT_NEAR(e.minorRadius(), 1.0, 1e-12);
    // The curve's points are the scaled points, whatever the new parameterisation.
    for (double t = 0; t < 6.28; t += 0.7) {
        const OdGePoint3d p =
            OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 1)) * OdGePoint3d(std::cos(t), std::sin(t), 0);
        EXPECT_TRUE(e.isOn(p, OdGeTol(1e-9)));
    }
    OdGe::EntityId kind;
    const OdGeEllipArc3d flat(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0,
                              0.0);
    // With a minor radius of 0 the ellipse collapses onto its major axis, and the kind reported is
    // a line segment.
    EXPECT_TRUE(flat.isDegenerate(kind));
    EXPECT_EQ(kind, OdGe::kLineSeg3d);
    // Only the flattened one is straight, along its major axis.
    OdGeLine3d line;
    EXPECT_FALSE(e.isLinear(line));
    ASSERT_TRUE(flat.isLinear(line));
    EXPECT_TRUE(line.direction().isParallelTo(OdGeVector3d::kXAxis));
}

TEST(GeEllipArc3d, TrimmedOffsetLiesAtTheDistance) {
    const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4.0,
                           2.0);
    OdGeCurve3dPtrArray out;
    e.getTrimmedOffset(-0.5, OdGeVector3d::kZAxis, out);  // right of CCW travel: outward
    ASSERT_EQ(out.size(), 1u);
    OdGePoint3dArray pts;
    out[0]->getSamplePoints(50, pts);
    for (unsigned i = 0; i < pts.size(); ++i) {
        // The offset of an ellipse is not itself an ellipse but a sampled approximation, hence the
        // wide tolerance. An inward offset would pass this check too, so the next one rules it
        // out.
        EXPECT_NEAR(e.distanceTo(pts[i]), 0.5, 1e-4);
        EXPECT_FALSE(e.isInside(pts[i]));
    }
}

TEST(GeEllipArc3d, ATransformAndItsInverseGiveTheEllipseBack) {
    OdGeMatrix3d there, back;
    there.setToRotation(0.7, OdGeVector3d::kZAxis);
    back.setToRotation(-0.7, OdGeVector3d::kZAxis);
    for (double minor : {2.0, 1.0}) {  // a circular one, whose axes any rotation keeps principal
        OdGeEllipArc3d e(OdGePoint3d(1, 2, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0,
                         minor, 0.5, 2.0);
        e.transformBy(there);
        EXPECT_THAT(e.majorAxis(),
                    IsNearVector(OdGeVector3d(std::cos(0.7), std::sin(0.7), 0), 1e-12));
        e.transformBy(back);
        // For the circular case every pair of perpendicular axes is principal, so a transform that
        // chose them afresh could return others. The original axis has to come back.
        EXPECT_THAT(e.majorAxis(), IsNearVector(OdGeVector3d::kXAxis, 1e-12)) << minor;
        // The angles are measured from the major axis: had the axis settled elsewhere, the same
        // arc would need other angles.
        EXPECT_NEAR(e.startAng(), 0.5, 1e-12) << minor;
        EXPECT_NEAR(e.endAng(), 2.0, 1e-12) << minor;
    }
}

}  // namespace

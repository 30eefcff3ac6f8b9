// Tangency points of a circle on curves, and the fillet arc's directions at them.
#include <cmath>
#include <numbers>

#include <host_test.h>
#include <plinthos/tangency_points.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/db_spline.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/nurb_curve3d.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using TangencyPointsTest = HostTest;

void expectOnCircle(const OdGePoint3d& p, const OdGePoint3d& center, double radius,
                    double tol = 1e-6) {
    EXPECT_NEAR(p.distanceTo(center), radius, tol) << p.x << ", " << p.y << ", " << p.z;
}

OdGeCircArc3d circle(double x, double y, double r) {
    return OdGeCircArc3d(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, r);
}

// A wave that dips twice into the circle about the origin of radius 2, so cuts it four
// times.
OdGePoint3dArray zigzag() {
    OdGePoint3dArray fit;
    for (int i = -3; i <= 3; ++i) {
        fit.append(OdGePoint3d(i, i % 2 == 0 ? 3.0 : 0.5, 0));
    }
    return fit;
}

TEST_F(TangencyPointsTest, AnExactTouchIsTheNearestPoint) {
    // The line y = 2 and the circle of radius 2 about the origin touch at (0, 2); on both kinds
    // of curve that point comes back as it is.
    const OdGeLineSeg3d line(OdGePoint3d(-5, 2, 0), OdGePoint3d(5, 2, 0));
    const OdDbLine dbLine(OdGePoint3d(-5, 2, 0), OdGePoint3d(5, 2, 0));
    OdGePoint3d tan;
    ASSERT_EQ(getTangencyPoint(&line, OdGePoint3d(0, 0, 0), 2.0, tan), RTNORM);
    EXPECT_EQ(tan, OdGePoint3d(0, 2, 0));
    ASSERT_EQ(getTangencyPoint(&dbLine, OdGePoint3d(0, 0, 0), 2.0, tan), RTNORM);
    EXPECT_EQ(tan, OdGePoint3d(0, 2, 0));
    // The same from a centre inside an arc, which takes part on its own circle.
    const OdGeCircArc3d big = circle(0, 0, 10);
    ASSERT_EQ(getTangencyPoint(&big, OdGePoint3d(0, 7, 0), 3.0, tan), RTNORM);
    EXPECT_THAT(tan, IsNearPoint(OdGePoint3d(0, 10, 0)));
}

TEST_F(TangencyPointsTest, ACircleAHairClearIsEnlargedAndTheCutsMerged) {
    // 0.01 clear of the line: the circle 2 % larger cuts it either side of the touch, and the
    // middle of the two cuts is the touch.
    const OdGeLineSeg3d line(OdGePoint3d(-5, 2.01, 0), OdGePoint3d(5, 2.01, 0));
    OdGePoint3d tan;
    ASSERT_EQ(getTangencyPoint(&line, OdGePoint3d(0, 0, 0), 2.0, tan), RTNORM);
    EXPECT_THAT(tan, IsNearPoint(OdGePoint3d(0, 2.01, 0), 1e-9));
    // The database curve grows the circle by 0.01 % only: a gap of 0.005 on a radius of 100
    // is bridged, one of 0.05 is not. Its first cut already meets the radius within 3
    // degrees and is taken.
    const OdDbCircle curve(OdGePoint3d(0, 0, 0), 10.0);
    const OdGePoint3d center(0, 110.005, 0);
    ASSERT_EQ(getTangencyPoint(&curve, center, 100.0, tan), RTNORM);
    expectOnCircle(tan, OdGePoint3d(0, 0, 0), 10.0, 1e-9);
    expectOnCircle(tan, center, 100.0, 100.0 * 1.0001e-4);
    EXPECT_EQ(getTangencyPoint(&curve, OdGePoint3d(0, 110.05, 0), 100.0, tan), RTREJ);
    // Clear misses.
    EXPECT_EQ(getTangencyPoint(&line, OdGePoint3d(0, 0, 0), 1.5, tan), RTREJ);
}

TEST_F(TangencyPointsTest, CutsEitherSideOfTheSeamMeetAcrossIt) {
    // A circle through the points at angles 0.1 and 6.2 of the curve: the touch lies between
    // them across angle 0, not half a turn away.
    const OdGeCircArc3d curve = circle(0, 0, 5);
    const double mid = (0.1 + 6.2 - 2 * std::numbers::pi) / 2;
    const OdGePoint3d center(8 * std::cos(mid), 8 * std::sin(mid), 0);
    const double radius = center.distanceTo(curve.evalPoint(0.1));
    OdGePoint3d tan;
    ASSERT_EQ(getTangencyPoint(&curve, center, radius, tan), RTNORM);
    EXPECT_THAT(tan, IsNearPoint(curve.evalPoint(mid), 1e-9));
    EXPECT_NEAR(mid, 0.0084, 1e-4);
}

TEST_F(TangencyPointsTest, SeveralCuts) {
    // Four cuts: refused on the geometry curve; on the database curve none meets the radius
    // at a right angle and no two are close in parameter.
    const OdGePoint3d origin(0, 0, 0);
    const OdGeNurbCurve3d wave(zigzag());
    OdGePoint3d tan;
    EXPECT_EQ(getTangencyPoint(&wave, origin, 2.0, tan), RTREJ);
    OdDbSpline spline;
    ASSERT_EQ(spline.setFitData(zigzag(), 3, 0.0, OdGeVector3d(), OdGeVector3d()), eOk);
    EXPECT_EQ(getTangencyPoint(&spline, origin, 2.0, tan), RTREJ);
    // Two cuts 0.04 apart in angle, each 7 degrees off a right angle: their middle.
    const OdDbCircle curve(origin, 10.0);
    const OdGePoint3d cut(10 * std::sin(0.02), 10 * std::cos(0.02), 0);
    const OdGePoint3d center(0, cut.y + std::sqrt(4 - cut.x * cut.x), 0);
    ASSERT_EQ(getTangencyPoint(&curve, center, 2.0, tan), RTNORM);
    EXPECT_THAT(tan, IsNearPoint(OdGePoint3d(0, 10, 0), 1e-9));
}

TEST_F(TangencyPointsTest, DatabaseCurvesWorkInTheirOwnPlane) {
    // The circle's two defining points and the centre lie on one line: the plane is the
    // circle's own.
    const OdDbCircle curve(OdGePoint3d(0, 0, 0), 5.0);
    OdGePoint3d tan;
    ASSERT_EQ(getTangencyPoint(&curve, OdGePoint3d(8, 0, 0), 3.0, tan), RTNORM);
    EXPECT_THAT(tan, IsNearPoint(OdGePoint3d(5, 0, 0), 1e-9));
    // A line with the centre on it defines no plane.
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    EXPECT_EQ(getTangencyPoint(&line, OdGePoint3d(20, 0, 0), 3.0, tan), RTERROR);
    EXPECT_EQ(getTangencyPoint(static_cast<const OdDbCurve*>(nullptr), OdGePoint3d(), 1.0, tan),
              RTERROR);
}

TEST_F(TangencyPointsTest, Ellipse) {
    const OdGeEllipArc3d ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                                 4, 2);
    OdGePoint3d tan;
    // From outside: the nearest point, whatever the radius.
    for (double radius : {0.5, 3.0, 100.0}) {
        ASSERT_EQ(
            getTangencyPointForEllipse(&ellipse, OdGePoint3d(), OdGePoint3d(0, 5, 0), radius, tan),
            RTNORM);
        EXPECT_THAT(tan, IsNearPoint(OdGePoint3d(0, 2, 0), 1e-9));
    }
    // From its own centre with the minor radius: both ends of the minor axis touch; the pick
    // decides.
    const OdGePoint3d center(0, 0, 0);
    ASSERT_EQ(getTangencyPointForEllipse(&ellipse, OdGePoint3d(1, -3, 0), center, 2.0, tan),
              RTNORM);
    EXPECT_THAT(tan, IsNearPoint(OdGePoint3d(0, -2, 0), 1e-9));
    ASSERT_EQ(getTangencyPointForEllipse(&ellipse, OdGePoint3d(1, 3, 0), center, 2.0, tan), RTNORM);
    EXPECT_THAT(tan, IsNearPoint(OdGePoint3d(0, 2, 0), 1e-9));
    EXPECT_EQ(getTangencyPointForEllipse(&ellipse, OdGePoint3d(1, 3, 0), center, 3.0, tan), RTREJ);
    // Through the pair with picks.
    const OdGeLineSeg3d floor(OdGePoint3d(-9, -4, 0), OdGePoint3d(9, -4, 0));
    OdArray<OdGePoint3d> picks;
    picks.append(OdGePoint3d(0, -1.9, 0));
    picks.append(OdGePoint3d(0, -4, 0));
    OdGePoint3d tan1, tan2;
    OdGeVector3d dir1, dir2;
    ASSERT_EQ(getTangencyPoint(&ellipse, &floor, picks, OdGePoint3d(0, -3, 0), 1.0, tan1, dir1,
                               tan2, dir2),
              RTNORM);
    EXPECT_THAT(tan1, IsNearPoint(OdGePoint3d(0, -2, 0), 1e-9));
    EXPECT_THAT(tan2, IsNearPoint(OdGePoint3d(0, -4, 0), 1e-9));
    picks.removeAt(1);
    EXPECT_EQ(getTangencyPoint(&floor, &ellipse, picks, OdGePoint3d(0, -3, 0), 1.0, tan1, dir1,
                               tan2, dir2),
              RTREJ);
}

// The arc from tan1 to tan2 about the centre: directions are unit tangents, dir1 heads from
// tan1 towards tan2 along the arc and dir2 goes on past tan2.
void expectArcDirections(const OdGePoint3d& center, const OdGePoint3d& tan1,
                         const OdGeVector3d& dir1, const OdGePoint3d& tan2,
                         const OdGeVector3d& dir2) {
    EXPECT_NEAR(dir1.length(), 1.0, 1e-12);
    EXPECT_NEAR(dir2.length(), 1.0, 1e-12);
    EXPECT_NEAR(dir1.dotProduct(tan1 - center), 0.0, 1e-9);
    EXPECT_NEAR(dir2.dotProduct(tan2 - center), 0.0, 1e-9);
    if (tan1.distanceTo(tan2) > 1e-6) {
        EXPECT_GT(dir1.dotProduct(tan2 - tan1), 0.0);
        EXPECT_GT(dir2.dotProduct(tan2 - tan1), 0.0);
    }
}

TEST_F(TangencyPointsTest, PairDirectionsFollowTheArcFromTheFirstTouchToTheSecond) {
    // A corner of two lines and a quarter arc about (1, 1).
    const OdGeLineSeg3d floor(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
    const OdGeLineSeg3d wall(OdGePoint3d(0, -5, 0), OdGePoint3d(0, 5, 0));
    const OdDbLine dbFloor(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
    const OdDbLine dbWall(OdGePoint3d(0, -5, 0), OdGePoint3d(0, 5, 0));
    const OdGePoint3d center(1, 1, 0);
    OdGePoint3d tan1, tan2;
    OdGeVector3d dir1, dir2;
    ASSERT_EQ(getTangencyPoint(&floor, &wall, center, 1.0, tan1, dir1, tan2, dir2), RTNORM);
    EXPECT_THAT(tan1, IsNearPoint(OdGePoint3d(1, 0, 0)));
    EXPECT_THAT(tan2, IsNearPoint(OdGePoint3d(0, 1, 0)));
    EXPECT_THAT(dir1, IsNearVector(OdGeVector3d(-1, 0, 0)));
    EXPECT_THAT(dir2, IsNearVector(OdGeVector3d(0, 1, 0)));
    // The other way round the arc turns the other way.
    ASSERT_EQ(getTangencyPoint(&dbWall, &dbFloor, center, 1.0, tan1, dir1, tan2, dir2), RTNORM);
    EXPECT_THAT(tan1, IsNearPoint(OdGePoint3d(0, 1, 0)));
    EXPECT_THAT(tan2, IsNearPoint(OdGePoint3d(1, 0, 0)));
    EXPECT_THAT(dir1, IsNearVector(OdGeVector3d(0, -1, 0)));
    EXPECT_THAT(dir2, IsNearVector(OdGeVector3d(1, 0, 0)));
    expectArcDirections(center, tan1, dir1, tan2, dir2);
    // The first failure is passed on.
    const OdGeLineSeg3d far(OdGePoint3d(-5, 9, 0), OdGePoint3d(5, 9, 0));
    EXPECT_EQ(getTangencyPoint(&floor, &far, center, 1.0, tan1, dir1, tan2, dir2), RTREJ);
}

TEST_F(TangencyPointsTest, TouchesInLineWithTheCentreTakeTheCurvesPlane) {
    // Between concentric circles, and between parallel lines, the touches lie on opposite
    // sides of the centre: the arc is a half turn in the curves' plane.
    const OdGeCircArc3d inner = circle(0, 0, 2);
    const OdGeCircArc3d outer = circle(0, 0, 6);
    const OdDbCircle dbInner(OdGePoint3d(0, 0, 0), 2.0);
    const OdDbCircle dbOuter(OdGePoint3d(0, 0, 0), 6.0);
    const OdGeLineSeg3d low(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
    const OdGeLineSeg3d high(OdGePoint3d(-5, 4, 0), OdGePoint3d(5, 4, 0));
    OdGePoint3d tan1, tan2;
    OdGeVector3d dir1, dir2;
    ASSERT_EQ(getTangencyPoint(&inner, &outer, OdGePoint3d(4, 0, 0), 2.0, tan1, dir1, tan2, dir2),
              RTNORM);
    EXPECT_THAT(tan1, IsNearPoint(OdGePoint3d(2, 0, 0)));
    EXPECT_THAT(tan2, IsNearPoint(OdGePoint3d(6, 0, 0)));
    EXPECT_THAT(dir1, IsNearVector(OdGeVector3d(0, -1, 0)));
    EXPECT_THAT(dir2, IsNearVector(OdGeVector3d(0, 1, 0)));
    ASSERT_EQ(
        getTangencyPoint(&dbInner, &dbOuter, OdGePoint3d(4, 0, 0), 2.0, tan1, dir1, tan2, dir2),
        RTNORM);
    EXPECT_THAT(dir1, IsNearVector(OdGeVector3d(0, -1, 0)));
    EXPECT_THAT(dir2, IsNearVector(OdGeVector3d(0, 1, 0)));
    ASSERT_EQ(getTangencyPoint(&low, &high, OdGePoint3d(1, 2, 0), 2.0, tan1, dir1, tan2, dir2),
              RTNORM);
    EXPECT_THAT(tan1, IsNearPoint(OdGePoint3d(1, 0, 0)));
    EXPECT_THAT(tan2, IsNearPoint(OdGePoint3d(1, 4, 0)));
    EXPECT_NEAR(dir1.length(), 1.0, 1e-12);
    EXPECT_NEAR(std::abs(dir1.x), 1.0, 1e-12);
    EXPECT_THAT(dir2, IsNearVector(-dir1));
}

}  // namespace

// Offsets (positive to tangent x normal, the right) and intersections (modes 0 to 3, a
// projection plane, polyline vertices once).
#include <cmath>
#include <numbers>

#include <sdk/db_3d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_ray.h>
#include <sdk/db_spline.h>
#include <sdk_test.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using CurveOffsetTest = SdkTest;
using CurveIntersectionTest = SdkTest;

// Compares offsets and intersections of small curves with answers that can be worked out by hand.
// An offset call fills an array with new curves, which a test casts to the type it expects once
// the status is known to be good; an intersection call fills an array of points, cleared between
// uses so that a count speaks for one call. The square made here starts at (0, 0) when
// counter-clockwise and at (0, size) when clockwise. The caller owns it and must hand it to a
// smart pointer or delete it.
OdDbPolyline* square(double size, bool counterClockwise) {
    auto* p = new OdDbPolyline;
    const OdGePoint2d ccw[] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
    for (unsigned i = 0; i < 4; ++i) {
        p->addVertexAt(i, ccw[counterClockwise ? i : 3 - i]);
    }
    p->setClosed(true);
    return p;
}

TEST_F(CurveOffsetTest, APositiveDistanceGoesToTheRightOfTravelSeenFromTheNormal) {
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdRxObjectPtrArray right;
    ASSERT_EQ(line.getOffsetCurvesGivenPlaneNormal(OdGeVector3d::kZAxis, 2.0, right), eOk);
    ASSERT_EQ(right.size(), 1u);
    // The array holds the new curve, so this pointer is good only as long as the array keeps it.
    const auto* moved = static_cast<OdDbLine*>(right[0].get());
    EXPECT_THAT(moved->startPoint(), IsNearPoint(OdGePoint3d(0, -2, 0)));  // tangent x normal = -Y
    EXPECT_THAT(moved->endPoint(), IsNearPoint(OdGePoint3d(10, -2, 0)));
    // Seen from below, the right is the other side; getOffsetCurves uses the line's normal.
    OdRxObjectPtrArray other;
    ASSERT_EQ(line.getOffsetCurvesGivenPlaneNormal(-OdGeVector3d::kZAxis, 2.0, other), eOk);
    EXPECT_THAT(static_cast<OdDbLine*>(other[0].get())->startPoint(),
                IsNearPoint(OdGePoint3d(0, 2, 0)));
    OdRxObjectPtrArray own;
    // A negative distance about the line's own normal lands where a positive one about the flipped
    // normal did, at y = 2, so the own normal here is +Z.
    ASSERT_EQ(line.getOffsetCurves(-2.0, own), eOk);
    EXPECT_THAT(static_cast<OdDbLine*>(own[0].get())->startPoint(),
                IsNearPoint(OdGePoint3d(0, 2, 0)));
    // A normal the line does not lie across.
    OdRxObjectPtrArray none;
    // The normal runs along the line itself, so tangent x normal is zero and there is no right
    // side to go to.
    EXPECT_EQ(line.getOffsetCurvesGivenPlaneNormal(OdGeVector3d::kXAxis, 1.0, none),
              eNotApplicable);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(CurveOffsetTest, CirclesAndArcsChangeRadiusAndVanishingOnesAreRefused) {
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0);
    // The circle runs counter-clockwise about +Z. At (2, 0) the tangent is +Y and Y x Z = +X,
    // which points outwards, so a distance of 1 gives radius 3. Flipping either the sign or the
    // normal turns it inwards, to radius 1.
    const struct {
        OdGeVector3d normal;
        double dist;
        double radius;
    } cases[] = {{OdGeVector3d::kZAxis, 1.0, 3.0},
                 {OdGeVector3d::kZAxis, -1.0, 1.0},
                 {-OdGeVector3d::kZAxis, 1.0, 1.0}};
    for (const auto& c : cases) {
        OdRxObjectPtrArray out;
        ASSERT_EQ(circle.getOffsetCurvesGivenPlaneNormal(c.normal, c.dist, out), eOk);
        EXPECT_NEAR(static_cast<OdDbCircle*>(out[0].get())->radius(), c.radius, 1e-12);
    }
    OdRxObjectPtrArray out;
    // The radius would be 2 - 2 = 0, and a circle shrunk to a point is refused too.
    EXPECT_EQ(circle.getOffsetCurves(-2.0, out), eInvalidInput);
    EXPECT_EQ(circle.getOffsetCurvesGivenPlaneNormal(OdGeVector3d::kXAxis, 1.0, out),
              eNotApplicable);
    const OdDbArc arc(OdGePoint3d(0, 0, 0), 2.0, 0.0, std::numbers::pi / 2);
    ASSERT_EQ(arc.getOffsetCurves(1.0, out), eOk);
    // The array was also passed to the two refused calls above. Reading entry 0 as the arc relies
    // on their having added nothing.
    const auto* bigger = static_cast<OdDbArc*>(out[0].get());
    EXPECT_NEAR(bigger->radius(), 3.0, 1e-12);
    // An offset arc keeps its angles: the radius grows from 2 to 3 while the sweep stays a quarter
    // turn.
    EXPECT_NEAR(bigger->endAngle(), std::numbers::pi / 2, 1e-12);
}

TEST_F(CurveOffsetTest, EllipsesAndSplinesOffsetToSplinesAtTheDistance) {
    // The half axes are 4 and 4 * 0.5 = 2, so an offset of 1 outwards must pass through (5, 0) and
    // (0, 3).
    const OdDbEllipse ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0),
                              0.5);
    OdRxObjectPtrArray out;
    ASSERT_EQ(ellipse.getOffsetCurves(1.0, out), eOk);
    ASSERT_FALSE(out.isEmpty());
    const auto* offset = curveAt(out, 0);
    // The curve at a fixed distance from an ellipse is in general not an ellipse, so the result is
    // a spline that comes close to it. That is why the checks below allow 1e-4.
    ASSERT_TRUE(offset->isKindOf(OdDbSpline::desc()));
    // Outwards (counter-clockwise about its normal): past the ends of both axes.
    for (const OdGePoint3d& expected : {OdGePoint3d(5, 0, 0), OdGePoint3d(0, 3, 0)}) {
        OdGePoint3d p;
        // Asking for the closest point avoids having to know at which parameter the spline passes
        // the expected one.
        ASSERT_EQ(offset->getClosestPointTo(expected, p), eOk);
        EXPECT_LT(p.distanceTo(expected), 1e-4);
    }

    OdDbSpline spline;
    OdGePoint3dArray fit;
    fit.append(OdGePoint3d(0, 0, 0));
    fit.append(OdGePoint3d(5, 2, 0));
    fit.append(OdGePoint3d(10, 0, 0));
    ASSERT_EQ(spline.setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eOk);
    OdRxObjectPtrArray splineOut;
    ASSERT_EQ(spline.getOffsetCurvesGivenPlaneNormal(OdGeVector3d::kZAxis, 1.0, splineOut), eOk);
    OdGePoint3d start;
    ASSERT_EQ(curveAt(splineOut, 0)->getStartPoint(start), eOk);
    OdGeVector3d d;
    // The spline starts at the origin, so its offset must start at the unit vector along
    // derivative x normal, that is at distance 1 to the right of travel.
    spline.getFirstDeriv(0.0, d);
    EXPECT_THAT(start,
                IsNearPoint(OdGePoint3d() + d.crossProduct(OdGeVector3d::kZAxis).normal(), 1e-4));
    EXPECT_EQ(spline.getOffsetCurvesGivenPlaneNormal(OdGeVector3d::kXAxis, 1.0, splineOut),
              eNotApplicable);
}

TEST_F(CurveOffsetTest, PolylinesOffsetAsOnePolylineJoinedAtTheCorners) {
    // Counter-clockwise the right of travel is outside, clockwise inside.
    const struct {
        // Each side of 10 grows or shrinks by 1 at both ends: 12 * 12 = 144 outside, 8 * 8 = 64
        // inside. The first vertex moves from (0, 0) to (-1, -1) when counter-clockwise, and from
        // (0, 10) to (1, 9) when clockwise.
        bool counterClockwise;
        double area;
        OdGePoint2d first;
    } cases[] = {{true, 144.0, {-1, -1}}, {false, 64.0, {1, 9}}};
    for (const auto& c : cases) {
        // Attaching takes over the reference that came with new; without it the pointer would add
        // one of its own and the square would leak.
        OdDbPolylinePtr box(square(10, c.counterClockwise), kOdRxObjAttach);
        OdRxObjectPtrArray out;
        ASSERT_EQ(box->getOffsetCurves(1.0, out), eOk);
        ASSERT_EQ(out.size(), 1u);
        const auto* moved = static_cast<OdDbPolyline*>(out[0].get());
        // Outside, the moved sides are run on until they meet, with no arc or extra vertex at a
        // corner.
        ASSERT_EQ(moved->numVerts(), 4u);
        EXPECT_TRUE(moved->isClosed());
        double area = 0.0;
        ASSERT_EQ(moved->getArea(area), eOk);
        EXPECT_NEAR(area, c.area, 1e-9);
        OdGePoint2d corner;
        moved->getPointAt(0, corner);
        EXPECT_NEAR(corner.x, c.first.x, 1e-12);
        EXPECT_NEAR(corner.y, c.first.y, 1e-12);
    }

    // An arc segment keeps its centre; its bulge follows the new ends.
    OdDbPolyline rounded;
    // A bulge is the tangent of a quarter of the arc's angle, and tan(180 / 4 degrees) = 1.
    rounded.addVertexAt(0, OdGePoint2d(0, 0), 1.0);  // half circle of radius 5 through (5, -5)
    rounded.addVertexAt(1, OdGePoint2d(10, 0));
    OdRxObjectPtrArray roundOut;
    // At (0, 0) the arc heads down, and -Y x Z = -X points away from the centre, so the radius
    // grows from 5 to 6.
    ASSERT_EQ(rounded.getOffsetCurvesGivenPlaneNormal(OdGeVector3d::kZAxis, 1.0, roundOut), eOk);
    const auto* wider = static_cast<OdDbPolyline*>(roundOut[0].get());
    OdGeCircArc3d arc;
    ASSERT_EQ(wider->getArcSegAt(0, arc), eOk);
    EXPECT_NEAR(arc.radius(), 6.0, 1e-12);
    EXPECT_THAT(arc.center(), IsNearPoint(OdGePoint3d(5, 0, 0)));
}

TEST_F(CurveIntersectionTest, ModesExtendTheFirstTheSecondOrBoth) {
    const OdDbLine a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbLine b(OdGePoint3d(2, 1, 0), OdGePoint3d(2, 2, 0));
    // Run on, the lines meet at (2, 0), which is past the end of a at x = 1 and before the start
    // of b at y = 1. Extending just one of them still leaves the other short, so only the last
    // mode finds the point. Finding none is not an error.
    const struct {
        OdDb::Intersect mode;
        unsigned count;
    } cases[] = {{OdDb::kOnBothOperands, 0},
                 {OdDb::kExtendThis, 0},
                 {OdDb::kExtendArg, 0},
                 {OdDb::kExtendBoth, 1}};
    for (const auto& c : cases) {
        OdGePoint3dArray points;
        ASSERT_EQ(a.intersectWith(&b, c.mode, points), eOk);
        ASSERT_EQ(points.size(), c.count) << "mode " << c.mode;
        if (c.count == 1) {
            EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(2, 0, 0)));
        }
    }
    // Rays are extended backwards to whole lines.
    OdDbRay ray;
    ray.setBasePoint(OdGePoint3d(5, 5, 0));
    ray.setUnitDir(OdGeVector3d(0, 1, 0));
    OdGePoint3dArray points;
    // The ray starts at y = 5 and goes up, while a ends at x = 1; they meet at (5, 0) only when
    // both are run on.
    ASSERT_EQ(ray.intersectWith(&a, OdDb::kExtendBoth, points), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(5, 0, 0)));
}

TEST_F(CurveIntersectionTest, AProjectionPlaneMeetsCurvesThatMissInSpace) {
    const OdDbLine low(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdDbLine high(OdGePoint3d(5, -5, 3), OdGePoint3d(5, 5, 3));
    OdGePoint3dArray points;
    // Where they cross in plan, at (5, 0), the lines are 3 apart in Z. The call succeeds and gives
    // no points.
    ASSERT_EQ(low.intersectWith(&high, OdDb::kOnBothOperands, points), eOk);
    EXPECT_TRUE(points.isEmpty());
    // Projected onto the XY plane the lines do cross. The point is given on the curve whose method
    // is called, so z is 0 here and 3 when the two are exchanged below.
    ASSERT_EQ(low.intersectWith(&high, OdDb::kOnBothOperands, OdGePlane::kXYPlane, points), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(5, 0, 0)));  // on the first curve
    points.clear();
    ASSERT_EQ(high.intersectWith(&low, OdDb::kOnBothOperands, OdGePlane::kXYPlane, points), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(5, 0, 3)));
}

TEST_F(CurveIntersectionTest, PolylinesMeetSegmentBySegmentEachPointOnce) {
    OdDbPolyline bend;
    bend.addVertexAt(0, OdGePoint2d(0, 0));
    bend.addVertexAt(1, OdGePoint2d(10, 0));
    bend.addVertexAt(2, OdGePoint2d(10, 10));
    // Through the vertex the two segments share.
    const OdDbLine diagonal(OdGePoint3d(5, -5, 0), OdGePoint3d(15, 5, 0));
    OdGePoint3dArray points;
    ASSERT_EQ(bend.intersectWith(&diagonal, OdDb::kOnBothOperands, points), eOk);
    // Both segments end at (10, 0) and each meets the diagonal there, yet the shared point is
    // given once.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(10, 0, 0)));

    const OdDbCircle circle(OdGePoint3d(10, 5, 0), 2.0);
    points.clear();
    ASSERT_EQ(bend.intersectWith(&circle, OdDb::kOnBothOperands, points), eOk);
    // The centre lies on the upright side, so that side is cut at y = 5 - 2 and y = 5 + 2. The
    // other side is 5 away and out of reach. The points are expected in the polyline's direction
    // of travel.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(10, 3, 0)));
    EXPECT_THAT(points[1], IsNearPoint(OdGePoint3d(10, 7, 0)));

    // The closing side of a closed 3D polyline counts.
    OdGePoint3dArray corners;
    corners.append(OdGePoint3d(0, 0, 0));
    corners.append(OdGePoint3d(4, 0, 0));
    corners.append(OdGePoint3d(4, 4, 0));
    corners.append(OdGePoint3d(0, 4, 0));
    // The last argument closes the box, which adds the side from (0, 4) back to (0, 0) without a
    // fifth vertex.
    const OdDb3dPolyline box(OdDb::k3dSimplePoly, corners, true);
    // Stops at x = 1, so of the four sides it can reach only the closing one, at (0, 2).
    const OdDbLine across(OdGePoint3d(-1, 2, 0), OdGePoint3d(1, 2, 0));
    points.clear();
    ASSERT_EQ(box.intersectWith(&across, OdDb::kOnBothOperands, points), eOk);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_THAT(points[0], IsNearPoint(OdGePoint3d(0, 2, 0)));
    // Only curves meet curves.
    EXPECT_EQ(box.intersectWith(nullptr, OdDb::kOnBothOperands, points), eNotApplicable);
}

}  // namespace

// Straight curves.
#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/plane.h>
#include <sdk/ge/ray3d.h>

#include <memory>

#include <geometry_matchers.h>

namespace {

// The numbers themselves are pinned, so reordering the enumeration fails here even though code
// using the names would still compile.
TEST(GeEntityId, SdkEnumerationValues) {
    EXPECT_EQ(static_cast<int>(OdGe::kEllipArc3d), 17);
    EXPECT_EQ(static_cast<int>(OdGe::kLineSeg3d), 23);
    const OdGeLineSeg3d seg;
    EXPECT_EQ(seg.type(), OdGe::kLineSeg3d);
    EXPECT_TRUE(seg.isKindOf(OdGe::kLinearEnt3d));
    EXPECT_TRUE(seg.isKindOf(OdGe::kCurve3d));
    EXPECT_TRUE(seg.isKindOf(OdGe::kEntity3d));
    // A segment and an unbounded line are siblings under the linear entity; neither is a kind of
    // the other.
    EXPECT_FALSE(seg.isKindOf(OdGe::kLine3d));
    // The copy arrives as a base pointer that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<OdGeEntity3d> copy(seg.copy());
    EXPECT_EQ(copy->type(), OdGe::kLineSeg3d);
    EXPECT_TRUE(copy->isEqualTo(seg));
}

TEST(GeLineSeg3d, ParameterRunsZeroToOne) {
    const OdGeLineSeg3d seg(OdGePoint3d(1, 1, 0), OdGePoint3d(11, 1, 0));
    OdGeInterval iv;
    seg.getInterval(iv);
    EXPECT_EQ(iv.lowerBound(), 0.0);
    EXPECT_EQ(iv.upperBound(), 1.0);
    EXPECT_DOUBLE_EQ(seg.paramOf(OdGePoint3d(1, 1, 0)), 0.0);
    EXPECT_DOUBLE_EQ(seg.paramOf(OdGePoint3d(11, 1, 0)), 1.0);
    // The point is dropped square onto the line first: 3 of the 10 units along gives 0.3, and the
    // 4 units sideways do not count.
    EXPECT_DOUBLE_EQ(seg.paramOf(OdGePoint3d(4, 5, 0)), 0.3);
    // Beyond an end: the end is nearest.
    EXPECT_DOUBLE_EQ(seg.paramOf(OdGePoint3d(20, 0, 0)), 1.0);
    EXPECT_THAT(seg.closestPointTo(OdGePoint3d(4, 5, 7)), IsNearPoint(OdGePoint3d(4, 1, 0)));
    EXPECT_DOUBLE_EQ(seg.length(0.0, 1.0), 10.0);
    // Parameters in falling order still give a positive length: a quarter of 10.
    EXPECT_DOUBLE_EQ(seg.length(0.5, 0.25), 2.5);
    OdGeVector3dArray d;
    EXPECT_THAT(seg.evalPoint(0.5, 1, d), IsNearPoint(OdGePoint3d(6, 1, 0)));
    ASSERT_EQ(d.size(), 1u);
    // The parameter covers the segment in one unit, so the first derivative is the whole vector
    // from start to end, not a unit direction.
    EXPECT_THAT(d[0], IsNearVector(OdGeVector3d(10, 0, 0)));
    EXPECT_TRUE(seg.isOn(OdGePoint3d(2, 1, 0)));
    // This point is on the segment's infinite line but one unit past the end.
    EXPECT_FALSE(seg.isOn(OdGePoint3d(12, 1, 0)));
}

TEST(GeLineSeg3d, ScaleReverseAndSetInterval) {
    OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // The end is the fixed centre, so only the start moves: 1 + 3 * (0 - 1) = -2.
    seg.scaleBy(3.0, seg.endPoint());
    EXPECT_THAT(seg.startPoint(), IsNearPoint(OdGePoint3d(-2, 0, 0)));
    EXPECT_THAT(seg.endPoint(), IsNearPoint(OdGePoint3d(1, 0, 0)));
    seg.reverseParam();
    EXPECT_THAT(seg.startPoint(), IsNearPoint(OdGePoint3d(1, 0, 0)));
    // After the reversal the segment runs from 1 by -3 per unit of parameter. The interval 0 to 2
    // keeps the start and doubles the reach, to 1 - 6 = -5.
    EXPECT_TRUE(seg.setInterval(OdGeInterval(0.0, 2.0)));
    EXPECT_THAT(seg.endPoint(), IsNearPoint(OdGePoint3d(-5, 0, 0)));
    OdGe::EntityId kind;
    EXPECT_FALSE(seg.isDegenerate(kind));
    // Coincident ends collapse to a point, and kind is set to say so.
    EXPECT_TRUE(OdGeLineSeg3d(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1)).isDegenerate(kind));
    EXPECT_EQ(kind, OdGe::kPointEnt3d);
}

TEST(GeLinearEnt3d, ColinearCoplanarParallel) {
    const OdGeLine3d x(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    EXPECT_TRUE(x.isColinearTo(OdGeLineSeg3d(OdGePoint3d(5, 0, 0), OdGePoint3d(7, 0, 0))));
    EXPECT_FALSE(x.isColinearTo(OdGeLine3d(OdGePoint3d(0, 1, 0), OdGeVector3d(1, 0, 0))));
    // Neither the sense nor the length of the direction matters for being parallel.
    EXPECT_TRUE(x.isParallelTo(OdGeLine3d(OdGePoint3d(0, 1, 0), OdGeVector3d(-2, 0, 0))));
    OdGePlane plane;
    // The second line passes through (-3, 0, 0), so the two meet and span a plane. The next two
    // lines stay at height 3 above the X axis and run in other directions, which makes them skew.
    EXPECT_TRUE(x.isCoplanarWith(OdGeLine3d(OdGePoint3d(0, 0, 3), OdGeVector3d(1, 0, 1)), plane));
    EXPECT_FALSE(x.isCoplanarWith(OdGeLine3d(OdGePoint3d(0, 0, 3), OdGeVector3d(1, 1, 0))));
    EXPECT_FALSE(x.isCoplanarWith(OdGeLine3d(OdGePoint3d(0, 0, 3), OdGeVector3d(0, 1, 0))));
    EXPECT_TRUE(x.isCoplanarWith(OdGeLine3d(OdGePoint3d(0, 5, 3), OdGeVector3d(1, 0, 0)), plane));
    // Parallel lines have no crossing to fix the plane, so it must come from the gap between them.
    // A point of the second line checks that the plane holds that line too.
    EXPECT_NEAR(plane.distanceTo(OdGePoint3d(9, 5, 3)), 0.0, 1e-12);
    EXPECT_TRUE(x.isOn(OdGePlane::kXYPlane));
    EXPECT_FALSE(x.isOn(OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis)));
    EXPECT_TRUE(x.isPerpendicularTo(OdGeRay3d(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 2))));
}

TEST(GeLinearEnt3d, IntersectWithRespectsBounds) {
    const OdGeLineSeg3d a(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdGePoint3d p;
    EXPECT_TRUE(a.intersectWith(OdGeLineSeg3d(OdGePoint3d(3, -1, 0), OdGePoint3d(3, 1, 0)), p));
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(3, 0, 0)));
    // The other segment stops short.
    EXPECT_FALSE(a.intersectWith(OdGeLineSeg3d(OdGePoint3d(3, 1, 0), OdGePoint3d(3, 2, 0)), p));
    // An unbounded line reaches it.
    EXPECT_TRUE(a.intersectWith(OdGeLine3d(OdGePoint3d(3, 1, 0), OdGePoint3d(3, 2, 0)), p));
    // A ray pointing away does not.
    EXPECT_FALSE(a.intersectWith(OdGeRay3d(OdGePoint3d(3, 1, 0), OdGeVector3d(0, 1, 0)), p));
    // Skew lines do not meet.
    EXPECT_FALSE(a.intersectWith(OdGeLine3d(OdGePoint3d(3, 0, 1), OdGeVector3d(0, 1, 0)), p));
    // The plane is x + y = 4, which the segment, with y at 0, meets at x = 4.
    EXPECT_TRUE(a.intersectWith(OdGePlane(OdGePoint3d(4, 0, 0), OdGeVector3d(1, 1, 0)), p));
    EXPECT_THAT(p, IsNearPoint(OdGePoint3d(4, 0, 0)));
}

TEST(GeLinearEnt3d, ProjectedClosestPoint) {
    const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 5), OdGePoint3d(10, 0, 5));
    // Seen along Z the point (3, 4, 0) is nearest the segment's (3, 0, 5).
    EXPECT_THAT(seg.projClosestPointTo(OdGePoint3d(3, 4, 0), OdGeVector3d::kZAxis),
                IsNearPoint(OdGePoint3d(3, 0, 5)));
    const OdGeRay3d ray(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    // The foot on the full line would be at x = -5, behind the ray, so the start is nearest.
    EXPECT_THAT(ray.closestPointTo(OdGePoint3d(-5, 2, 0)), IsNearPoint(OdGePoint3d(0, 0, 0)));
    OdGePoint3d s;
    EXPECT_TRUE(ray.hasStartPoint(s));
    EXPECT_FALSE(ray.hasEndPoint(s));
}

// A positive distance offsets to planeNormal x tangent: the left.
TEST(GeLinearEnt3d, TrimmedOffsetGoesLeftForPositiveDistance) {
    const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdGeCurve3dPtrArray out;
    // Z x X is Y, so a distance of 2 lifts the segment to y = 2. Turning the normal over, as done
    // below, mirrors the result to y = -2.
    seg.getTrimmedOffset(2.0, OdGeVector3d::kZAxis, out);
    ASSERT_EQ(out.size(), 1u);
    // The type is asserted before the static_cast, which does no check of its own.
    ASSERT_EQ(out[0]->type(), OdGe::kLineSeg3d);
    const OdGeLineSeg3d& moved = static_cast<const OdGeLineSeg3d&>(*out[0]);
    EXPECT_THAT(moved.startPoint(), IsNearPoint(OdGePoint3d(0, 2, 0)));
    EXPECT_THAT(moved.endPoint(), IsNearPoint(OdGePoint3d(10, 2, 0)));
    out.clear();
    seg.getTrimmedOffset(2.0, -OdGeVector3d::kZAxis, out);
    EXPECT_THAT(static_cast<const OdGeLineSeg3d&>(*out[0]).startPoint(),
                IsNearPoint(OdGePoint3d(0, -2, 0)));
    // A normal along the line gives no plane to offset in.
    out.clear();
    seg.getTrimmedOffset(2.0, OdGeVector3d::kXAxis, out);
    EXPECT_EQ(out.size(), 0u);
}

}  // namespace

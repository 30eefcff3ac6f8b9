/*
 * Checks how moIntersectWith and getParamsAtPoints turn places on a curve into that curve's own
 * parameters: distance on a line, angle on a circle, segment index plus fraction on a polyline.
 * Intersection tests give two curves and read parameters of the first; point tests skip the
 * intersection and hand the points over directly. Results go through expectParams, which compares
 * count, order and value. Most curves live on the stack, but the closed 3D polylines are put into
 * the test's database and opened by id, and the failure test arms simulated SDK faults just before
 * the call meant to meet them.
 */
#include <host_test.h>
#include <plinthos/curve_intersections.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_spline.h>
#include <sdk/db_viewport.h>
#include <cmath>
#include <numbers>

#include <curve_probes.h>
#include <geometry_matchers.h>
#include <sdksim/database.h>

namespace {

using namespace curvetest;
using CurveIntersectionParamsTest = HostTest;

// No bulge is passed, so the segments are straight. A repeated point is kept as a vertex of its
// own, which the zero-length segment test relies on.
OdDbPolyline lightweight(std::initializer_list<OdGePoint2d> points) {
    OdDbPolyline p;
    unsigned i = 0;
    for (const OdGePoint2d& point : points) {
        p.addVertexAt(i++, point);
    }
    return p;
}

// The ids of a resident 3D polyline's vertices, in order.
std::vector<OdDbObjectId> vertexIds(const OdDb3dPolyline& pline) {
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = pline.vertexIterator(); !it->done(); it->step()) {
        ids.push_back(it->objectId());
    }
    return ids;
}

// A closed 4 by 4 square whose corners have parameters 0 to 3; the closing side from (0, 4) back
// to (0, 0) covers 3 to 4. It is resident because the failure test needs vertex ids to aim at.
OdDbObjectId squarePolyline(SdkTest& test) {
    OdGePoint3dArray square;
    square.append(OdGePoint3d(0, 0, 0));
    square.append(OdGePoint3d(4, 0, 0));
    square.append(OdGePoint3d(4, 4, 0));
    square.append(OdGePoint3d(0, 4, 0));
    return test.append(new OdDb3dPolyline(OdDb::k3dSimplePoly, square, true));
}

std::vector<double> asVector(const OdArray<double>& params) {
    return std::vector<double>(params.begin(), params.end());
}

// Order counts as well as value. A wrong count leaves this helper before the loop can index past
// the end of actual, but the calling test carries on.
void expectParams(const OdArray<double>& actual, std::initializer_list<double> expected) {
    ASSERT_EQ(actual.size(), expected.size());
    unsigned i = 0;
    for (double e : expected) {
        EXPECT_NEAR(actual[i++], e, 1e-9);
    }
}

TEST_F(CurveIntersectionParamsTest, ALineMeetsACircleAtItsOwnDistances) {
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    // Centre 5 and radius 2 put the crossings at x = 3 and x = 7, which are also the line's
    // parameters because it starts at the origin.
    const OdDbCircle circle(OdGePoint3d(5, 0, 0), 2.0);
    OdArray<double> params;
    params.append(-1.0);  // kept: parameters are appended
    ASSERT_EQ(moIntersectWith(&line, &circle, OdDb::kOnBothOperands, params), eOk);
    expectParams(params, {-1.0, 3.0, 7.0});
    // And the circle's side: angles.
    OdArray<double> onCircle;
    // Swapping the operands swaps whose parameters come back: (7, 0) is at angle 0 and (3, 0) at
    // pi.
    ASSERT_EQ(moIntersectWith(&circle, &line, OdDb::kOnBothOperands, onCircle), eOk);
    expectParams(onCircle, {0.0, std::numbers::pi});
}

TEST_F(CurveIntersectionParamsTest, AVertexIsReportedOnce) {
    const OdDbPolyline bend = lightweight({{0, 0}, {10, 0}, {10, 10}});
    // Runs at 45 degrees through (10, 0), which is both the end of segment 0 and the start of
    // segment 1, so a search by segment meets the point twice.
    const OdDbLine through(OdGePoint3d(5, -5, 0), OdGePoint3d(15, 5, 0));
    OdArray<double> params;
    ASSERT_EQ(moIntersectWith(&bend, &through, OdDb::kOnBothOperands, params), eOk);
    expectParams(params, {1.0});
    // Given the vertex twice, it is still reported once.
    OdArray<OdGePoint3d> twice;
    twice.append(OdGePoint3d(10, 0, 0));
    twice.append(OdGePoint3d(10, 0, 0));
    OdArray<double> direct;
    ASSERT_EQ(getParamsAtPoints(&bend, twice, direct), eOk);
    expectParams(direct, {1.0});
}

TEST_F(CurveIntersectionParamsTest, AZeroLengthSegmentHandsThePointToTheSegmentAfterIt) {
    // Vertices 1 and 2 coincide, so (10, 0) could be called 1.0 or 2.0; the expected answer is
    // 2.0, the start of the segment with length. (10, 5) is halfway along that segment, hence 2.5.
    const OdDbPolyline repeated = lightweight({{0, 0}, {10, 0}, {10, 0}, {10, 10}});
    OdArray<OdGePoint3d> points;
    points.append(OdGePoint3d(10, 0, 0));
    points.append(OdGePoint3d(10, 5, 0));
    OdArray<double> params;
    ASSERT_EQ(getParamsAtPoints(&repeated, points, params), eOk);
    expectParams(params, {2.0, 2.5});

    // A 2D polyline goes the same way, through its lightweight form.
    OdGePoint3dArray pts;
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 0, 0),
                                 OdGePoint3d(10, 10, 0)}) {
        pts.append(p);
    }
    const OdDb2dPolyline twoD(OdDb::k2dSimplePoly, pts);
    OdArray<double> params2d;
    ASSERT_EQ(getParamsAtPoints(&twoD, points, params2d), eOk);
    // Compared without a tolerance: the two kinds must give identical numbers, not just close
    // ones.
    EXPECT_EQ(asVector(params2d), asVector(params));
}

TEST_F(CurveIntersectionParamsTest, TheClosingSideOfAClosed3dPolylineCounts) {
    OdGePoint3dArray square;
    square.append(OdGePoint3d(0, 0, 0));
    square.append(OdGePoint3d(4, 0, 0));
    square.append(OdGePoint3d(4, 4, 0));
    square.append(OdGePoint3d(0, 4, 0));
    const OdDbObjectId id = append(new OdDb3dPolyline(OdDb::k3dSimplePoly, square, true));
    OdDbObjectPointer<OdDb3dPolyline> p(id, OdDb::kForRead);
    // Crosses x = 0 at y = 1. The closing side comes down from (0, 4), so the point is 3 of 4
    // units along it: 3 + 0.75.
    const OdDbLine across(OdGePoint3d(-1, 1, 0), OdGePoint3d(1, 1, 0));
    OdArray<double> params;
    ASSERT_EQ(moIntersectWith(p.get(), &across, OdDb::kOnBothOperands, params), eOk);
    expectParams(params, {3.75});
    // With the line extended it crosses the opposite side too.
    OdArray<double> extended;
    // kExtendArg lengthens the line but not the polyline. The new crossing (4, 1) is a quarter of
    // the way up the second side, 1.25, and it comes first in the result.
    ASSERT_EQ(moIntersectWith(p.get(), &across, OdDb::kExtendArg, extended), eOk);
    expectParams(extended, {1.25, 3.75});
}

TEST_F(CurveIntersectionParamsTest, ASplineGivesItsOwnParameters) {
    OdDbSpline spline;
    OdGePoint3dArray fit;
    fit.append(OdGePoint3d(0, 0, 0));
    fit.append(OdGePoint3d(5, 3, 0));
    fit.append(OdGePoint3d(10, 0, 0));
    ASSERT_EQ(spline.setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eOk);
    const OdDbLine across(OdGePoint3d(5, -5, 0), OdGePoint3d(5, 5, 0));
    OdArray<double> params;
    ASSERT_EQ(moIntersectWith(&spline, &across, OdDb::kOnBothOperands, params), eOk);
    // Guards the params[0] below. The parameter's value depends on the spline's knots, so the test
    // evaluates the point there instead of expecting a fixed number.
    ASSERT_EQ(params.size(), 1u);
    OdGePoint3d at;
    ASSERT_EQ(spline.getPointAtParam(params[0], at), eOk);
    EXPECT_NEAR(at.x, 5.0, 1e-9);
}

TEST_F(CurveIntersectionParamsTest, AProjectionPlaneAndRefusals) {
    const OdDbLine low(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    // Passes 3 units above the other line at x = 4, so the two meet only when projected.
    const OdDbLine high(OdGePoint3d(4, -5, 3), OdGePoint3d(4, 5, 3));
    OdArray<double> params;
    // Finding no intersection is a success with an empty list, not an error.
    ASSERT_EQ(moIntersectWith(&low, &high, OdDb::kOnBothOperands, params), eOk);
    EXPECT_TRUE(params.isEmpty());
    ASSERT_EQ(moIntersectWith(&low, &high, OdDb::kOnBothOperands, OdGePlane::kXYPlane, params),
              eOk);
    expectParams(params, {4.0});

    // The first entity's failure comes back as it is; entities that are no curve give 3.
    const OdDbViewport viewport;
    EXPECT_EQ(moIntersectWith(&low, &viewport, OdDb::kOnBothOperands, params), eNotApplicable);
    OdArray<OdGePoint3d> points;
    points.append(OdGePoint3d());
    EXPECT_EQ(getParamsAtPoints(&viewport, points, params), eInvalidInput);
    EXPECT_EQ(moIntersectWith(nullptr, &low, OdDb::kOnBothOperands, params), eInvalidInput);
    // Points off the curve give no parameter.
    points.append(OdGePoint3d(3, 0, 0));
    OdArray<double> some;
    ASSERT_EQ(getParamsAtPoints(&low, points, some), eOk);
    expectParams(some, {0.0, 3.0});
    // One unit off the line, so three points give two parameters and still eOk. A caller can't
    // pair results with points by index.
    points.append(OdGePoint3d(3, 1, 0));
    OdArray<double> fewer;
    ASSERT_EQ(getParamsAtPoints(&low, points, fewer), eOk);
    EXPECT_EQ(fewer.size(), 2u);
}

TEST_F(CurveIntersectionParamsTest, AnArcSegmentMapsIntoItsOwnUnitInterval) {
    // A straight segment, then a half circle about (10, 5) from (10, 0) round through (15, 5).
    OdDbPolyline pline;
    pline.addVertexAt(0, OdGePoint2d(0, 0));
    // Bulge 1 is the tangent of a quarter of the swept angle, so the sweep is 180 degrees, and the
    // parameter is 1 plus the swept share of it.
    pline.addVertexAt(1, OdGePoint2d(10, 0), 1.0);
    pline.addVertexAt(2, OdGePoint2d(10, 10));
    const double r = 5.0 / std::sqrt(2.0);
    OdArray<OdGePoint3d> points;
    points.append(OdGePoint3d(15, 5, 0));
    points.append(OdGePoint3d(10 + r, 5 - r, 0));
    points.append(OdGePoint3d(10 + r, 5 + r, 0));
    OdArray<double> params;
    ASSERT_EQ(getParamsAtPoints(&pline, points, params), eOk);
    // Results follow the order of the points and are not sorted: a quarter turn is half the sweep,
    // 1.5, and 45 degrees is a quarter of it, 1.25.
    expectParams(params, {1.5, 1.25, 1.75});
}

// A vertex the SDK refuses comes back as its own code, a polyline without a vertex walk as 3;
// nothing is appended for either.
TEST_F(CurveIntersectionParamsTest, AVertexTheSdkRefusesOrNoWalkEndsTheSearch) {
    const OdDbObjectId id = squarePolyline(*this);
    OdDbObjectPointer<OdDb3dPolyline> pline(id, OdDb::kForRead);
    // Collected before a failure is armed, because this walk takes an iterator from the same
    // polyline.
    const std::vector<OdDbObjectId> vertices = vertexIds(*pline.get());
    ASSERT_EQ(vertices.size(), 4u);
    OdArray<OdGePoint3d> points;
    points.append(OdGePoint3d(4, 2, 0));
    // The third vertex ends the side that holds (4, 2, 0), while the first belongs to other sides;
    // a refusal at either must end the search.
    for (const OdDbObjectId& vertex : {vertices.front(), vertices[2]}) {
        sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, vertex);
        OdArray<double> params;
        EXPECT_EQ(getParamsAtPoints(pline.get(), points, params), eWasOpenForWrite);
        EXPECT_TRUE(params.isEmpty());
    }
    // Without a vertex walk there is nothing to find the point on.
    sdksim::failNext(sdksim::DbOperation::iterator, eOutOfMemory, id);
    OdArray<double> none;
    EXPECT_EQ(getParamsAtPoints(pline.get(), points, none), eInvalidInput);
    EXPECT_TRUE(none.isEmpty());
    // Two refused opens and one refused iterator. A smaller count would mean an armed fault was
    // never reached and its check proved nothing.
    EXPECT_EQ(sdksim::injectedFailuresTaken(), 3);
    // Unhindered, the point lies on the second side.
    OdArray<double> params;
    ASSERT_EQ(getParamsAtPoints(pline.get(), points, params), eOk);
    expectParams(params, {1.5});
}

}  // namespace

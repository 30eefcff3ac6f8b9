#include <host_test.h>
#include <plinthos/curve_intersections.h>
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_spline.h>
#include <sdk/db_viewport.h>
#include <numbers>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using CurveIntersectionParamsTest = HostTest;

OdDbPolyline lightweight(std::initializer_list<OdGePoint2d> points) {
    OdDbPolyline p;
    unsigned i = 0;
    for (const OdGePoint2d& point : points) {
        p.addVertexAt(i++, point);
    }
    return p;
}

std::vector<double> asVector(const OdArray<double>& params) {
    return std::vector<double>(params.begin(), params.end());
}

void expectParams(const OdArray<double>& actual, std::initializer_list<double> expected) {
    ASSERT_EQ(actual.size(), expected.size());
    unsigned i = 0;
    for (double e : expected) {
        EXPECT_NEAR(actual[i++], e, 1e-9);
    }
}

TEST_F(CurveIntersectionParamsTest, ALineMeetsACircleAtItsOwnDistances) {
    const OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdDbCircle circle(OdGePoint3d(5, 0, 0), 2.0);
    OdArray<double> params;
    params.append(-1.0);  // kept: parameters are appended
    ASSERT_EQ(moIntersectWith(&line, &circle, OdDb::kOnBothOperands, params), eOk);
    expectParams(params, {-1.0, 3.0, 7.0});
    // And the circle's side: angles.
    OdArray<double> onCircle;
    ASSERT_EQ(moIntersectWith(&circle, &line, OdDb::kOnBothOperands, onCircle), eOk);
    expectParams(onCircle, {0.0, std::numbers::pi});
}

TEST_F(CurveIntersectionParamsTest, AVertexIsReportedOnce) {
    const OdDbPolyline bend = lightweight({{0, 0}, {10, 0}, {10, 10}});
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
    const OdDbLine across(OdGePoint3d(-1, 1, 0), OdGePoint3d(1, 1, 0));
    OdArray<double> params;
    ASSERT_EQ(moIntersectWith(p.get(), &across, OdDb::kOnBothOperands, params), eOk);
    expectParams(params, {3.75});
    // With the line extended it crosses the opposite side too.
    OdArray<double> extended;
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
    ASSERT_EQ(params.size(), 1u);
    OdGePoint3d at;
    ASSERT_EQ(spline.getPointAtParam(params[0], at), eOk);
    EXPECT_NEAR(at.x, 5.0, 1e-9);
}

TEST_F(CurveIntersectionParamsTest, AProjectionPlaneAndRefusals) {
    const OdDbLine low(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdDbLine high(OdGePoint3d(4, -5, 3), OdGePoint3d(4, 5, 3));
    OdArray<double> params;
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
    points.append(OdGePoint3d(3, 1, 0));
    OdArray<double> fewer;
    ASSERT_EQ(getParamsAtPoints(&low, points, fewer), eOk);
    EXPECT_EQ(fewer.size(), 2u);
}

}  // namespace

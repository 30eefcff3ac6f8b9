// Cases where the database curves must keep full precision: nearly flat arcs, thin
// ellipses, the ends of closed curves, transforms and their inverses.
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/ge/matrix3d.h>
#include <sdk_test.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

namespace {

using namespace curvetest;
using CurveAccuracyTest = SdkTest;

TEST_F(CurveAccuracyTest, NearlyFlatBulgesKeepTheirPoints) {
    // One segment (0,0) -> (10,0) with a tiny bulge, in the XY plane, seen from below and in
    // a tilted plane; the sagitta is bulge * 5 to the right of the chord.
    const OdGeVector3d normals[] = {OdGeVector3d::kZAxis, -OdGeVector3d::kZAxis,
                                    OdGeVector3d(1, -2, 3).normal()};
    for (const OdGeVector3d& normal : normals) {
        const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
        for (double bulge : {1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, -1e-8}) {
            SCOPED_TRACE(testing::Message() << "bulge " << bulge << " normal " << normal.x << ","
                                            << normal.y << "," << normal.z);
            OdDbPolyline p;
            p.setNormal(normal);
            p.addVertexAt(0, OdGePoint2d(0, 0), bulge);
            p.addVertexAt(1, OdGePoint2d(10, 0));
            const double sagitta = bulge > 1e-10 || bulge < -1e-10 ? 5 * bulge : 0.0;
            EXPECT_NEAR(paramAt(p, toWorld * OdGePoint3d(10, 0, 0)), 1.0, 1e-12);
            EXPECT_THAT(pointAt(p, 0.5), IsNearPoint(toWorld * OdGePoint3d(5, -sagitta, 0), 1e-12));
            EXPECT_NEAR(paramAt(p, pointAt(p, 0.5)), 0.5, 1e-9);
            EXPECT_NEAR(paramAt(p, pointAt(p, 0.1)), 0.1, 1e-9);

            OdDbLine across(toWorld * OdGePoint3d(5, -1, 0), toWorld * OdGePoint3d(5, 1, 0));
            OdGePoint3dArray points;
            ASSERT_EQ(p.intersectWith(&across, OdDb::kOnBothOperands, points), eOk);
            ASSERT_EQ(points.size(), 1u);
            EXPECT_THAT(points[0], IsNearPoint(toWorld * OdGePoint3d(5, -sagitta, 0), 1e-12));
        }
    }
}

TEST_F(CurveAccuracyTest, ALineAcrossAThinEllipse) {
    const OdDbEllipse thin(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0),
                           0.001);
    const OdDbLine steep(OdGePoint3d(1.5, -15, 0), OdGePoint3d(4.5, 15, 0));
    OdGePoint3dArray points;
    ASSERT_EQ(thin.intersectWith(&steep, OdDb::kOnBothOperands, points), eOk);
    ASSERT_EQ(points.size(), 2u);
    for (const OdGePoint3d& q : points) {
        // On the line x = 3 + y / 10 and on the ellipse.
        EXPECT_NEAR(q.x, 3 + q.y / 10, 1e-12);
        EXPECT_NEAR(q.x * q.x / 100 + q.y * q.y / 1e-4, 1.0, 1e-9);
    }
}

TEST_F(CurveAccuracyTest, TheEndOfAClosedCurveIsAWholeTurnAlong) {
    const OdDbCircle circle(OdGePoint3d(0, 0, 0), 2.0);
    const OdDbEllipse ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0),
                              1.0 / 3);
    const double ellipseLength = 4 * 3 * std::comp_ellint_2(std::sqrt(8.0) / 3);
    const struct {
        const OdDbCurve* curve;
        double length;
    } cases[] = {{&circle, 4 * std::numbers::pi}, {&ellipse, ellipseLength}};
    for (const auto& c : cases) {
        double end = 0.0, dist = 0.0, param = 0.0;
        ASSERT_EQ(c.curve->getEndParam(end), eOk);
        ASSERT_EQ(c.curve->getDistAtParam(end, dist), eOk);
        EXPECT_NEAR(dist, c.length, 1e-9);
        ASSERT_EQ(c.curve->getDistAtParam(end - 1e-9, dist), eOk);
        EXPECT_NEAR(dist, c.length, 1e-8);
        ASSERT_EQ(c.curve->getParamAtDist(c.length, param), eOk);
        EXPECT_NEAR(param, end, 1e-9);
        // Beyond the end the parameter still wraps onto the curve.
        ASSERT_EQ(c.curve->getDistAtParam(end + 1.0, dist), eOk);
        double one = 0.0;
        ASSERT_EQ(c.curve->getDistAtParam(1.0, one), eOk);
        EXPECT_NEAR(dist, one, 1e-9);
    }
}

TEST_F(CurveAccuracyTest, ARotationAndItsInverseGiveTheEllipseBack) {
    OdDbEllipse e(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 1.0, 0.5, 2.0);
    ASSERT_EQ(e.transformBy(OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis)), eOk);
    ASSERT_EQ(e.transformBy(OdGeMatrix3d::rotation(-0.7, OdGeVector3d::kZAxis)), eOk);
    EXPECT_THAT(e.majorAxis(), IsNearVector(OdGeVector3d(2, 0, 0), 1e-12));
    EXPECT_NEAR(e.startAngle(), 0.5, 1e-12);
    EXPECT_NEAR(e.endAngle(), 2.0, 1e-12);
}

// No sampled point of the offsets comes nearer the polyline than the distance (where the
// offsets of two segments are run on to meet, the corner lies farther). Inside a closed
// polyline, where the offsets meet short of their ends, none lies farther either.
void expectAtDistance(const OdDbPolyline& p, double distance, bool inside = false) {
    OdRxObjectPtrArray offsets;
    ASSERT_EQ(p.getOffsetCurves(distance, offsets), eOk);
    ASSERT_FALSE(offsets.isEmpty());
    for (unsigned k = 0; k < offsets.size(); ++k) {
        const OdDbCurve* offset = curveAt(offsets, k);
        double start = 0.0, end = 0.0;
        ASSERT_EQ(offset->getStartParam(start), eOk);
        ASSERT_EQ(offset->getEndParam(end), eOk);
        constexpr int kSamples = 400;
        for (int i = 0; i <= kSamples; ++i) {
            const double t = start + (end - start) * i / kSamples;
            const OdGePoint3d q = pointAt(*offset, t);
            OdGePoint3d nearest;
            ASSERT_EQ(p.getClosestPointTo(q, nearest), eOk);
            ASSERT_GE(nearest.distanceTo(q), std::fabs(distance) - 1e-8)
                << "distance " << distance << ", offset " << k << " at " << t;
            if (inside) {
                ASSERT_LE(nearest.distanceTo(q), std::fabs(distance) + 1e-8)
                    << "distance " << distance << ", offset " << k << " at " << t;
            }
        }
    }
}

TEST_F(CurveAccuracyTest, PolylineOffsetsStayAtTheirDistance) {
    // Two arcs crossing near (5, 0): inside the turn the offsets overlap and are cut.
    OdDbPolyline vee;
    vee.addVertexAt(0, OdGePoint2d(0, 10), -0.3);
    vee.addVertexAt(1, OdGePoint2d(5, 0), -0.4);
    vee.addVertexAt(2, OdGePoint2d(10, 10));
    expectAtDistance(vee, 0.5);
    expectAtDistance(vee, -0.5);

    OdDbPolyline triangle;
    triangle.addVertexAt(0, OdGePoint2d(14, -2));
    triangle.addVertexAt(1, OdGePoint2d(9, 3));
    triangle.addVertexAt(2, OdGePoint2d(-11, -1), -0.1);
    triangle.setClosed(true);
    expectAtDistance(triangle, 0.4);
    expectAtDistance(triangle, -0.4);
}

TEST_F(CurveAccuracyTest, AnInsideOffsetWiderThanTheShapeLeavesNothing) {
    // Inside (to the right of travel) this closed polyline holds circles of radius up to
    // about 0.2527. The offset of its inward arc, trimmed past its end by its neighbours,
    // must turn back and be cut away, not run round the far side of its circle.
    OdDbPolyline p;
    p.addVertexAt(0, OdGePoint2d(0.51414124491469759, -2.8580171911188987), -0.2563704932082117);
    p.addVertexAt(1, OdGePoint2d(4.072462315510986, 1.2712599025464835), -0.1402127252233395);
    p.addVertexAt(2, OdGePoint2d(7.708535085751163, 1.2700575842503588), 0.33286305004520234);
    p.setClosed(true);
    for (double narrower : {0.1, 0.2, 0.24}) {
        expectAtDistance(p, narrower, true);
    }
    for (double wider : {0.26, 0.3, 0.451}) {
        OdRxObjectPtrArray offsets;
        EXPECT_EQ(p.getOffsetCurves(wider, offsets), eInvalidInput) << wider;
        EXPECT_TRUE(offsets.isEmpty()) << wider;
        expectAtDistance(p, -wider);
    }
}

TEST_F(CurveAccuracyTest, RandomPolylineOffsetsStayAtTheirDistance) {
    std::mt19937 gen(4242);
    auto uniform = [&gen](double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(gen);
    };
    for (int n = 0; n < 60; ++n) {
        OdDbPolyline p;
        std::ostringstream text;
        text.precision(17);
        const int count = std::uniform_int_distribution<>(2, 5)(gen);
        for (int i = 0; i < count; ++i) {
            // One draw per statement: the order of a call's arguments is the compiler's.
            const double x = i * 4 + uniform(-1, 1);
            const double y = uniform(-3, 3);
            const OdGePoint2d v(x, y);
            const double bulge = uniform(-0.5, 0.5);
            p.addVertexAt(i, v, bulge);
            text << " (" << v.x << "," << v.y << " b " << bulge << ")";
        }
        const bool closed = count > 2 && n % 3 == 0;
        p.setClosed(closed);
        const double d = uniform(0.05, 1.0) * (n % 2 ? 1 : -1);
        SCOPED_TRACE(testing::Message()
                     << "offset " << d << (closed ? " closed" : " open") << text.str());
        OdRxObjectPtrArray offsets;
        if (closed && p.getOffsetCurves(d, offsets) == eInvalidInput) {
            // The inside may hold no circle that wide; then the outside is offset.
            EXPECT_TRUE(offsets.isEmpty());
            expectAtDistance(p, -d);
        } else {
            expectAtDistance(p, d);
        }
    }
}

}  // namespace

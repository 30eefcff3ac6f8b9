// Cases where the database curves must keep full precision: nearly flat arcs, thin
// ellipses, the ends of closed curves, transforms and their inverses.
#include <cmath>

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

}  // namespace

/*
 * Checks the bulge of an arc, the tangent of a quarter of its sweep signed by the side its normal
 * faces, and whether both ends of a line lie in a given plane. The bulge comes back through an
 * argument beside a status code, and a refused arc leaves that argument as it was.
 */
#include <cmath>
#include <numbers>

#include <host_test.h>
#include <plinthos/spline_matrix_bulge.h>
#include <sdk/db_arc.h>
#include <sdk/resbuf.h>

namespace {

using BulgeTest = HostTest;

TEST_F(BulgeTest, MagnitudeFromTheSagittaAndSignFromTheNormalWhereverTheArcLies) {
    // A quarter circle gives tan(pi/8), about 0.414, a half circle 1 and three quarters about
    // 2.414. Moving the centre or the start angle must not change the value; turning the normal to
    // -Z only flips its sign.
    const struct {
        OdGePoint3d center;
        double start;
        double end;
        OdGeVector3d normal;
        double bulge;
    } cases[] = {
        {{0, 0, 0},
         0.0,
         std::numbers::pi / 2,
         OdGeVector3d::kZAxis,
         std::tan(std::numbers::pi / 8)},
        {{100, 50, 7},
         0.0,
         std::numbers::pi / 2,
         OdGeVector3d::kZAxis,
         std::tan(std::numbers::pi / 8)},
        {{-30, 20, 0},
         1.0,
         1.0 + std::numbers::pi / 2,
         OdGeVector3d::kZAxis,
         std::tan(std::numbers::pi / 8)},
        {{0, 0, 0},
         0.0,
         1.5 * std::numbers::pi,
         OdGeVector3d::kZAxis,
         std::tan(3 * std::numbers::pi / 8)},
        {{5, 5, 0}, 0.0, std::numbers::pi, OdGeVector3d::kZAxis, 1.0},
        {{0, 0, 0},
         0.0,
         std::numbers::pi / 2,
         -OdGeVector3d::kZAxis,
         -std::tan(std::numbers::pi / 8)},
        {{40, -3, 2},
         0.0,
         1.5 * std::numbers::pi,
         -OdGeVector3d::kZAxis,
         -std::tan(3 * std::numbers::pi / 8)},
        // Seen edge-on from +Z, the arc counts as agreeing.
        {{0, 0, 0},
         0.0,
         std::numbers::pi / 2,
         OdGeVector3d::kXAxis,
         std::tan(std::numbers::pi / 8)},
    };
    for (const auto& c : cases) {
        OdDbArc arcObject(c.center, 1.0, c.start, c.end, c.normal);
        OdDbArc* arc = &arcObject;
        double bulge = 0.0;
        ASSERT_EQ(moxgeBulge(bulge, arc), RTNORM);
        EXPECT_NEAR(bulge, c.bulge, 1e-9) << c.center.x << " " << c.normal.z;
    }
}

TEST_F(BulgeTest, SmallArcsFarFromTheOriginKeepTheirPrecision) {
    // R minus the centre's distance to the chord cancels to a few digits here.
    const OdGeVector3d normal = OdGeVector3d(0.3, -0.5, 0.8).normal();
    // With radius 0.0215 and a sweep of 1e-6 the sagitta is about 2.7e-15, far below the spacing
    // of doubles near 3832, about 4.5e-13.
    for (double sweep : {9e-4, 1e-6, 0.5, 3.0, 5.0}) {
        OdDbArc arcObject(OdGePoint3d(-2971.3, -3832.7, -1686.1), 0.0215, 1.1, 1.1 + sweep, normal);
        OdDbArc* arc = &arcObject;
        double bulge = 0.0;
        ASSERT_EQ(moxgeBulge(bulge, arc), RTNORM);
        // The sweep is read back from the arc because 1.1 + 1e-6 rounds, by up to 1e-10 of the
        // sweep, more than the relative tolerance of 1e-12 allows.
        const double expected = std::tan((arc->endAngle() - arc->startAngle()) / 4);
        EXPECT_NEAR(bulge, expected, 1e-12 * expected) << sweep;
    }
}

TEST_F(BulgeTest, ArcsWithoutRadiusOrChordAreRefused) {
    double bulge = 7.0;
    OdDbArc* none = nullptr;
    EXPECT_EQ(moxgeBulge(bulge, none), RTERROR);
    // A zero radius shrinks the chord to a point, leaving no length to divide the sagitta by.
    OdDbArc point(OdGePoint3d(1, 1, 0), 0.0, 0.0, std::numbers::pi / 2);
    OdDbArc* arc = &point;
    EXPECT_EQ(moxgeBulge(bulge, arc), RTERROR);
    EXPECT_EQ(bulge, 7.0);
}

TEST_F(BulgeTest, LineInPlane) {
    const OdGePoint3d origin(0, 0, 1);
    // The plane is z = 1. One end off it is enough to fail, a parallel line one unit above fails
    // too, and a zero-length line on it passes.
    EXPECT_TRUE(moxgeIsOnSamePlane(origin, OdGeVector3d::kZAxis, {0, 0, 1}, {5, 3, 1}));
    EXPECT_FALSE(moxgeIsOnSamePlane(origin, OdGeVector3d::kZAxis, {0, 0, 1}, {5, 3, 2}));
    EXPECT_FALSE(moxgeIsOnSamePlane(origin, OdGeVector3d::kZAxis, {0, 0, 2}, {5, 3, 2}));
    EXPECT_TRUE(moxgeIsOnSamePlane(origin, OdGeVector3d::kZAxis, {2, 2, 1}, {2, 2, 1}));
}

}  // namespace

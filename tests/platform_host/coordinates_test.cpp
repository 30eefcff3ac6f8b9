// The settable UCS behind the conversions, entity systems and the view's display system.
#include <numbers>

#include <host/coordinates.h>

#include <geometry_matchers.h>
#include <host_test.h>
#include "hostsim/coordinates.h"
#include "hostsim/system_variables.h"

namespace {

// A fixture whose UCS axes are all permuted against the world, with three different origin values,
// so a swapped axis or a dropped origin changes the result. A UCS point (x, y, z) lands at world
// (10 + z, 20 + x, 30 + y).
class TiltedUcs : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // Origin (10, 20, 30); X along world Y, Y along world Z: Z along world X.
        hostsim::setUcs({10, 20, 30}, {0, 1, 0}, {0, 0, 1});
    }
};

TEST_F(TiltedUcs, PointsAndDisplacementsRoundTrip) {
    OdGePoint3d world;
    ASSERT_TRUE(modbUcs2Wcs(OdGePoint3d(1, 2, 3), world, false));
    EXPECT_THAT(world, IsNearPoint(OdGePoint3d(13, 21, 32), 1e-12));
    OdGePoint3d back;
    ASSERT_TRUE(modbWcs2Ucs(world, back, false));
    EXPECT_THAT(back, IsNearPoint(OdGePoint3d(1, 2, 3), 1e-12));
    // With the last argument true the value is a displacement, so the axes still permute but the
    // origin is not added: (3, 1, 2) instead of (13, 21, 32).
    ASSERT_TRUE(modbUcs2Wcs(OdGePoint3d(1, 2, 3), world, true));
    EXPECT_THAT(world, IsNearPoint(OdGePoint3d(3, 1, 2), 1e-12));

    ads_point u{1, 2, 3};
    ads_point w{};
    ads_point r{};
    ASSERT_TRUE(modbUcs2Wcs(u, w, false));
    ASSERT_TRUE(modbWcs2Ucs(w, r, false));
    EXPECT_NEAR(r[0], 1, 1e-12);
    EXPECT_NEAR(r[2], 3, 1e-12);
}

TEST_F(TiltedUcs, AxesAndMatrix) {
    OdGeVector3d x, y, n;
    ucsXDir(x);
    ucsYDir(y);
    // Only X and Y were handed to setUcs, so the normal is derived as their cross product: (0, 1,
    // 0) x (0, 0, 1) = (1, 0, 0).
    ucsNormalVector(n);
    EXPECT_TRUE(x.isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_TRUE(y.isEqualTo(OdGeVector3d(0, 0, 1)));
    EXPECT_TRUE(n.isEqualTo(OdGeVector3d(1, 0, 0)));
    OdGeMatrix3d m;
    EXPECT_EQ(moedGetCurrentUCS(m), 0);
    EXPECT_THAT(m.getCsOrigin(), IsNearPoint(OdGePoint3d(10, 20, 30), 1e-12));
    resbuf origin{};
    ASSERT_TRUE(hostsim::variable(L"UCSORG", origin));
    EXPECT_EQ(origin.resval.rpoint[1], 20.0);
}

// Each coordinate system is passed to moedTrans as a resbuf: a short holds a system code, here 0
// for the world and 1 for the UCS, while a 3D point holds the normal of an entity system.
TEST_F(TiltedUcs, TransBetweenWorldUcsAndEntitySystems) {
    resbuf world{};
    world.restype = RTSHORT;
    world.resval.rint = 0;
    resbuf ucs = world;
    ucs.resval.rint = 1;
    ads_point p{1, 2, 3};
    ads_point out{};
    ASSERT_EQ(moedTrans(p, &ucs, &world, 0, out), RTNORM);
    EXPECT_NEAR(out[0], 13, 1e-12);
    resbuf ecs{};
    ecs.restype = RT3DPOINT;
    // The other two components are zero from the initialiser, which makes the normal (0, 0, 1).
    // The result is then the plain world point (13, 21, 32).
    ecs.resval.rpoint[2] = 1.0;  // world Z: the entity system is the world
    ASSERT_EQ(moedTrans(p, &ucs, &ecs, 0, out), RTNORM);
    EXPECT_NEAR(out[1], 21, 1e-12);
    resbuf unknown = world;
    // An unknown code has to fail instead of passing the point through unchanged.
    unknown.resval.rint = 7;
    EXPECT_EQ(moedTrans(p, &world, &unknown, 0, out), RTERROR);
}

TEST_F(HostTest, EntitySystemFollowsTheArbitraryAxisRule) {
    // For the normal (0, 0, -1) the rule gives X = (-1, 0, 0): Wy x N with Wy = (0, 1, 0).
    OdGePoint3d ecs;
    // With X = (-1, 0, 0), Y is N x X = (0, 1, 0), so (1, 2, 3) has the components -1, 2 and -3.
    ASSERT_TRUE(modbWcs2Ecs(OdGePoint3d(1, 2, 3), ecs, OdGeVector3d(0, 0, -1), false));
    EXPECT_THAT(ecs, IsNearPoint(OdGePoint3d(-1, 2, -3), 1e-12));
    OdGePoint3d ucs;
    // No UCS is set in this test and the UCS equals the world, so going back from the entity
    // system restores the original point.
    ASSERT_TRUE(modbEcs2Ucs(ecs, ucs, OdGeVector3d(0, 0, -1), false));
    EXPECT_THAT(ucs, IsNearPoint(OdGePoint3d(1, 2, 3), 1e-12));
    OdGePoint3d through;
    ASSERT_TRUE(modbUcs2Ecs(OdGePoint3d(1, 2, 3), through, OdGeVector3d(0, 0, -1), false));
    EXPECT_THAT(through, IsNearPoint(OdGePoint3d(-1, 2, -3), 1e-12));
    // A zero normal has no direction to build axes from, so the conversion reports failure.
    EXPECT_FALSE(modbWcs2Ecs(OdGePoint3d(1, 2, 3), ecs, OdGeVector3d(0, 0, 0), false));
}

TEST_F(HostTest, DisplaySystemUsesViewdirAndViewtwist) {
    resbuf world{};
    world.restype = RTSHORT;
    world.resval.rint = 0;
    resbuf display = world;
    display.resval.rint = 2;
    ads_point p{1, 0, 0};
    ads_point out{};
    // Looking down the world Z axis without twist, display and world agree.
    ASSERT_EQ(moedTrans(p, &world, &display, 0, out), RTNORM);
    EXPECT_NEAR(out[0], 1, 1e-12);
    // A quarter twist turns the world X axis onto the display Y axis.
    hostsim::setVariable(L"VIEWTWIST", std::numbers::pi / 2);
    ASSERT_EQ(moedTrans(p, &world, &display, 0, out), RTNORM);
    EXPECT_NEAR(out[0], 0, 1e-12);
    EXPECT_NEAR(out[1], 1, 1e-12);
    ads_point back{};
    // Swapping the two systems must undo the twist: (0, 1, 0) goes back to (1, 0, 0).
    ASSERT_EQ(moedTrans(out, &display, &world, 0, back), RTNORM);
    EXPECT_NEAR(back[0], 1, 1e-12);
    EXPECT_NEAR(back[1], 0, 1e-12);
}

}  // namespace

namespace {

TEST_F(HostTest, ConversionsAreLogged) {
    OdGePoint3d out;
    modbWcs2Ucs(OdGePoint3d(1, 2, 3), out, false);
    // The zero normal makes this call fail on purpose, to show that failed conversions are logged
    // too, with "failed" in place of a result.
    modbWcs2Ecs(OdGePoint3d(1, 2, 3), out, OdGeVector3d(0, 0, 0), true);
    auto records = hostsim::coordinatesLog().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "modbWcs2Ucs");
    EXPECT_EQ(records[0].args, L"(1,2,3) point -> (1,2,3)");
    EXPECT_EQ(records[1].args, L"(1,2,3) normal=(0,0,0) displacement -> failed");
}

}  // namespace

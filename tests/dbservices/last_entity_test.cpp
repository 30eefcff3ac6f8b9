// The last-entity record, LASTPOINT and LASTANGLE, and the small geometry functions.
#include <cmath>
#include <numbers>
#include <vector>

#include <host/selection.h>
#include <hostsim/coordinates.h>
#include <hostsim/documents.h>
#include <hostsim/selection_sets.h>
#include <hostsim/system_variables.h>
#include <plinthos/global_var_manager.h>
#include <plinthos/last_entity.h>

#include <geometry_matchers.h>
#include <host_test.h>
#include <sdksim/database.h>
#include <sdksim/resbuf_counter.h>
#include "settings/global_var_tables.h"

namespace {

// Checks how the last entity's point, direction and type are stored and read back, and how
// LASTPOINT and LASTANGLE follow them, then covers the pick, self-intersection, UCS coordinate and
// document lookup functions. Points go in and out of the record in world coordinates, while the
// system variables hold UCS values, so many tests turn the UCS to make a mix-up visible. The
// record lives in the global variable manager, which outlasts a single test and is therefore
// destroyed both before and after each one.
class LastEntityTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // Dropped before the counter is reset, so buffers left by an earlier test are not counted
        // against this one.
        settings::detail::destroyGlobalVarManager();
        sdksim::resetResbufCounter();
    }
    void TearDown() override {
        settings::detail::destroyGlobalVarManager();  // its values are counted result buffers
        HostTest::TearDown();
    }

    // Gives the variable's value as it stands, in UCS coordinates. If the read fails, the zeroed
    // buffer yields the origin along with a recorded failure.
    static OdGePoint3d lastPoint() {
        resbuf value{};
        EXPECT_TRUE(hostsim::variable(L"LASTPOINT", value));
        EXPECT_EQ(value.restype, RT3DPOINT);
        return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    }
    // A UCS turned 90 degrees about Z and moved to (10, 0, 0): UCS x runs along world Y.
    static void turnUcs() {
        // UCS y runs along world -X. World (10, 5, 1) is (0, 5, 1) from the origin, which makes
        // UCS (5, 0, 1).
        hostsim::setUcs(OdGePoint3d(10, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    }
};

TEST_F(LastEntityTest, RecordRoundTripsWithTheTypeAsAFlag) {
    turnUcs();
    // Type 7 goes in and 1 comes out below: any nonzero type tried here is kept as a plain flag.
    ASSERT_EQ(
        CCommonFun::setLastEntityInfor(OdGePoint3d(10, 5, 1), OdGeVector3d(0, 1, 0), 7, false),
        RTNORM);
    EXPECT_THAT(lastPoint(), IsNearPoint(OdGePoint3d(0, 0, 0)));  // not written without setSysVars
    OdGePoint3d point;
    OdGeVector3d dir;
    int type = 0;
    ASSERT_EQ(CCommonFun::getLastEntityInfor(point, dir, type), RTNORM);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(10, 5, 1)));  // world, as stored
    EXPECT_EQ(dir, OdGeVector3d(0, 1, 0));
    EXPECT_EQ(type, 1);
    EXPECT_THAT(lastPoint(),
                IsNearPoint(OdGePoint3d(5, 0, 1)));  // the read writes LASTPOINT in UCS

    // Zero is the one value that must survive as it is, so it is stored over the earlier 1.
    ASSERT_EQ(CCommonFun::setLastEntityInfor(point, dir, 0, false), RTNORM);
    ASSERT_EQ(CCommonFun::getLastEntityInfor(point, dir, type), RTNORM);
    EXPECT_EQ(type, 0);
}

TEST_F(LastEntityTest, NothingStoredGives5000AndLeavesLastPoint) {
    // Recognisable starting values, here and in the output arguments, show that a read without a
    // record writes to neither.
    hostsim::setVariable(L"LASTPOINT", 1.0, 2.0, 3.0);
    OdGePoint3d point(9, 9, 9);
    OdGeVector3d dir;
    int type = 4;
    EXPECT_EQ(CCommonFun::getLastEntityInfor(point, dir, type), RTNONE);
    EXPECT_THAT(lastPoint(), IsNearPoint(OdGePoint3d(1, 2, 3)));
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(9, 9, 9)));
    EXPECT_EQ(type, 4);

    // Stored for another document only: nothing here either.
    CCommonFun::setLastEntityInfor(OdGePoint3d(), OdGeVector3d::kXAxis, 1, false);
    // The record belongs to the document that was current when it was stored, so switching
    // documents hides it.
    hostsim::setCurrentDocument(hostsim::addDocument(L"C:\\Drawings\\Other.dwg"));
    EXPECT_EQ(CCommonFun::getLastEntityInfor(point, dir, type), RTNONE);
}

TEST_F(LastEntityTest, LastAngleIsMeasuredAboutTheUcsNormalInMinusPiToPi) {
    // Turned cases: world Y is UCS x, so its angle is 0, and world X is minus UCS y, giving -pi/2.
    // The direction (1, 1, 5) loses its part along the normal and leaves pi/4. The last two rows
    // sit at the seams: a hair below +x must give about 0, not 2 pi, and a hair below -x gives -pi
    // while exactly -x gives +pi.
    const struct {
        OdGeVector3d dir;
        bool turned;
        double angle;
    } cases[] = {
        {{0, -1, 0}, false, -std::numbers::pi / 2},
        {{-1, 0, 0}, false, std::numbers::pi},
        {{0, 1, 0}, false, std::numbers::pi / 2},
        {{1, 1, 5}, false, std::numbers::pi / 4},
        {{0, 1, 0}, true, 0.0},
        {{1, 0, 0}, true, -std::numbers::pi / 2},
        {{1, -1e-12, 0}, false, 0.0},
        {{-1, -1e-9, 0}, false, -std::numbers::pi},
    };
    hostsim::setReadOnly(L"LASTANGLE", false);  // the host's own is read-only
    for (const auto& c : cases) {
        if (c.turned) {
            turnUcs();
        } else {
            // Needed because a turned case before this one would otherwise leave its UCS in force.
            hostsim::setWorldUcs();
        }
        ASSERT_EQ(CCommonFun::setLastEntityInfor(OdGePoint3d(10, 1, 0), c.dir, 1, true), RTNORM);
        EXPECT_NEAR(hostsim::realVariable(L"LASTANGLE"), c.angle, 1e-6)
            << c.dir.x << "," << c.dir.y << "," << c.dir.z << (c.turned ? " turned" : "");
        // The log grows over the whole loop, so its last entry belongs to the current case. That
        // entry must be the angle, written with result type 5004.
        const auto writes = hostsim::systemVariableLog().argsOf("moedSetVar");
        ASSERT_FALSE(writes.empty());
        EXPECT_NE(writes.back().find(L"LASTANGLE="), std::wstring::npos);
        EXPECT_NE(writes.back().find(L"(5004)"), std::wstring::npos) << writes.back();
    }
    EXPECT_THAT(lastPoint(),
                IsNearPoint(OdGePoint3d(10, 1, 0)));  // the last case ran in the world UCS
}

TEST_F(LastEntityTest, AStoreThatRefusesTheKeyIsReported) {
    MoGlobalVarManager* store = MoGlobalVarManager::instance();
    // Registering the key under the application kind first makes the later store of it fail.
    ASSERT_EQ(store->reg(MoGlobalVarManager::kApplication, L"LAST_ENTITY_TYPE"), 0);
    hostsim::setVariable(L"LASTPOINT", 1.0, 2.0, 3.0);
    EXPECT_EQ(CCommonFun::setLastEntityInfor(OdGePoint3d(5, 5, 5), OdGeVector3d::kXAxis, 1, true),
              RTERROR);
    // The system variables were asked for, yet LASTPOINT stays as it was: a failed store stops the
    // call before they are written.
    EXPECT_THAT(lastPoint(), IsNearPoint(OdGePoint3d(1, 2, 3)));
}

TEST_F(LastEntityTest, UpdateLastPointFromAPickedMember) {
    const OdDbObjectId id = append(new OdDbEntity);
    const EntityName name = nameOf(id);
    // The same entity name in the form the selection set builders take.
    const hostsim::Name entity{name.name[0], name.name[1]};
    turnUcs();
    hostsim::setVariable(L"LASTPOINT", 1.0, 2.0, 3.0);

    // A member chosen by window has no pick point, which is a rejection (RTREJ) and not an error,
    // and LASTPOINT is left alone.
    const hostsim::Name windowed = hostsim::makeSelectionSet({hostsim::windowed(entity)});
    EXPECT_EQ(CCommonFun::moUpdateLastPoint(windowed.data()), RTREJ);
    EXPECT_THAT(lastPoint(), IsNearPoint(OdGePoint3d(1, 2, 3)));

    // Claims to be a pick but carries no point, so this one does count as an error.
    hostsim::SelectedObject pointless = hostsim::windowed(entity, 1);  // a pick without a point
    pointless.picked = false;
    const hostsim::Name noPoint = hostsim::makeSelectionSet({pointless});
    EXPECT_EQ(CCommonFun::moUpdateLastPoint(noPoint.data()), RTERROR);

    // World (10, 4, 2) is (0, 4, 2) from the UCS origin, so LASTPOINT becomes (4, 0, 2).
    const hostsim::Name picked = hostsim::makeSelectionSet({hostsim::picked(entity, {10, 4, 2})});
    EXPECT_EQ(CCommonFun::moUpdateLastPoint(picked.data()), RTNORM);
    EXPECT_THAT(lastPoint(), IsNearPoint(OdGePoint3d(4, 0, 2)));

    // The same set that just worked now gives RTERROR, because the result of writing the variable
    // is passed on.
    hostsim::makeUnwritable(L"LASTPOINT");
    EXPECT_EQ(CCommonFun::moUpdateLastPoint(picked.data()), RTERROR);
    const std::int64_t bogus[2] = {1, 2};
    EXPECT_EQ(CCommonFun::moUpdateLastPoint(bogus), RTERROR);
    const hostsim::Name empty = hostsim::makeSelectionSet({});
    EXPECT_EQ(CCommonFun::moUpdateLastPoint(empty.data()), RTERROR);
    // The sets made above are released by hand. The bogus name is left out, as no set was ever
    // made for it.
    for (const hostsim::Name& set : {windowed, noPoint, picked, empty}) {
        moedSSFree(set.data());
    }
}

TEST_F(LastEntityTest, SelfIntersection) {
    // Segment si runs from point i to point i + 1, and a closed figure adds one from the last
    // point to the first. Neighbours share an end point without that counting, which is why the
    // squares give 0. Elsewhere a mere touch is enough: in the sixth row s2 ends at (1, 0), on s0.
    // In the figure eight, s0 and s2 meet at (0.5, 0.5).
    const struct {
        std::vector<OdGePoint2d> points;
        int closed;
        int result;
    } cases[] = {
        {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, 1},                   // figure eight: s0 crosses s2
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 0},                   // square, open
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 0},                   // square, closed
        {{{0, 0}, {1, 1}, {1, 0}}, 1, 0},                           // three points: nothing tested
        {{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, -1}}, 0, 1},          // s3 crosses s0
        {{{0, 0}, {2, 0}, {2, 2}, {1, 0}}, 0, 1},                   // s2 touches s0 at a point
        {{{0, 0}, {4, 0}, {4, 1}, {3, 1}, {3, -1}}, 1, 1},          // s3 crosses s0
        {{{1, 0}, {3, 0}, {3, 2}, {0, 2}, {2, 1}}, 0, 0},           // a spiral that stays clear
        {{{1, 0}, {3, 0}, {3, 2}, {0, 2}, {2, 1}, {2, -1}}, 1, 1},  // closing crosses s4
    };
    for (const auto& c : cases) {
        OdArray<OdGePoint2d> points;
        for (const auto& p : c.points) {
            points.append(p);
        }
        EXPECT_EQ(CCommonFun::isSelfInterSect(points, c.closed), c.result)
            << points.size() << " points, closed " << c.closed;
    }
}

TEST_F(LastEntityTest, UcsCoordinatesOfWorldPoints) {
    turnUcs();                   // world = (10 - uy, ux, uz)
    OdGePoint3d point(7, 3, 2);  // UCS (3, 3, 2)
    // The flag picks the axis: true sets UCS x, false UCS y. World Y is UCS x here, so Y goes from
    // 3 to 5. The point is changed in place and also returned, and each later step builds on the
    // one before.
    const OdGePoint3d returned = CCommonFun::setPointXY(point, 5, true);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(7, 5, 2)));  // UCS (5, 3, 2): only UCS x changed
    EXPECT_EQ(returned, point);
    // UCS y -1 means world X = 10 - (-1) = 11.
    CCommonFun::setPointXY(point, -1, false);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(11, 5, 2)));  // UCS (5, -1, 2)
    CCommonFun::setPointElevtion(point, 9);
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(11, 5, 9)));
    // Takes over just the UCS z of the second point. The two calls after it do the same for x and
    // y.
    CCommonFun::setEqualElevtion(point, OdGePoint3d(0, 0, 4));
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(11, 5, 4)));
    CCommonFun::setPointX(point, OdGePoint3d(0, 8, 0));  // UCS x 8
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(11, 8, 4)));
    // World X 12 is UCS y 10 - 12 = -2, which puts the point at world X 12 again.
    CCommonFun::setPointY(point, OdGePoint3d(12, 0, 0));  // UCS y -2
    EXPECT_THAT(point, IsNearPoint(OdGePoint3d(12, 8, 4)));
}

TEST_F(LastEntityTest, FindDocumentByPathIgnoringCase) {
    MoApDocument* plan = hostsim::addDocument(L"C:\\Drawings\\Plan.dwg");
    EXPECT_EQ(wyutads::findDwgDoc(L"c:\\drawings\\PLAN.DWG"), plan);
    // The document the fixture starts with is found as well, not just added ones.
    EXPECT_EQ(wyutads::findDwgDoc(L"C:\\Drawings\\Drawing1.dwg"), hostsim::documents().front());
    // The whole path has to match: without its extension it finds nothing.
    EXPECT_EQ(wyutads::findDwgDoc(L"C:\\Drawings\\Plan"), nullptr);
    EXPECT_EQ(wyutads::findDwgDoc(nullptr), nullptr);
    hostsim::removeAllDocuments();
    EXPECT_EQ(wyutads::findDwgDoc(L"C:\\Drawings\\Plan.dwg"), nullptr);
}

}  // namespace

// Views and coordinate transforms: fitting the drawing into the current view, copying view
// state, display matrices, screen and limit tests, measures, layouts and regeneration.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <plinthos/views.h>

#include <geometry_matchers.h>
#include <host/documents.h>
#include <host/views.h>
#include <host_test.h>
#include <hostsim/coordinates.h>
#include <hostsim/database_helpers.h>
#include <hostsim/osnap_regen.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <hostsim/views.h>
#include <sdk/db_abstract_viewport_data.h>
#include <sdk/db_block_table.h>
#include <sdk/db_layout.h>
#include <sdk/db_line.h>
#include <sdk/db_open.h>
#include <sdk/db_ucs_table.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>
#include <sdk/od_error.h>
#include <sdksim/call_log.h>
#include <sdksim/database.h>

namespace {

// Puts a simulated drawing and host into a chosen state, calls the view, coordinate, layout and
// regeneration helpers, and checks their return codes, their results and the calls they leave in
// the simulator's logs. The helpers take most of their input from shared state: system variables,
// the current UCS, the current viewport and the database's own settings. A test therefore sets
// that state before the call, and changes it again between steps. The fixture's methods prepare
// extents and viewports and fetch the newest recorded view, which is how the fitting tests see
// what was computed.
class ViewsTest : public HostTest {
  protected:
    // Only the two variables are written and no geometry is added, so a test can give the drawing
    // any size. A minimum of 1e20 with a maximum of -1e20 stands for an empty drawing.
    void setExtents(const OdGePoint3d& min, const OdGePoint3d& max) {
        hostsim::setVariable(L"EXTMIN", min.x, min.y, min.z);
        hostsim::setVariable(L"EXTMAX", max.x, max.y, max.z);
    }

    // A viewport of the layout, 300 wide and 200 high on the paper, closed.
    OdDbObjectId addViewport(int number = 2) {
        // 300 by 200 has the same 1.5 ratio as the 1200 by 800 screen, so model and paper results
        // differ only by their margins. The number matters to the copy by viewport number, which
        // finds its source through it. The object is closed once appended, so go on with the
        // returned id and not with the pointer.
        auto* viewport = new OdDbViewport;
        viewport->setWidth(300.0);
        viewport->setHeight(200.0);
        viewport->setNumber(number);
        return append(viewport, db()->getPaperSpaceId());
    }

    // A layout is current, with a viewport as its current view.
    OdDbObjectId enterLayout() {
        const OdDbObjectId viewport = addViewport();
        // The mode is kept twice, and both must agree. SetWCSView follows the database's flag,
        // while getCurViewWcs2DcsMatrix follows the host variable. Setting just one would leave
        // some helpers in model space.
        db()->setTILEMODE(false);
        hostsim::setVariable(L"TILEMODE", static_cast<short>(0));
        hostsim::setCurrentViewportObjectId(viewport);
        return viewport;
    }

    // Needs at least one view set before it. The reference stays with the entry that was newest at
    // the time of the call, so call this again after setting another view.
    static const hostsim::CurrentViewCall& lastView() {
        EXPECT_FALSE(hostsim::currentViewCalls().empty());
        return hostsim::currentViewCalls().back();
    }
};

// The view is fitted to the drawing's extents, widened by a margin and given the ratio of its
// screen or viewport. Every case runs first in model space and then in the layout.
TEST_F(ViewsTest, ExtentsFitTheScreenOrTheViewport) {
    struct Case {
        const char* what;
        OdGePoint3d min, max;
        double modelHeight, modelWidth;  // screen 1200 x 800, margin 5
        double paperHeight, paperWidth;  // viewport 300 x 200, margin 0.5
    };
    // The wide case in numbers: 300 across needs a height of 300 * 800 / 1200 = 200, the margin
    // adds 100 / 800 * 5 = 0.625, and the width is 200.625 * 1.5. The tall case starts from the
    // width instead: 100 * 1.5 = 150 plus 0.625, with the height derived from it. The flat line
    // has no Y size, so its margin is 120 / 1200 * 5 = 0.5 on a height of 80.
    const Case cases[] = {
        {"empty", {1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}, 1.0, 1.0, 1.0, 1.0},
        // Flat in Y: the margin follows the X ratio.
        {"horizontal line", {0, 0, 0}, {120, 0, 0}, 80.5, 120.75, 80.2, 120.3},
        {"tall",
         {0, 0, 0},
         {10, 100, 0},
         150.625 * 800 / 1200,
         150.625,
         150.25 * 200 / 300,
         150.25},
        // Wide: the margin follows the Y ratio too.
        {"wide", {0, 0, 0}, {300, 100, 0}, 200.625, 200.625 * 1.5, 200.25, 200.25 * 1.5},
        // A point would give a view of no size: framed like an empty drawing.
        {"point", {5, 5, 0}, {5, 5, 0}, 1.0, 1.0, 1.0, 1.0},
    };
    const OdDbObjectId viewport = addViewport();
    // Set before the loop on purpose: the model space half must ignore a current viewport even
    // when there is one.
    hostsim::setCurrentViewportObjectId(viewport);
    for (const Case& c : cases) {
        setExtents(c.min, c.max);
        db()->setTILEMODE(true);
        CCommonFun::SetWCSView();
        EXPECT_NEAR(lastView().height, c.modelHeight, 1e-9) << c.what;
        EXPECT_NEAR(lastView().width, c.modelWidth, 1e-9) << c.what;
        EXPECT_FALSE(lastView().viewportGiven) << c.what;

        // Changing the database's flag alone is enough to send the next view to the viewport.
        db()->setTILEMODE(false);
        CCommonFun::SetWCSView();
        EXPECT_NEAR(lastView().height, c.paperHeight, 1e-9) << c.what;
        EXPECT_NEAR(lastView().width, c.paperWidth, 1e-9) << c.what;
        EXPECT_EQ(lastView().viewport, viewport) << c.what;
    }
}

TEST_F(ViewsTest, ModelSpaceViewIsCentredAroundTheTarget) {
    // The middle of these extents is (150, 50). The view's centre is measured from the target, so
    // with the target at (10, 20) it becomes (140, 30).
    setExtents({0, 0, 0}, {300, 100, 0});
    hostsim::setVariable(L"TARGET", 10.0, 20.0, 0.0);
    CCommonFun::SetWCSView();
    // All checks on this reference come before the next SetWCSView, which records a new entry.
    const hostsim::CurrentViewCall& call = lastView();
    EXPECT_FALSE(call.viewportGiven);
    EXPECT_THAT(call.target, IsNearPoint(OdGePoint3d(10, 20, 0)));
    EXPECT_THAT(call.center, IsNearPoint(OdGePoint2d(140, 30)));
    EXPECT_THAT(call.direction, IsNearVector(OdGeVector3d::kZAxis));
    EXPECT_NEAR(call.twist, 0.0, 1e-12);
    // The host's view follows.
    EXPECT_DOUBLE_EQ(hostsim::realVariable(L"VIEWSIZE"), 200.625);

    // An empty drawing leaves the centre unset.
    setExtents({1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20});
    CCommonFun::SetWCSView();
    EXPECT_THAT(lastView().center, IsNearPoint(OdGePoint2d(0, 0)));
}

// In a layout the view is written into the current viewport itself, so the result is checked both
// in the recorded call and in the viewport when it is opened again.
TEST_F(ViewsTest, PaperSpaceViewGoesToTheCurrentViewport) {
    const OdDbObjectId viewport = enterLayout();
    withOpen<OdDbViewport>(viewport, OdDb::kForWrite,
                           [](OdDbViewport* vp) { vp->setViewTarget(OdGePoint3d(0, 0, 0)); });
    setExtents({0, 0, 0}, {300, 100, 0});
    // Looking up the world's X axis: the view's own X is the world's Y.
    OdGeMatrix3d side;
    // The arguments are origin, X, Y and Z axis. The matrix's Z axis becomes the view direction,
    // here the world's X.
    side.setCoordSystem(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis,
                        OdGeVector3d::kXAxis);
    CCommonFun::SetView(side);
    EXPECT_EQ(lastView().viewport, viewport);
    EXPECT_THAT(lastView().direction, IsNearVector(OdGeVector3d::kXAxis));
    withOpen<OdDbViewport>(viewport, OdDb::kForRead, [](OdDbViewport* vp) {
        EXPECT_THAT(vp->viewDirection(), IsNearVector(OdGeVector3d::kXAxis));
        EXPECT_NEAR(vp->viewHeight(), lastView().height, 1e-12);
    });

    // A current viewport that does not open for write: nothing happens.
    const std::size_t calls = hostsim::currentViewCalls().size();
    // The viewport is made to refuse the upgrade to write access. Comparing the number of recorded
    // calls shows that the helper gives up before it sets any view, and does not fall back to
    // model space.
    sdksim::failNext(sdksim::DbOperation::upgradeOpen, eWasOpenForRead, viewport);
    CCommonFun::SetWCSView();
    EXPECT_EQ(hostsim::currentViewCalls().size(), calls);
}

TEST_F(ViewsTest, UcsRecordViewsLookAlongTheRecordsZAxis) {
    setExtents({0, 0, 0}, {300, 100, 50});
    OdDbUCSTableRecordPtr front = OdDbUCSTableRecord::createObject();
    front->setXAxis(OdGeVector3d::kXAxis);
    // Only X and Y are stored, and Z follows as their cross product: X x Z gives -Y, the direction
    // expected below. The extents are 50 deep in Z so that this front view has a height to
    // measure.
    front->setYAxis(OdGeVector3d::kZAxis);
    CCommonFun::SetUCSView(front.get());
    const hostsim::CurrentViewCall& call = lastView();
    EXPECT_FALSE(call.viewportGiven);
    EXPECT_THAT(call.direction, IsNearVector(-OdGeVector3d::kYAxis));
    // The record's X axis is the view's: seen from the front, the drawing is 300 by 50.
    EXPECT_NEAR(call.height, 300.0 * 800 / 1200 + 50.0 / 800 * 5, 1e-9);

    // In a layout, the current viewport takes the view.
    const OdDbObjectId viewport = enterLayout();
    CCommonFun::SetUCSView(front.get());
    EXPECT_EQ(lastView().viewport, viewport);

    // Without a record: the current UCS.
    db()->setTILEMODE(true);
    hostsim::setUcs(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    CCommonFun::SetUCSView(nullptr);
    EXPECT_THAT(lastView().direction, IsNearVector(OdGeVector3d::kZAxis));
    // The UCS is turned a quarter to the left, so the view is twisted a quarter the other way.
    // Adding a full turn before fmod makes -pi/2 and 3 * pi/2 compare as the same angle.
    EXPECT_NEAR(std::fmod(lastView().twist + 2 * std::numbers::pi, 2 * std::numbers::pi),
                1.5 * std::numbers::pi, 1e-9);
}

// The same helpers take a layout viewport or a viewport table record, and both must give the same
// display coordinates for the same direction and twist.
TEST_F(ViewsTest, DisplayMatrixOfAViewportsOwnDirectionAndTwist) {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    double wcs[3] = {1.0, 2.0, 3.0};
    double dcs[3] = {};
    EXPECT_EQ(wyutads::modbWcs2Dcs(viewport.get(), wcs, dcs), RTNORM);
    EXPECT_THAT(OdGePoint3d(dcs[0], dcs[1], dcs[2]), IsNearPoint(OdGePoint3d(1, 2, 3)));

    // The viewport's direction counts, not the current view's.
    hostsim::setVariable(L"VIEWDIR", 1.0, 0.0, 0.0);
    viewport->setTwistAngle(std::numbers::pi / 2);
    EXPECT_EQ(wyutads::modbWcs2Dcs(viewport.get(), wcs, dcs), RTNORM);
    EXPECT_THAT(OdGePoint3d(dcs[0], dcs[1], dcs[2]), IsNearPoint(OdGePoint3d(-2, 1, 3)));

    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    // The direction is deliberately not of unit length: its 4 must not scale the result, whose Z
    // stays 3.
    record->setViewDirection(OdGeVector3d(0, 0, 4));
    record->setViewTwist(std::numbers::pi / 2);
    EXPECT_EQ(wyutads::modbWcs2Dcs(record.get(), wcs, dcs), RTNORM);
    EXPECT_THAT(OdGePoint3d(dcs[0], dcs[1], dcs[2]), IsNearPoint(OdGePoint3d(-2, 1, 3)));

    // From the UCS: its point (1, 0, 0) is the world's (0, 1, 0).
    hostsim::setUcs(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    double ucs[3] = {1.0, 0.0, 0.0};
    // Two steps in a row: the UCS takes (1, 0, 0) to the world's (0, 1, 0), and the record's twist
    // then takes that to (-1, 0, 0).
    EXPECT_EQ(wyutads::modbUcs2Dcs(record.get(), ucs, dcs), RTNORM);
    EXPECT_THAT(OdGePoint3d(dcs[0], dcs[1], dcs[2]), IsNearPoint(OdGePoint3d(-1, 0, 0)));

    OdGeMatrix3d m;
    // A bare nullptr would fit both overloads, so the cast chooses the one under test. A missing
    // viewport is reported by the return code.
    EXPECT_EQ(wyutads::modbGetWcs2DcsMatrix(static_cast<const OdDbViewport*>(nullptr), m), RTERROR);
    EXPECT_EQ(wyutads::modbWcs2Dcs(static_cast<const OdDbViewportTableRecord*>(nullptr), wcs, dcs),
              RTERROR);
}

// The active table record is twisted and the layout viewport is not, so where the X axis lands
// tells which of the two was used.
TEST_F(ViewsTest, CurrentViewMatrixFollowsTilemode) {
    const OdDbObjectId active = modbGetCurVportTableRecordId(db());
    withOpen<OdDbViewportTableRecord>(active, OdDb::kForWrite, [](OdDbViewportTableRecord* r) {
        r->setViewTwist(std::numbers::pi / 2);
    });
    const OdDbObjectId viewport = addViewport();
    hostsim::setCurrentViewportObjectId(viewport);
    const OdGePoint3d x(1, 0, 0);

    struct Case {
        short tilemode;
        bool made;
        OdGePoint3d xSeen;
    };
    // TILEMODE 1 sees X turned to (0, 1, 0) by the record, and 0 sees it unchanged through the
    // viewport. With any value such as 2 there is no view to choose, and the helper returns false.
    const Case cases[] = {{1, true, {0, 1, 0}}, {0, true, {1, 0, 0}}, {2, false, {}}};
    for (const Case& c : cases) {
        hostsim::setVariable(L"TILEMODE", c.tilemode);
        OdGeMatrix3d m;
        EXPECT_EQ(wyutads::getCurViewWcs2DcsMatrix(m), c.made) << c.tilemode;
        if (c.made) {
            EXPECT_THAT(OdGePoint3d(x).transformBy(m), IsNearPoint(c.xSeen)) << c.tilemode;
        }
    }
    hostsim::setVariable(L"TILEMODE", static_cast<short>(0));
    // In a layout without a current viewport there is nothing to open, so the matrix fails as
    // well. The active table record is not used in its place.
    hostsim::setCurrentViewportObjectId(OdDbObjectId());
    OdGeMatrix3d m;
    EXPECT_FALSE(wyutads::getCurViewWcs2DcsMatrix(m));
    EXPECT_EQ(wyutads::openCurViewPort(OdDb::kForRead), nullptr);
}

TEST_F(ViewsTest, CurrentViewDirectionIsTurnedIntoTheWorld) {
    hostsim::setVariable(L"VIEWDIR", 0.0, 0.0, 5.0);
    OdGeVector3d dir;
    EXPECT_EQ(wyutads::getCurViewDirection(dir), RTNORM);
    EXPECT_THAT(dir, IsNearVector(OdGeVector3d::kZAxis));
    // The Z axis of this UCS is the world's X, and its own X is the world's Y. The origin is far
    // from zero because a direction must only be turned: moving it like a point would add (7, 7,
    // 7).
    hostsim::setUcs(OdGePoint3d(7, 7, 7), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    hostsim::setVariable(L"VIEWDIR", 2.0, 0.0, 0.0);
    EXPECT_EQ(wyutads::getCurViewDirection(dir), RTNORM);
    EXPECT_THAT(dir, IsNearVector(OdGeVector3d::kYAxis));
    // With only two coordinates the variable does not hold a direction, and the helper reports an
    // error.
    hostsim::setVariable2d(L"VIEWDIR", 1.0, 0.0);
    EXPECT_EQ(wyutads::getCurViewDirection(dir), RTERROR);
}

TEST_F(ViewsTest, PointsOnTheScreenBorderAreOutside) {
    // VIEWCTR (210, 148.5), VIEWSIZE 297, SCREENSIZE 1200 x 800: half sizes 222.75 and 148.5.
    struct Case {
        OdGePoint3d point;
        bool inside;
    };
    // The view spans -12.75 to 432.75 in X and 0 to 297 in Y. Points exactly on these edges count
    // as outside, so 432.7 is in and 432.75 is out.
    const Case cases[] = {
        {{210, 148.5, 0}, true},     {{432.7, 148.5, 0}, true}, {{432.75, 148.5, 0}, false},
        {{-12.75, 148.5, 0}, false}, {{210, 297, 0}, false},    {{210, 296.9, 0}, true},
        {{210, 0, 50}, false},
    };
    for (const Case& c : cases) {
        // The default passed is the opposite of the expected answer, so a helper that fell back to
        // it would fail every case.
        EXPECT_EQ(wyutads::isWCSPntInScreen(c.point, !c.inside), c.inside)
            << c.point.x << "," << c.point.y;
    }
    // A view that cannot be read gives the default.
    hostsim::makeUnreadable(L"VIEWSIZE");
    EXPECT_TRUE(wyutads::isWCSPntInScreen(OdGePoint3d(210, 148.5, 0), true));
    EXPECT_FALSE(wyutads::isWCSPntInScreen(OdGePoint3d(210, 148.5, 0), false));
    // Readable again, so that the unknown TILEMODE alone causes the next fallback.
    hostsim::makeUnreadable(L"VIEWSIZE", false);
    hostsim::setVariable(L"TILEMODE", static_cast<short>(2));
    EXPECT_TRUE(wyutads::isWCSPntInScreen(OdGePoint3d(210, 148.5, 0), true));
}

TEST_F(ViewsTest, LimitsAreCheckedOnlyWithLimcheck) {
    db()->setLIMMIN(OdGePoint2d(0, 0));
    db()->setLIMMAX(OdGePoint2d(100, 50));
    db()->setPLIMMIN(OdGePoint2d(-10, -10));
    db()->setPLIMMAX(OdGePoint2d(10, 10));
    struct Case {
        short limcheck;
        short tilemode;
        OdGePoint3d point;
        bool exceeds;
    };
    // TILEMODE selects the limits: 1 the model's, 0 the paper's, and 2 none. (50, 25) lies within
    // the model limits but outside the paper's, while (-5, 5) is the reverse, so a mix-up of the
    // two shows. With LIMCHECK 0 even a point far away passes.
    const Case cases[] = {
        {0, 1, {1e6, 1e6, 0}, false}, {1, 1, {50, 25, 0}, false}, {1, 1, {100.5, 25, 0}, true},
        {1, 1, {50, -0.1, 0}, true},  {1, 0, {50, 25, 0}, true},  {1, 0, {-5, 5, 0}, false},
        {1, 2, {1e6, 1e6, 0}, false},
    };
    for (const Case& c : cases) {
        hostsim::setVariable(L"LIMCHECK", c.limcheck);
        hostsim::setVariable(L"TILEMODE", c.tilemode);
        EXPECT_EQ(wyutads::IsPointExceedLimts(c.point), c.exceeds)
            << c.limcheck << " " << c.tilemode << " " << c.point.x << "," << c.point.y;
    }
    // The point is taken in the UCS.
    hostsim::setVariable(L"TILEMODE", static_cast<short>(1));
    // (20, 10) would lie within the limits as a world point. The UCS origin moves it to (110, 10),
    // beyond the maximum of 100.
    hostsim::setUcs(OdGePoint3d(90, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    EXPECT_TRUE(wyutads::IsPointExceedLimts(OdGePoint3d(20, 10, 0)));
    // LIMCHECK is still 1 from the last case, so the false below comes from the missing database
    // and not from a check that is off. The database is put back afterwards.
    moDocManagerPtr()->curDocument()->setDatabase(nullptr);
    EXPECT_FALSE(wyutads::IsPointExceedLimts(OdGePoint3d(1e6, 0, 0)));
    moDocManagerPtr()->curDocument()->setDatabase(db());
}

TEST_F(ViewsTest, ViewportSettingIsCopiedFieldByFieldAndAidsOnlyTurnOn) {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setViewDirection(OdGeVector3d(1, 1, 1));
    record->setTarget(OdGePoint3d(1, 2, 3));
    record->setViewTwist(0.25);
    record->setRenderMode(OdDb::kGouraudShaded);
    record->setGridBoundToLimits(true);
    record->setGridIncrements(OdGeVector2d(2.5, 5));
    record->setGridMajor(4);
    record->setUcs(OdGePoint3d(9, 9, 9), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    record->setSnapEnabled(true);

    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setGridOn(true);
    // Cleared after the setup, so that the log holds the calls of the copy alone.
    sdksim::callLog().clear();
    EXPECT_EQ(CCommonFun::moCopyVpRecdStatus(viewport.get(), record.get()), RTNORM);
    std::vector<std::string> order;
    for (const auto& call : sdksim::callLog().records()) {
        order.push_back(call.name);
    }
    // The whole list is compared, so an added, dropped or moved setter fails the test. setSnapOn
    // is there because the record's snap is on, and setGridOn is missing because its grid is off:
    // a drawing aid that is off is skipped, not copied.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "OdDbViewport::setViewDirection", "OdDbViewport::setViewTarget",
                         "OdDbViewport::setTwistAngle", "OdDbViewport::setRenderMode",
                         "OdDbViewport::setVisualStyle", "OdDbViewport::setGridBoundToLimits",
                         "OdDbViewport::setGridIncrement", "OdDbViewport::setGridMajor",
                         "OdDbViewport::setUcs", "OdDbViewport::setSnapOn"}));
    EXPECT_TRUE(viewport->isGridOn());  // the record's grid is off, the viewport's stays on
    EXPECT_TRUE(viewport->isSnapOn());
    EXPECT_FALSE(viewport->isUcsIconAtOrigin());
    EXPECT_THAT(viewport->viewTarget(), IsNearPoint(OdGePoint3d(1, 2, 3)));
    EXPECT_EQ(viewport->gridMajor(), 4);
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    viewport->getUcs(origin, xAxis, yAxis);
    EXPECT_THAT(origin, IsNearPoint(OdGePoint3d(9, 9, 9)));
    EXPECT_THAT(yAxis, IsNearVector(OdGeVector3d::kZAxis));

    EXPECT_EQ(CCommonFun::moCopyVpRecdStatus(nullptr, record.get()), RTERROR);
    EXPECT_EQ(CCommonFun::moCopyVpRecdStatus(viewport.get(), nullptr), RTERROR);
}

// The source can be given by number, by id or by pointer. The copy goes through the extension's
// setView, setUcs and setProps, in that order, and ends with a step on the viewport itself.
TEST_F(ViewsTest, ViewportsAreCopiedThroughTheirExtension) {
    const OdDbObjectId sourceId = addViewport(3);
    withOpen<OdDbViewport>(sourceId, OdDb::kForWrite, [](OdDbViewport* vp) {
        vp->setViewTarget(OdGePoint3d(5, 5, 5));
        vp->setTwistAngle(1.0);
        vp->setGridBoundToLimits(true);
        vp->setGridOn(true);
        vp->setUcs(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
    });
    OdDbViewportPtr dst = OdDbViewport::createObject();
    sdksim::callLog().clear();
    EXPECT_EQ(CCommonFun::moCopyVpObjStatus(dst.get(), 3), RTNORM);
    EXPECT_EQ(sdksim::callLog().count("OdDbAbstractViewportData::setView"), 1u);
    const auto records = sdksim::callLog().records();
    std::vector<std::string> copies;
    for (const auto& call : records) {
        if (call.name.rfind("OdDbAbstractViewportData::", 0) == 0) {
            copies.push_back(call.name);
        }
    }
    EXPECT_EQ(copies, (std::vector<std::string>{"OdDbAbstractViewportData::setView",
                                                "OdDbAbstractViewportData::setUcs",
                                                "OdDbAbstractViewportData::setProps"}));
    // The twist is reset last, after the view has been copied. The source's 1.0 therefore does not
    // survive, and the copy ends with 0.0.
    EXPECT_EQ(records.back().name, "OdDbViewport::setTwistAngle");
    EXPECT_THAT(dst->viewTarget(), IsNearPoint(OdGePoint3d(5, 5, 5)));
    EXPECT_EQ(dst->twistAngle(), 0.0);
    EXPECT_TRUE(dst->isGridBoundToLimits());
    EXPECT_TRUE(dst->isGridOn());

    // Sources that open no viewport; the source is closed on every road.
    EXPECT_EQ(CCommonFun::moCopyVpObjStatus(dst.get(), 9), RTERROR);
    EXPECT_EQ(CCommonFun::moCopyVpObjStatus(dst.get(), db()->getModelSpaceId()), RTERROR);
    EXPECT_EQ(CCommonFun::moCopyVpObjStatus(dst.get(), static_cast<OdDbViewport*>(nullptr)),
              RTERROR);

    // A destination without the extension: the class error reaches the caller.
    OdDbViewport::desc()->delX(OdDbAbstractViewportData::desc());
    EXPECT_THROW(CCommonFun::moCopyVpObjStatus(dst.get(), sourceId), OdError_NotThatKindOfClass);
}

// Every field gets a value of its own, so two swapped fields, such as height 60 and width 90,
// would show.
TEST_F(ViewsTest, ViewportSettingBecomesASavedView) {
    OdDbViewportTableRecordPtr src = OdDbViewportTableRecord::createObject();
    src->setTarget(OdGePoint3d(1, 2, 3));
    src->setViewTwist(0.5);
    src->setCenterPoint(OdGePoint2d(4, 5));
    src->setHeight(60);
    src->setWidth(90);
    src->setViewDirection(OdGeVector3d(0, -1, 1));
    OdDbViewTableRecordPtr dst = OdDbViewTableRecord::createObject();
    wyutads::ViewPortRecord2viewRecord(src.get(), dst.get());
    EXPECT_THAT(dst->target(), IsNearPoint(OdGePoint3d(1, 2, 3)));
    EXPECT_EQ(dst->viewTwist(), 0.5);
    EXPECT_THAT(dst->centerPoint(), IsNearPoint(OdGePoint2d(4, 5)));
    EXPECT_EQ(dst->height(), 60);
    EXPECT_EQ(dst->width(), 90);
    EXPECT_THAT(dst->viewDirection(), IsNearVector(OdGeVector3d(0, -1, 1)));
}

TEST_F(ViewsTest, MeasuresAndEntityCoordinates) {
    // A zero divisor gives 0 instead of infinity. The other call is 2 * 3 / 4, and its 1.5 shows
    // that nothing is cut to a whole number.
    EXPECT_EQ(CCommonFun::moMulDiv(2, 3, 0), 0.0);
    EXPECT_EQ(CCommonFun::moMulDiv(2, 3, 4), 1.5);

    // In a UCS turned a quarter: the world's X direction points along the UCS's -Y.
    hostsim::setUcs(OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    const OdGePoint3d a(0, 0, 0);
    const OdGePoint3d b(3, 4, 0);
    // Turning and moving the UCS leaves lengths alone (3, 4, 5). The angle does change: the
    // world's X becomes (0, -1) in the UCS, which is reported as 3 * pi/2 and not as -pi/2.
    EXPECT_DOUBLE_EQ(CCommonFun::moGetDistance(a, b), 5.0);
    EXPECT_NEAR(CCommonFun::moGetUcsAngle(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)),
                1.5 * std::numbers::pi, 1e-12);

    // The sevens make it visible whether the output was written. Success returns 1 here, not
    // RTNORM, and the two-dimensional result drops the Z of 3.
    OdGePoint2d ecs(7, 7);
    EXPECT_EQ(CCommonFun::modbWcs2EcsEx(OdGePoint3d(1, 2, 3), ecs, OdGeVector3d::kZAxis, false), 1);
    EXPECT_THAT(ecs, IsNearPoint(OdGePoint2d(1, 2)));
    OdGePoint3d untouched(7, 7, 7);
    // A normal of zero length defines no plane, so the helper returns 0 and leaves the output as
    // it was.
    EXPECT_EQ(CCommonFun::modbUcs2EcsEx(OdGePoint3d(1, 2, 3), untouched, OdGeVector3d(), false), 0);
    EXPECT_THAT(untouched, IsNearPoint(OdGePoint3d(7, 7, 7)));
}

TEST_F(ViewsTest, LayoutStyleSheetIsACopyThatOutlivesTheLayout) {
    OdDbObjectId layoutId;
    // An assertion, because the steps below open the layout through this id.
    ASSERT_EQ(CCommonFun::moGetCurrentLayoutId(layoutId), RTNORM);
    withOpen<OdDbLayout>(layoutId, OdDb::kForWrite, [](OdDbLayout* layout) {
        EXPECT_EQ(layout->getLayoutName(), L"Model");
        layout->setCurrentStyleSheet(L"monochrome.ctb");
    });
    const wchar_t* name = nullptr;
    ASSERT_EQ(CCommonFun::moGetCurrentLayoutStyleSheet(name), RTNORM);
    // The layout is closed again: reading the name is safe only because it is the library's.
    EXPECT_STREQ(name, L"monochrome.ctb");

    // Switching to paper space makes another layout current. It has no style sheet, which is a
    // success with an empty name, not an error.
    db()->setTILEMODE(false);
    ASSERT_EQ(CCommonFun::moGetCurrentLayoutStyleSheet(name), RTNORM);
    EXPECT_STREQ(name, L"");

    sdksim::failNext(sdksim::DbOperation::query, eNotApplicable);
    EXPECT_EQ(CCommonFun::moGetCurrentLayoutStyleSheet(name), RTERROR);
    // Finding the current layout goes through the paper space block, so a block that will not open
    // is enough to make it fail.
    sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, db()->getPaperSpaceId());
    EXPECT_EQ(CCommonFun::moGetCurrentLayoutId(layoutId), RTERROR);
}

TEST_F(ViewsTest, RegenerationUpdatesEntitiesAndSaysWhatIsRegenerated) {
    OdArray<OdDbObjectId> ids;
    for (int i = 0; i < 4; ++i) {
        ids.append(append(new OdDbLine(OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0))));
    }
    struct Case {
        bool tilemode;
        int count;
        bool showMessage;
        std::size_t updates;
        std::wstring printed;
    };
    // The count is held to the array: 3 updates three of the four lines, 9 stops at four, and -1
    // updates none. In a layout both messages are printed, the layout's first.
    const Case cases[] = {
        {false, 3, true, 3, L"\n正在重生成布局。\n正在重生成模型。"},
        {true, 3, true, 3, L"\n正在重生成模型。"},
        {true, 9, false, 4, L""},
        {true, -1, false, 0, L""},
    };
    for (const Case& c : cases) {
        // Both logs are emptied for every case, as the checks below count what a single call
        // produced.
        hostsim::clearTranscript();
        hostsim::viewLog().clear();
        db()->setTILEMODE(c.tilemode);
        CCommonFun::postRegen(2, ids, c.count, c.showMessage);
        EXPECT_EQ(hostsim::viewLog().count("modbEntUpd"), c.updates) << c.count;
        EXPECT_EQ(hostsim::screenText(), c.printed) << c.count;
    }
    EXPECT_EQ(hostsim::viewLog().argsOf("modbEntUpd").empty(), true);
    // With a count of 1 the handle shows which entity was updated: counting starts at the front of
    // the array.
    CCommonFun::postRegen(2, ids, 1, false);
    EXPECT_EQ(hostsim::viewLog().argsOf("modbEntUpd"),
              std::vector<std::wstring>{ids[0].getHandle().ascii().c_str()});

    hostsim::osnapRegenLog().clear();
    // With 1 as the first argument the call reaches moedPostRegen. The logged text holds that 1,
    // the four ids in the array and the count of 3.
    CCommonFun::postRegen(1, ids, 3, true);
    EXPECT_EQ(hostsim::osnapRegenLog().argsOf("moedPostRegen"),
              std::vector<std::wstring>{L"1 4 3"});
    // Nothing is compared here; the call only has to return without throwing.
    CCommonFun::moedPostRedraw(1);
}

}  // namespace

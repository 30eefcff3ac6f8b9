// The host's views (current view, viewports by number, the current viewport), its
// environment values, boxes and dialog state, and document titles.
#include <cmath>
#include <numbers>

#include <host/database_helpers.h>
#include <host/documents.h>
#include <host/environment.h>
#include <host/graphics_views.h>
#include <host/screen.h>
#include <host/views.h>
#include <sdk/db_block_table.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>
#include <win/input.h>
#include <win/wnd.h>
#include <winsim/input.h>

#include <geometry_matchers.h>
#include <host_test.h>
#include <hostsim/database_helpers.h>
#include <hostsim/documents.h>
#include <hostsim/environment_values.h>
#include <hostsim/graphics_views.h>
#include <hostsim/screen.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <hostsim/views.h>

namespace {

using ViewsScreenTest = HostTest;

// Reads a point-valued system variable. A failed read is recorded with EXPECT, so the helper still
// returns a point and the calling test runs on.
OdGePoint3d point3(const wchar_t* name) {
    resbuf value{};
    EXPECT_TRUE(hostsim::variable(name, value));
    return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
}

// One view record drives both forms of the call: with no viewport the values go to the system
// variables, and with a viewport they go to that object.
TEST_F(ViewsScreenTest, CurrentViewSetsTheViewVariablesOrTheViewport) {
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setHeight(50);
    view->setWidth(75);
    view->setViewTwist(std::numbers::pi / 2);
    // A target away from the origin and a quarter-turn twist make VIEWCTR differ from the plain
    // centre point, so leaving out either step would show.
    view->setTarget(OdGePoint3d(10, 0, 0));
    view->setCenterPoint(OdGePoint2d(4, 0));
    EXPECT_EQ(moedSetCurrentView(view.get(), nullptr), RTNORM);
    EXPECT_DOUBLE_EQ(hostsim::realVariable(L"VIEWSIZE"), 50);
    EXPECT_DOUBLE_EQ(hostsim::realVariable(L"VIEWTWIST"), std::numbers::pi / 2);
    // VIEWCTR is worked out from all three values: the centre (4, 0) turned by -90 degrees is (0,
    // -4), and adding the target (10, 0, 0) gives (10, -4, 0).
    EXPECT_THAT(point3(L"TARGET"), IsNearPoint(OdGePoint3d(10, 0, 0)));
    // The centre is in the view's display system: turned by the twist, from the target.
    EXPECT_THAT(point3(L"VIEWCTR"), IsNearPoint(OdGePoint3d(10, -4, 0)));
    // The size is asserted because the next line indexes the first record.
    ASSERT_EQ(hostsim::currentViewCalls().size(), 1u);
    EXPECT_FALSE(hostsim::currentViewCalls()[0].viewportGiven);

    // The viewport is added to paper space first, so that it has an id and can be opened in a
    // chosen mode.
    auto* viewport = new OdDbViewport;
    const OdDbObjectId id = append(viewport, db()->getPaperSpaceId());
    withOpen<OdDbViewport>(id, OdDb::kForWrite, [&](OdDbViewport* vp) {
        EXPECT_EQ(moedSetCurrentView(view.get(), vp), RTNORM);
        EXPECT_EQ(vp->viewHeight(), 50);
        // The viewport stores the centre as given, in display coordinates, so no twist or target
        // enters here.
        EXPECT_THAT(vp->viewCenter(), IsNearPoint(OdGePoint2d(4, 0)));
    });
    // Setting a view writes to the viewport, so an object opened only for reading is refused with
    // RTERROR.
    withOpen<OdDbViewport>(id, OdDb::kForRead, [&](OdDbViewport* vp) {
        EXPECT_EQ(moedSetCurrentView(view.get(), vp), RTERROR);
    });
    // Both viewport calls used this id, so the last record names it whichever of them it belongs
    // to.
    EXPECT_EQ(hostsim::currentViewCalls().back().viewport, id);
    EXPECT_EQ(moedSetCurrentView(nullptr, nullptr), RTERROR);
}

TEST_F(ViewsScreenTest, ViewportsByNumberAndTheCurrentViewport) {
    auto* second = new OdDbViewport;
    second->setNumber(2);
    auto* third = new OdDbViewport;
    third->setNumber(3);
    const OdDbObjectId secondId = append(second, db()->getPaperSpaceId());
    const OdDbObjectId thirdId = append(third, db()->getPaperSpaceId());
    // The higher number is asked for first, so a lookup that just returned the first viewport
    // found would fail. A number that no viewport has gives a null id.
    EXPECT_EQ(moedViewportIdFromNumber(3), thirdId);
    EXPECT_EQ(moedViewportIdFromNumber(2), secondId);
    EXPECT_TRUE(moedViewportIdFromNumber(4).isNull());

    const OdDbObjectId active = modbGetCurVportTableRecordId(db());
    withOpen<OdDbViewportTableRecord>(active, OdDb::kForRead, [](OdDbViewportTableRecord* r) {
        EXPECT_EQ(r->getName(), L"*Active");
    });
    // The answer depends on TILEMODE. While it is on, the current viewport is the *Active table
    // record; once it is off, it is the paper space viewport set as current.
    EXPECT_EQ(modbGetCurVportId(db()), active);
    db()->setTILEMODE(false);
    hostsim::setCurrentViewportObjectId(secondId);
    EXPECT_EQ(modbGetCurVportId(db()), secondId);
    EXPECT_TRUE(modbGetCurVportId(nullptr).isNull());
}

TEST_F(ViewsScreenTest, MeasuresOfTheCommandLine) {
    const ads_point a = {1, 1, 0};
    // From a to b the steps are (0, 3, 4), so the distance counts z and is 5. The angle looks at x
    // and y only: straight up, or pi / 2.
    const ads_point b = {1, 4, 4};
    EXPECT_DOUBLE_EQ(moutDistance(a, b), 5.0);
    EXPECT_DOUBLE_EQ(moutAngle(a, b), std::numbers::pi / 2);
    const ads_point c = {1, 0, 0};
    // From a to c the direction is straight down. The angle comes back as 3/2 pi and not as -pi /
    // 2, so it is measured counter-clockwise from the x axis without a negative result.
    EXPECT_DOUBLE_EQ(moutAngle(a, c), 1.5 * std::numbers::pi);
}

TEST_F(ViewsScreenTest, EnvironmentValuesFitTheBufferOrReadAsNone) {
    hostsim::setEnvValue(L"MORL", L"C:\\support");
    // The value has 10 characters and needs 11 places with its terminator, so this buffer fits
    // exactly. The old text shows whether a call really writes.
    wchar_t buffer[11] = L"old";
    // The name was set in capitals and is read in small letters, so case does not matter.
    EXPECT_EQ(moedGetEnv(L"morl", buffer, 11), RTNORM);
    EXPECT_STREQ(buffer, L"C:\\support");
    // One place too few is an error, and the buffer is emptied instead of holding a cut-off value
    // or the text of the call before.
    EXPECT_EQ(moedGetEnv(L"MORL", buffer, 10), RTERROR);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(moedGetEnv(L"MORLDRV", buffer, 11), RTERROR);
    EXPECT_EQ(moedGetEnv(nullptr, buffer, 11), RTERROR);
}

TEST_F(ViewsScreenTest, BoxesScreensAndTheDialogState) {
    // The return value is the state before the call, so a caller can put it back later: the state
    // starts at 0, then 1 is replaced by 0.
    EXPECT_EQ(moedInitDialog(1), 0);
    EXPECT_EQ(moedInitDialog(0), 1);
    EXPECT_EQ(hostsim::dialogLog().argsOf("moedInitDialog"),
              (std::vector<std::wstring>{L"1 -> 0", L"0 -> 1"}));
    moedAlert(L"line one\nline two");
    moedTextScr();
    // The transcript puts each call on a line of its own, so a line break inside the alert text is
    // written as a backslash and an n.
    EXPECT_EQ(hostsim::transcriptText(),
              L"alert moedAlert \"line one\\nline two\"\ntextscreen moedTextScr\n");
}

TEST_F(ViewsScreenTest, TitlesAreTheNamePartOfTheFileName) {
    EXPECT_STREQ(hostsim::addDocument(L"D:\\a\\Plan.dwg")->docTitle(), L"Plan.dwg");
    EXPECT_STREQ(hostsim::addDocument(L"Drawing2.dwg")->docTitle(), L"Drawing2.dwg");
}

TEST_F(ViewsScreenTest, GraphicsViewsByViewportNumberAndPixelsToTheWorld) {
    EXPECT_EQ(mogsGetGsView(2), nullptr);
    // The right-hand factor acts first: a world point is scaled by 20 and then moved by (100, 50).
    const OdGeMatrix3d toDevice =
        OdGeMatrix3d::translation(OdGeVector3d(100, 50, 0)) * OdGeMatrix3d::scaling(20);
    hostsim::setGsView(2, {{100, 50}, {500, 350}}, toDevice);
    const OdGsView* view = mogsGetGsView(2);
    ASSERT_NE(view, nullptr);
    OdGsDCRect rect;
    view->getViewport(rect);
    EXPECT_EQ(rect.m_max.x, 500);
    EXPECT_EQ(rect.m_max.y, 350);
    EXPECT_TRUE(view->worldToDeviceMatrix().isEqualTo(toDevice));
    OdGePoint3d world;
    // The pixel goes back through the inverse matrix: (140 - 100) / 20 = 2 and (90 - 50) / 20 = 2.
    EXPECT_TRUE(wytfPixel2Wcs(view, POINT{140, 90}, world));
    EXPECT_THAT(world, IsNearPoint(OdGePoint3d(2, 2, 0)));
    EXPECT_FALSE(wytfPixel2Wcs(nullptr, POINT{0, 0}, world));
    hostsim::setGsView(3, {{0, 0}, {1, 1}}, OdGeMatrix3d::scaling(0.0));
    EXPECT_FALSE(wytfPixel2Wcs(mogsGetGsView(3), POINT{0, 0}, world));  // no inverse
    hostsim::removeGsView(2);
    EXPECT_EQ(mogsGetGsView(2), nullptr);
}

TEST_F(ViewsScreenTest, TheCursorInTheDrawingView) {
    CWnd* view = moedGetMorlDwgView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSafeHwnd(), hostsim::drawingViewWindow());
    // The position is given in the window's client coordinates, while GetCursorPos reports screen
    // coordinates, so x becomes 140 + 40 = 180. ScreenToClient takes the offset off again.
    winsim::input::moveTo(hostsim::drawingViewWindow(), {140, 90});
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 180);  // the view lies at (40, 30) on the screen
    view->ScreenToClient(&cursor);
    EXPECT_EQ(cursor.x, 140);
    EXPECT_EQ(cursor.y, 90);
}

}  // namespace

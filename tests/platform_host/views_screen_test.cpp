// The host's views (current view, viewports by number, the current viewport), its
// environment values, boxes and dialog state, and document titles.
#include <cmath>
#include <numbers>

#include <host/database_helpers.h>
#include <host/documents.h>
#include <host/environment.h>
#include <host/screen.h>
#include <host/views.h>
#include <sdk/db_block_table.h>
#include <sdk/db_view_tables.h>
#include <sdk/db_viewport.h>

#include <geometry_matchers.h>
#include <host_test.h>
#include <hostsim/database_helpers.h>
#include <hostsim/documents.h>
#include <hostsim/environment_values.h>
#include <hostsim/screen.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <hostsim/views.h>

namespace {

using ViewsScreenTest = HostTest;

OdGePoint3d point3(const wchar_t* name) {
    resbuf value{};
    EXPECT_TRUE(hostsim::variable(name, value));
    return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
}

TEST_F(ViewsScreenTest, CurrentViewSetsTheViewVariablesOrTheViewport) {
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setHeight(50);
    view->setWidth(75);
    view->setViewTwist(std::numbers::pi / 2);
    view->setTarget(OdGePoint3d(10, 0, 0));
    view->setCenterPoint(OdGePoint2d(4, 0));
    EXPECT_EQ(moedSetCurrentView(view.get(), nullptr), RTNORM);
    EXPECT_DOUBLE_EQ(hostsim::realVariable(L"VIEWSIZE"), 50);
    EXPECT_DOUBLE_EQ(hostsim::realVariable(L"VIEWTWIST"), std::numbers::pi / 2);
    EXPECT_THAT(point3(L"TARGET"), IsNearPoint(OdGePoint3d(10, 0, 0)));
    // The centre is in the view's display system: turned by the twist, from the target.
    EXPECT_THAT(point3(L"VIEWCTR"), IsNearPoint(OdGePoint3d(10, -4, 0)));
    ASSERT_EQ(hostsim::currentViewCalls().size(), 1u);
    EXPECT_FALSE(hostsim::currentViewCalls()[0].viewportGiven);

    auto* viewport = new OdDbViewport;
    const OdDbObjectId id = append(viewport, db()->getPaperSpaceId());
    withOpen<OdDbViewport>(id, OdDb::kForWrite, [&](OdDbViewport* vp) {
        EXPECT_EQ(moedSetCurrentView(view.get(), vp), RTNORM);
        EXPECT_EQ(vp->viewHeight(), 50);
        EXPECT_THAT(vp->viewCenter(), IsNearPoint(OdGePoint2d(4, 0)));
    });
    withOpen<OdDbViewport>(id, OdDb::kForRead, [&](OdDbViewport* vp) {
        EXPECT_EQ(moedSetCurrentView(view.get(), vp), RTERROR);
    });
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
    EXPECT_EQ(moedViewportIdFromNumber(3), thirdId);
    EXPECT_EQ(moedViewportIdFromNumber(2), secondId);
    EXPECT_TRUE(moedViewportIdFromNumber(4).isNull());

    const OdDbObjectId active = modbGetCurVportTableRecordId(db());
    withOpen<OdDbViewportTableRecord>(active, OdDb::kForRead, [](OdDbViewportTableRecord* r) {
        EXPECT_EQ(r->getName(), L"*Active");
    });
    EXPECT_EQ(modbGetCurVportId(db()), active);
    db()->setTILEMODE(false);
    hostsim::setCurrentViewportObjectId(secondId);
    EXPECT_EQ(modbGetCurVportId(db()), secondId);
    EXPECT_TRUE(modbGetCurVportId(nullptr).isNull());
}

TEST_F(ViewsScreenTest, MeasuresOfTheCommandLine) {
    const ads_point a = {1, 1, 0};
    const ads_point b = {1, 4, 4};
    EXPECT_DOUBLE_EQ(moutDistance(a, b), 5.0);
    EXPECT_DOUBLE_EQ(moutAngle(a, b), std::numbers::pi / 2);
    const ads_point c = {1, 0, 0};
    EXPECT_DOUBLE_EQ(moutAngle(a, c), 1.5 * std::numbers::pi);
}

TEST_F(ViewsScreenTest, EnvironmentValuesFitTheBufferOrReadAsNone) {
    hostsim::setEnvValue(L"MORL", L"C:\\support");
    wchar_t buffer[11] = L"old";
    EXPECT_EQ(moedGetEnv(L"morl", buffer, 11), RTNORM);
    EXPECT_STREQ(buffer, L"C:\\support");
    EXPECT_EQ(moedGetEnv(L"MORL", buffer, 10), RTERROR);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(moedGetEnv(L"MORLDRV", buffer, 11), RTERROR);
    EXPECT_EQ(moedGetEnv(nullptr, buffer, 11), RTERROR);
}

TEST_F(ViewsScreenTest, BoxesScreensAndTheDialogState) {
    EXPECT_EQ(moedInitDialog(1), 0);
    EXPECT_EQ(moedInitDialog(0), 1);
    EXPECT_EQ(hostsim::dialogLog().argsOf("moedInitDialog"),
              (std::vector<std::wstring>{L"1 -> 0", L"0 -> 1"}));
    moedAlert(L"line one\nline two");
    moedTextScr();
    EXPECT_EQ(hostsim::transcriptText(),
              L"alert moedAlert \"line one\\nline two\"\ntextscreen moedTextScr\n");
}

TEST_F(ViewsScreenTest, TitlesAreTheNamePartOfTheFileName) {
    EXPECT_STREQ(hostsim::addDocument(L"D:\\a\\Plan.dwg")->docTitle(), L"Plan.dwg");
    EXPECT_STREQ(hostsim::addDocument(L"Drawing2.dwg")->docTitle(), L"Drawing2.dwg");
}

}  // namespace

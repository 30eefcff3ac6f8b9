/*
 * Calls the forwarding functions and compares what arrives at the simulated host, and what comes
 * back, with the values put in. The host state is global, so the longer test resets each simulator
 * around its own group of checks.
 */
#include <gtest/gtest.h>

#include <plinthos/forwarders.h>
#include <win/message_box.h>

#include "hostsim/osnap_regen.h"
#include "hostsim/system_variables.h"
#include "hostsim/ui.h"

namespace {

TEST(Forwarders, SpaceIdsOfANullDatabaseAreNull) {
    EXPECT_TRUE(oddbModelSpaceId(nullptr).isNull());
    EXPECT_TRUE(oddbPaperSpaceId(nullptr).isNull());
}

TEST(Forwarders, PassArgumentsAndResultsUnchanged) {
    hostsim::resetUi();
    hostsim::setMessageBoxAnswer(IDYES);
    EXPECT_EQ(OdUiMessageBox(L"text", L"caption", MB_YESNO), IDYES);
    hostsim::setImageDpi(144, 120);
    EXPECT_EQ(OdUiGetImageDPICx(), 144);
    EXPECT_EQ(OdUiGetImageDPICy(), 120);
    EXPECT_EQ(hostsim::uiLog().argsOf("MoUiMessageBox"),
              std::vector<std::wstring>{L"text | caption | 4"});
    hostsim::resetUi();

    hostsim::resetSystemVariables();
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = 33;
    EXPECT_EQ(odedSetVarEx(L"OSMODE", &value), RTNORM);
    EXPECT_EQ(hostsim::shortVariable(L"OSMODE"), 33);
    hostsim::makeUnwritable(L"OSMODE");
    EXPECT_EQ(odedSetVarEx(L"OSMODE", &value), RTERROR);
    hostsim::resetSystemVariables();

    hostsim::resetOsnapRegen();
    // Left empty, so the middle figure of the logged "3 0 1" is its length.
    OdArray<OdDbObjectId> ids;
    EXPECT_TRUE(odedPostRegen(3, ids, 1));
    EXPECT_EQ(hostsim::osnapRegenLog().argsOf("moedPostRegen"),
              std::vector<std::wstring>{L"3 0 1"});
    // Starts with another mode than the one set up below, so kOsModeCen can only come from the
    // second call. The first call finds no snap and returns false.
    OdDb::OsnapMode mode = OdDb::kOsModeEnd;
    OdGePoint3d point;
    OdArray<OdArray<OdDbObjectId>> nested;
    OdArray<std::int64_t> markers;
    OdArray<OdGeMatrix3d> transforms;
    EXPECT_FALSE(odedOsnapPointRef(mode, point, ids, nested, markers, transforms));
    hostsim::setObjectSnap(OdDb::kOsModeCen, OdGePoint3d(1, 2, 3), OdDbObjectId());
    EXPECT_TRUE(odedOsnapPointRef(mode, point, ids, nested, markers, transforms));
    EXPECT_EQ(mode, OdDb::kOsModeCen);
    EXPECT_EQ(point, OdGePoint3d(1, 2, 3));
    hostsim::resetOsnapRegen();
}

}  // namespace

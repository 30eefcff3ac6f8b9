#include <gtest/gtest.h>

#include <cstdlib>

#include <plinthos/module_frame.h>
#include <win/module.h>
#include <winsim/extension_modules.h>

#include "hostsim/ui.h"

namespace {

// The library's module as the loader sees it; attach and detach are driven by hand.
class DllMainTest : public testing::Test {
  protected:
    void SetUp() override {
        DllMain(library(), DLL_PROCESS_DETACH, nullptr);
        winsim::extension::reset();
        hostsim::resetUi();
    }
    void TearDown() override {
        DllMain(library(), DLL_PROCESS_DETACH, nullptr);
        winsim::extension::reset();
    }

    // The white-box library lives in this test program, so the program is its module.
    static HINSTANCE library() { return GetModuleHandleW(nullptr); }
    static std::size_t calls(const char* name) { return winsim::extension::log().count(name); }
};

TEST_F(DllMainTest, AttachInitialisesTheExtensionModuleOnceAndTheUiLibraryAlways) {
    ASSERT_NE(library(), nullptr);
    EXPECT_TRUE(DllMain(library(), DLL_PROCESS_ATTACH, nullptr));
    EXPECT_TRUE(DllMain(library(), DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(calls("AfxInitExtensionModule"), 1u);
    EXPECT_EQ(calls("CDynLinkLibrary"), 1u);
    ASSERT_EQ(winsim::extension::chain().size(), 1u);
    EXPECT_EQ(winsim::extension::chain()[0].module, library());
    EXPECT_FALSE(winsim::extension::chain()[0].system);
    EXPECT_EQ(hostsim::uiLog().count("InitMoUiDLL"), 2u);

    EXPECT_TRUE(DllMain(library(), DLL_PROCESS_DETACH, nullptr));
    EXPECT_EQ(calls("AfxTermExtensionModule"), 1u);
    EXPECT_EQ(winsim::extension::log().argsOf("AfxTermExtensionModule").back(),
              L"frame_tests, all=0");
}

// The extension-module record stays initialised once it was, so the failure is only seen in
// a process whose first attach fails: the check runs in a freshly started copy of this test.
TEST(DllMainFreshProcess, AFailedExtensionInitMakesNoChainEntryAndDetachSkipsTermination) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const HINSTANCE library = GetModuleHandleW(nullptr);
            winsim::extension::setInitResult(FALSE);
            bool ok = DllMain(library, DLL_PROCESS_ATTACH, nullptr) == TRUE;
            ok = ok && winsim::extension::log().count("CDynLinkLibrary") == 0;
            ok = ok && winsim::extension::chain().empty();
            ok = ok && hostsim::uiLog().count("InitMoUiDLL") == 1;
            ok = ok && DllMain(library, DLL_PROCESS_DETACH, nullptr) == TRUE;
            ok = ok && winsim::extension::log().count("AfxTermExtensionModule") == 0;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(DllMainTest, OtherReasonsReturnTrueAndDoNothing) {
    EXPECT_TRUE(DllMain(library(), DLL_THREAD_ATTACH, nullptr));
    EXPECT_TRUE(DllMain(library(), DLL_THREAD_DETACH, nullptr));
    EXPECT_TRUE(winsim::extension::log().empty());
    EXPECT_TRUE(hostsim::uiLog().empty());
}

}  // namespace

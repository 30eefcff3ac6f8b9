/*
 * Follows an extension module's life cycle: AfxInitExtensionModule fills a record, a
 * CDynLinkLibrary built from that record joins the chain, and AfxTermExtensionModule takes it out
 * again. The chain, the call log and the scripted result are shared simulated state, so the
 * fixture resets them around each test. It also keeps a loaded test module for the records to
 * refer to.
 */
#include <win/extension_module.h>
#include <win/module.h>

#include <winsim/extension_modules.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class ExtensionModules : public testing::Test {
  protected:
    void SetUp() override {
        winsim::extension::reset();
        module = LoadLibraryW(L"wintest_module.dll");
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        // The chain is emptied while the module is still loaded, since its entries hold this
        // handle.
        winsim::extension::reset();
        FreeLibrary(module);
    }

    HMODULE module = nullptr;
};

TEST_F(ExtensionModules, InitChainAndTerm) {
    AFX_EXTENSION_MODULE record;
    EXPECT_TRUE(AfxInitExtensionModule(record, module));
    EXPECT_TRUE(record.bInitialized);
    EXPECT_EQ(record.hModule, module);
    EXPECT_EQ(record.hResource, module);

    // No pointer is kept: the constructor links the object into the chain, where termination finds
    // it by its module.
    new CDynLinkLibrary(record);
    EXPECT_EQ(winsim::extension::chain(),
              (std::vector<winsim::extension::ChainEntry>{{module, module, FALSE}}));

    AfxTermExtensionModule(record);
    EXPECT_TRUE(winsim::extension::chain().empty());
    // The log names the library file actually loaded, with its .so name, although the fixture
    // asked for a .dll.
    EXPECT_EQ(winsim::extension::log().records(),
              (std::vector<winsim::CallRecord>{
                  {"AfxInitExtensionModule", L"libwintest_module.so"},
                  {"CDynLinkLibrary", L"libwintest_module.so, system=0"},
                  {"AfxTermExtensionModule", L"libwintest_module.so, all=0"}}));
}

TEST_F(ExtensionModules, ScriptedFailureLeavesTheRecordAlone) {
    winsim::extension::setInitResult(FALSE);
    AFX_EXTENSION_MODULE record;
    EXPECT_FALSE(AfxInitExtensionModule(record, module));
    EXPECT_FALSE(record.bInitialized);
    EXPECT_EQ(record.hModule, nullptr);
    // Termination of a record never initialised removes nothing.
    AFX_EXTENSION_MODULE other;
    winsim::extension::setInitResult(TRUE);
    ASSERT_TRUE(AfxInitExtensionModule(other, module));
    new CDynLinkLibrary(other, TRUE);
    // The failed record still has a null module handle, so it matches no entry and the one made
    // from other remains.
    AfxTermExtensionModule(record);
    EXPECT_EQ(winsim::extension::chain().size(), 1u);
    EXPECT_EQ(winsim::extension::log().argsOf("CDynLinkLibrary"),
              (std::vector<std::wstring>{L"libwintest_module.so, system=1"}));
}

TEST_F(ExtensionModules, InitialisedRecordStaysAsItIs) {
    AFX_EXTENSION_MODULE record;
    ASSERT_TRUE(AfxInitExtensionModule(record, module));
    // With failure scripted, a TRUE result shows that an initialised record is accepted without
    // being set up again, and the different handle passed is ignored.
    winsim::extension::setInitResult(FALSE);
    EXPECT_TRUE(AfxInitExtensionModule(record, GetModuleHandleW(nullptr)));
    EXPECT_EQ(record.hModule, module);
}

TEST_F(ExtensionModules, TermRemovesOnlyItsModuleUnlessAll) {
    AFX_EXTENSION_MODULE mine;
    AFX_EXTENSION_MODULE main;
    ASSERT_TRUE(AfxInitExtensionModule(mine, module));
    ASSERT_TRUE(AfxInitExtensionModule(main, GetModuleHandleW(nullptr)));
    new CDynLinkLibrary(mine);
    new CDynLinkLibrary(main);
    // Deleting the object unlinks it: three are built, one is deleted, two remain.
    auto* removedByHand = new CDynLinkLibrary(main);
    delete removedByHand;
    ASSERT_EQ(winsim::extension::chain().size(), 2u);

    AfxTermExtensionModule(mine);
    ASSERT_EQ(winsim::extension::chain().size(), 1u);
    EXPECT_EQ(winsim::extension::chain()[0].module, GetModuleHandleW(nullptr));

    new CDynLinkLibrary(mine);
    // The chain holds one entry for each of the two modules; TRUE removes both, though the record
    // names just one.
    AfxTermExtensionModule(mine, TRUE);
    EXPECT_TRUE(winsim::extension::chain().empty());
}

}  // namespace

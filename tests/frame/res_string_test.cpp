/*
 * Checks how CResString turns an id into text: from a resource library when that loads and holds
 * the id, otherwise from the fallback given to the constructor. The fixture works on simulated
 * modules, resources and a command line whose state outlives a test, so it is reset before and
 * after each one. Loads are counted through the module log, error messages through the
 * command-line transcript.
 */
#include <gtest/gtest.h>

#include <plinthos/module_frame.h>
#include <winsim/modules.h>
#include <winsim/resources.h>

#include <string>

#include "frame/res_string.h"
#include "hostsim/scripted_command_line.h"
#include "hostsim/transcript.h"

namespace {

constexpr wchar_t kResourceLibrary[] = L"plinthosres.dll";
constexpr wchar_t kLoadError[] = L"Error: Cannot load plinthosres.dll!\n";

// Detach frees the cached resource library, so every test starts with none loaded.
class ResStringTest : public testing::Test {
  protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    // Detach goes first, while the simulated loader still knows the cached library; the resets
    // after it also drop the logged FreeLibrary, which would otherwise count towards the next
    // test.
    static void resetAll() {
        DllMain(nullptr, DLL_PROCESS_DETACH, nullptr);
        winsim::modules::reset();
        winsim::resources::reset();
        hostsim::resetCommandLine();
    }

    static int printed(const std::wstring& text) {
        int n = 0;
        for (const auto& entry : hostsim::transcript()) {
            n += entry.kind == hostsim::TranscriptEntry::Kind::print && entry.text == text;
        }
        return n;
    }
};

TEST_F(ResStringTest, TextComesFromTheResourceLibrary) {
    CResString text(20319, L"fallback");
    EXPECT_STREQ(text.Load(), L"\n请回答“是”或“否”。\n");
    EXPECT_EQ(printed(kLoadError), 0);
}

TEST_F(ResStringTest, ASwappedResourceSetShowsTheTextIsNotTheFallback) {
    winsim::resources::setStrings(kResourceLibrary, {{20319, L"swapped"}});
    // The fallback equals the text the first test reads, so only a real lookup can give the
    // swapped one.
    CResString present(20319, L"\n请回答“是”或“否”。\n");
    EXPECT_STREQ(present.Load(), L"swapped");
    CResString absent(20045, L"fallback");
    EXPECT_STREQ(absent.Load(), L"fallback");
    CResString neither(20045, nullptr);
    EXPECT_STREQ(neither.Load(), L"");
}

TEST_F(ResStringTest, AFallbackIsCutToTheBuffer) {
    // Of 1500 characters 999 remain, 1000 with the terminator.
    const std::wstring longText(1500, L'x');
    CResString text(999999, longText.c_str());
    EXPECT_EQ(std::wstring(text.Load()), longText.substr(0, 999));
}

TEST_F(ResStringTest, AMissingResourceLibraryFallsBackAndIsReportedOnEveryTry) {
    winsim::modules::failLoad(kResourceLibrary);
    CResString first(20319, L"first");
    EXPECT_STREQ(first.Load(), L"first");
    CResString second(20319, L"second");
    EXPECT_STREQ(second.Load(), L"second");
    // A failed load is not remembered: each Load tries and reports again, and so does the direct
    // call below, raising the count to 3.
    EXPECT_EQ(printed(kLoadError), 2);
    EXPECT_EQ(GetResourceModule(), nullptr);
    EXPECT_EQ(printed(kLoadError), 3);
}

TEST_F(ResStringTest, ANullModuleNeverReadsTheExecutablesOwnText) {
    // The executable holds a text under the same id; a missing resource library must
    // still give the fallback.
    winsim::resources::setStrings(nullptr, {{20319, L"the executable's text"}});
    // Win32 takes a null module handle as the executable, so a lookup with the failed load's
    // result would find the text set above.
    winsim::modules::failLoad(kResourceLibrary);
    CResString text(20319, L"fallback");
    EXPECT_STREQ(text.Load(), L"fallback");
}

TEST_F(ResStringTest, TheResourceLibraryIsLoadedOnceAndFreedOnDetach) {
    CResString a(20319, nullptr);
    a.Load();
    CResString b(20046, nullptr);
    b.Load();
    EXPECT_EQ(winsim::modules::log().count("LoadLibraryW"), 1u);
    EXPECT_EQ(winsim::modules::loadCount(kResourceLibrary), 1);
    DllMain(nullptr, DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(winsim::modules::loadCount(kResourceLibrary), 0);
}

TEST_F(ResStringTest, DetachWithoutATextLoadsAndFreesNothing) {
    DllMain(nullptr, DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(winsim::modules::log().count("LoadLibraryW"), 0u);
    EXPECT_EQ(winsim::modules::log().count("FreeLibrary"), 0u);
    EXPECT_EQ(printed(kLoadError), 0);
}

TEST_F(ResStringTest, KeywordListsComeFromTheKeywordLibrary) {
    // A fallback unlike the expected list here, and a null one below, show that both lists come
    // from the library.
    CResString yesNo(10001, L"fallback");
    EXPECT_STREQ(yesNo.LoadKeywords(), L"Yes No _ Yes No");
    CResString sign(40000, nullptr);
    EXPECT_STREQ(sign.LoadKeywords(), L"Positive Negative _ P N");
    winsim::resources::setStrings(L"morlkwlres", {});
    CResString missing(10001, L"Yes No _ Yes No");
    EXPECT_STREQ(missing.LoadKeywords(), L"Yes No _ Yes No");
}

}  // namespace

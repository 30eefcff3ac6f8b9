/*
 * Checks how LoadStringW finds and copies strings from a module's own table, from the test
 * program's table for a null handle, and from tables put in their place through winsim::resources.
 * The fixture loads wintest_module.dll, whose table has the ids 1 to 3, for each test.
 * Replacements belong to a module name rather than a handle and last until they are cleared, so
 * the fixture resets them before and after each test.
 */
#include <win/module.h>
#include <win/resource.h>

#include <winsim/resources.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

// The test program's own table: what a null module handle finds.
namespace {
// The id 500 does not occur in wintest_module's table, so a hit or a miss shows which table was
// searched.
const WinStringResource mainStrings[] = {{500, L"main module text"}};
const WinResourceTable mainTable{.strings = mainStrings, .stringCount = std::size(mainStrings)};
}  // namespace
WIN_DEFINE_RESOURCE_TABLE(mainTable)

namespace {

class Resources : public testing::Test {
  protected:
    void SetUp() override {
        winsim::resources::reset();
        module = LoadLibraryW(L"wintest_module.dll");
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        if (module != nullptr) {
            FreeLibrary(module);
        }
        winsim::resources::reset();
    }

    HMODULE module = nullptr;
};

TEST_F(Resources, LoadStringCopiesAtMostMaxMinusOne) {
    // max counts the terminator: 12 just holds the 11 characters, 11 cuts the last one off, and 1
    // leaves room for the terminator alone.
    struct Case {
        int max;
        int copied;
        const wchar_t* text;
    };
    // String 1 is "module text" (11 characters).
    const Case cases[] = {
        {100, 11, L"module text"},
        {12, 11, L"module text"},
        {11, 10, L"module tex"},
        {5, 4, L"modu"},
        {1, 0, L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[100];
        // The filler exposes a missing terminator, since the comparison would run on into the #
        // characters.
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(LoadStringW(module, 1, buffer, c.max), c.copied) << "max " << c.max;
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST_F(Resources, AbsentStringsGiveZeroAndAnEmptyBuffer) {
    wchar_t buffer[16] = L"stale";
    EXPECT_EQ(LoadStringW(module, 999, buffer, 16), 0);
    EXPECT_STREQ(buffer, L"");
    // An empty string counts as absent, as in a Windows string table.
    wcscpy(buffer, L"stale");
    EXPECT_EQ(LoadStringW(module, 3, buffer, 16), 0);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(LoadStringW(module, 1, nullptr, 16), 0);
    EXPECT_EQ(LoadStringW(module, 1, buffer, 0), 0);
    // A pointer that is no module handle has to give 0 like an absent string.
    EXPECT_EQ(LoadStringW(reinterpret_cast<HINSTANCE>(buffer), 1, buffer, 16), 0);
}

TEST_F(Resources, WideTextsArriveWhole) {
    wchar_t buffer[16];
    EXPECT_EQ(LoadStringW(module, 2, buffer, 16), 4);
    EXPECT_STREQ(buffer, L"模块文本");
}

TEST_F(Resources, NullHandleIsTheMainModule) {
    wchar_t buffer[64];
    EXPECT_EQ(LoadStringW(nullptr, 500, buffer, 64), 16);
    EXPECT_STREQ(buffer, L"main module text");
    EXPECT_EQ(LoadStringW(nullptr, 1, buffer, 64), 0);
    EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 500, buffer, 64), 16);

    // A replacement takes the place of the whole table, so 500 disappears until clearStrings
    // brings the original back.
    winsim::resources::setStrings(nullptr, {{1, L"replaced main"}});
    EXPECT_EQ(LoadStringW(nullptr, 500, buffer, 64), 0);
    EXPECT_EQ(LoadStringW(nullptr, 1, buffer, 64), 13);
    EXPECT_STREQ(buffer, L"replaced main");
    winsim::resources::clearStrings(nullptr);
    EXPECT_EQ(LoadStringW(nullptr, 500, buffer, 64), 16);
}

TEST_F(Resources, ReplacedTableHidesTheModulesOwn) {
    winsim::resources::setStrings(L"wintest_module.dll", {{1, L"swapped"}});
    wchar_t buffer[64];
    EXPECT_EQ(LoadStringW(module, 1, buffer, 64), 7);
    EXPECT_STREQ(buffer, L"swapped");
    EXPECT_EQ(LoadStringW(module, 2, buffer, 64), 0);
    // The .dll name and the .so name stand for the same module, so this undoes the replacement set
    // above.
    winsim::resources::clearStrings(L"libwintest_module.so");
    EXPECT_EQ(LoadStringW(module, 2, buffer, 64), 4);
}

TEST_F(Resources, ReplacementMayPrecedeTheLoad) {
    // Unloaded first so that the replacement exists before the load. The handle loaded below is
    // the one TearDown frees.
    FreeLibrary(module);
    // The folder does not matter; the file name alone links the replacement to the module.
    winsim::resources::setStrings(L"Z:\\anywhere\\wintest_module.dll", {{9, L"early"}});
    module = LoadLibraryW(L"wintest_module");
    ASSERT_NE(module, nullptr);
    wchar_t buffer[64];
    EXPECT_EQ(LoadStringW(module, 9, buffer, 64), 5);
    EXPECT_STREQ(buffer, L"early");
}

TEST_F(Resources, ModuleWithoutTableDoesNotShowItsDependencysTable) {
    HMODULE plain = LoadLibraryW(L"wintest_plain.dll");
    ASSERT_NE(plain, nullptr);
    wchar_t buffer[64];
    // wintest_plain depends on wintest_module, and a symbol lookup through a library handle also
    // searches its dependencies. String 1 would be found that way, so the lookup has to make sure
    // the table is the module's own.
    EXPECT_EQ(LoadStringW(plain, 1, buffer, 64), 0);
    FreeLibrary(plain);
}

TEST_F(Resources, ResourceHandleIsSettable) {
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    AfxSetResourceHandle(module);
    EXPECT_EQ(AfxGetResourceHandle(), module);
    // reset also forgets the resource handle, so it does not carry over into the next test.
    winsim::resources::reset();
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
}

}  // namespace

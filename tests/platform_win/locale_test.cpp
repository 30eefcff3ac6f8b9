/*
 * Drives _wsetlocale and reads the simulated locale state back, either through a null name or
 * through winsim::locale::current. That state is kept per category and outlives a single call, so
 * the fixture resets it around each test. The tests cover short and full names, refused names,
 * saving and restoring through a composite name, and independence from the C library's locale.
 */
#include <win/locale.h>

#include <winsim/locale.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

class Locale : public testing::Test {
  protected:
    void SetUp() override { winsim::locale::reset(); }
    void TearDown() override { winsim::locale::reset(); }
};

// Turns a null result into "<null>", since a std::wstring can't be built from a null pointer.
std::wstring set(int category, const wchar_t* name) {
    const wchar_t* result = _wsetlocale(category, name);
    return result == nullptr ? L"<null>" : result;
}

TEST_F(Locale, KnownNamesAndQueries) {
    const wchar_t* chinese = L"Chinese (Simplified)_China.936";
    struct Case {
        int category;
        const wchar_t* name;
        std::wstring result;
    };
    // The rows run in order on one state, so a query row checks what the rows above it set; moving
    // a row changes the expected results.
    const Case cases[] = {
        {LC_ALL, nullptr, L"C"},
        {LC_CTYPE, L"chs", chinese},
        {LC_CTYPE, nullptr, chinese},
        {LC_NUMERIC, nullptr, L"C"},
        {LC_CTYPE, L"CHS", chinese},
        {LC_CTYPE, L"", chinese},
        {LC_CTYPE, L"english", L"English_United States.1252"},
        {LC_CTYPE, chinese, chinese},
        {LC_CTYPE, L"klingon", L"<null>"},
        {LC_CTYPE, nullptr, chinese},  // an unknown name changed nothing
        {LC_ALL, L"C", L"C"},
        {LC_CTYPE, nullptr, L"C"},
        {12345, nullptr, L"<null>"},
        {12345, L"C", L"<null>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set(c.category, c.name), c.result)
            << c.category << " " << (c.name == nullptr ? "null" : "name");
    }
}

TEST_F(Locale, CompositeNameRestoresTheState) {
    set(LC_CTYPE, L"chs");
    const std::wstring saved = set(LC_ALL, nullptr);
    EXPECT_EQ(saved,
              L"LC_COLLATE=C;LC_CTYPE=Chinese (Simplified)_China.936;LC_MONETARY=C;"
              L"LC_NUMERIC=C;LC_TIME=C");
    set(LC_ALL, L"english");
    EXPECT_EQ(winsim::locale::current(LC_TIME), L"English_United States.1252");
    EXPECT_EQ(set(LC_ALL, saved.c_str()), saved);
    EXPECT_EQ(winsim::locale::current(LC_CTYPE), L"Chinese (Simplified)_China.936");
    EXPECT_EQ(winsim::locale::current(LC_TIME), L"C");
    EXPECT_EQ(set(LC_ALL, L"LC_CTYPE=C"), L"<null>");  // every category must be named
    // One bad entry refuses the whole list, even though the other four are valid; the last check
    // shows that nothing was half applied.
    EXPECT_EQ(set(LC_ALL, L"LC_COLLATE=C;LC_CTYPE=bad;LC_MONETARY=C;LC_NUMERIC=C;LC_TIME=C"),
              L"<null>");
    EXPECT_EQ(winsim::locale::current(), saved);
}

TEST_F(Locale, TheRealCLocaleIsUntouched) {
    // Copied into a string because a later setlocale call may overwrite the returned text.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    _wsetlocale(LC_ALL, L"chs");
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
}

}  // namespace

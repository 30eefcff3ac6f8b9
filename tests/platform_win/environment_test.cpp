/*
 * Checks the Windows environment calls against a simulated variable table whose names ignore case,
 * reset around each test. When a single variable is read, success returns the length without the
 * terminator, and a short buffer returns the size with it. Zero can mean an absent variable or an
 * empty value, which the last error tells apart. Expansion counts the terminator in both cases.
 */
#include <win/environment.h>
#include <win/last_error.h>

#include <winsim/environment.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class Environment : public testing::Test {
  protected:
    void SetUp() override { winsim::environment::reset(); }
    void TearDown() override { winsim::environment::reset(); }
};

TEST_F(Environment, GetReportsSizesTheWindowsWay) {
    winsim::environment::set(L"AppData", L"C:\\Users\\me");  // 11 characters
    wchar_t buffer[32] = L"untouched";
    EXPECT_EQ(GetEnvironmentVariableW(L"APPDATA", buffer, 32), 11u);
    EXPECT_STREQ(buffer, L"C:\\Users\\me");

    // Exactly the 11 characters of the value, one short of holding the terminator, so the buffer
    // must stay untouched.
    wchar_t small[11] = L"untouched";
    EXPECT_EQ(GetEnvironmentVariableW(L"appdata", small, 11), 12u);  // needs the terminator too
    EXPECT_STREQ(small, L"untouched");
    EXPECT_EQ(GetEnvironmentVariableW(L"appdata", nullptr, 0), 12u);
    EXPECT_EQ(GetEnvironmentVariableW(L"appdata", small, 12 - 1), 12u);

    // Cleared first, so the code read afterwards must come from this lookup.
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariableW(L"MISSING", buffer, 32), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
    EXPECT_EQ(GetEnvironmentVariableW(nullptr, buffer, 32), 0u);
}

TEST_F(Environment, EmptyValueIsNotAbsence) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"EMPTY", L""));
    wchar_t buffer[4] = L"xyz";
    // Set to the not-found code on purpose: the read must clear it, or the empty value would look
    // like a missing variable.
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    EXPECT_EQ(GetEnvironmentVariableW(L"EMPTY", buffer, 4), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_STREQ(buffer, L"");
}

TEST_F(Environment, SetReplacesAndDeletes) {
    EXPECT_TRUE(SetEnvironmentVariableW(L"Name", L"one"));
    EXPECT_TRUE(SetEnvironmentVariableW(L"NAME", L"two"));
    EXPECT_EQ(winsim::environment::get(L"name"), L"two");
    // A null value deletes the variable, while an empty string stores an empty value.
    EXPECT_TRUE(SetEnvironmentVariableW(L"name", nullptr));
    EXPECT_EQ(winsim::environment::get(L"Name"), std::nullopt);

    SetLastError(0);
    // '=' separates name from value in an environment block, so a name may not contain it.
    EXPECT_FALSE(SetEnvironmentVariableW(L"A=B", L"x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(SetEnvironmentVariableW(L"", L"x"));
    EXPECT_FALSE(SetEnvironmentVariableW(nullptr, L"x"));
}

TEST_F(Environment, TheRealEnvironmentIsNeitherReadNorWritten) {
    ::setenv("PLINTHOS_REAL_ONLY", "real", 1);
    // A variable set in the host process is not found here, and one set through the simulation
    // does not reach getenv below.
    EXPECT_EQ(GetEnvironmentVariableW(L"PLINTHOS_REAL_ONLY", nullptr, 0), 0u);
    SetEnvironmentVariableW(L"PLINTHOS_SIM_ONLY", L"sim");
    EXPECT_EQ(std::getenv("PLINTHOS_SIM_ONLY"), nullptr);
    ::unsetenv("PLINTHOS_REAL_ONLY");
}

TEST_F(Environment, ExpandReplacesSetVariablesOnly) {
    winsim::environment::set(L"ROOT", L"C:\\Data");
    winsim::environment::set(L"Sub", L"x");
    struct Case {
        const wchar_t* source;
        const wchar_t* expanded;
    };
    // Text without a set variable stays as written, percent signs included. In the "100%%" case
    // the empty pair must not take the opening sign of %ROOT%, which is still expanded.
    const Case cases[] = {
        {L"%ROOT%\\files", L"C:\\Data\\files"},
        {L"%root%\\%SUB%", L"C:\\Data\\x"},
        {L"%UNSET%\\a", L"%UNSET%\\a"},
        {L"100%% of %ROOT%", L"100%% of C:\\Data"},
        {L"50% off", L"50% off"},
        {L"no variables", L"no variables"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[64];
        const std::wstring want = c.expanded;
        // The result counts the terminator, so the empty source gives 1.
        EXPECT_EQ(ExpandEnvironmentStringsW(c.source, buffer, 64), want.size() + 1);
        EXPECT_EQ(std::wstring(buffer), want);
    }
}

TEST_F(Environment, ExpandIntoASmallBufferReportsTheSizeOnly) {
    winsim::environment::set(L"ROOT", L"C:\\Data");
    wchar_t buffer[8] = L"keep";
    // "C:\Data" has 7 characters and "\x" has 2; with the terminator that makes 10. Without the
    // "\x" it is 8, the size of the buffer.
    EXPECT_EQ(ExpandEnvironmentStringsW(L"%ROOT%\\x", buffer, 8), 10u);
    EXPECT_STREQ(buffer, L"keep");
    EXPECT_EQ(ExpandEnvironmentStringsW(L"%ROOT%\\x", nullptr, 0), 10u);
    EXPECT_EQ(ExpandEnvironmentStringsW(L"%ROOT%", buffer, 8), 8u);  // exactly fits
    EXPECT_STREQ(buffer, L"C:\\Data");
}

}  // namespace

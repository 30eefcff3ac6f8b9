// The text of a real result: nine significant digits, scientific outside [1e-4, 1e9) with a
// three-digit exponent and no trailing zeros, under DIMZIN 8 that is restored afterwards.
#include <gtest/gtest.h>

#include <hostsim/system_variables.h>
#include <hostsim/units.h>

#include "calc_fixture.h"

namespace {

using CalcRealFormat = CalcTest;

TEST_F(CalcRealFormat, Texts) {
    struct Case {
        const wchar_t* statement;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"123.456", L"123.456\n"},
        {L"1/3", L"0.33333333\n"},
        {L"-1/3", L"-0.33333333\n"},
        {L"2^0.5", L"1.41421356\n"},
        {L"123456.789123", L"123456.789\n"},
        {L"999999999", L"999999999\n"},
        {L"0", L"0\n"},
        {L"-0", L"0\n"},
        {L"0.0001", L"0.0001\n"},
        {L"0.00001", L"1e-005\n"},
        {L"2e9", L"2e+009\n"},
        {L"-2e9", L"-2e+009\n"},
        {L"1.5e10", L"1.5e+010\n"},
        {L"1e100", L"1e+100\n"},
        {L"-1.25e-100", L"-1.25e-100\n"},
        {L"1e-99", L"1e-099\n"},
        {L"[2e9,1e-5,3]", L"2e+009,1e-005,3\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.statement).text, c.text) << hostsim::utf8(c.statement);
    }
}

// Every conversion of the result text sees DIMZIN 8; the value is written back after it,
// 0 when it could not be read.
TEST_F(CalcRealFormat, DimzinIsEightForTheConversionAndRestored) {
    hostsim::setVariable(L"DIMZIN", short{3});
    hostsim::unitsLog().clear();
    CString text;
    resbuf* value = nullptr;
    ASSERT_TRUE(CMoCalcEngine::instance().getResult(L"1.5", value));
    hostsim::unitsLog().clear();  // the marks made while evaluating are not the result text
    ASSERT_TRUE(CMoCalcEngine::instance().execute(L"1.5", text));
    EXPECT_EQ(text, L"1.5\n");
    EXPECT_EQ(hostsim::shortVariable(L"DIMZIN"), 3);
    bool sawResultText = false;
    for (const std::wstring& call : hostsim::unitsLog().argsOf("modbRToS")) {
        if (call.find(L"precision=9") != std::wstring::npos) {
            sawResultText = true;
            EXPECT_NE(call.find(L"dimzin=8"), std::wstring::npos) << hostsim::utf8(call);
        }
    }
    EXPECT_TRUE(sawResultText);

    hostsim::makeUnreadable(L"DIMZIN");
    EXPECT_EQ(run(L"2.5").text, L"2.5\n");
    hostsim::makeUnreadable(L"DIMZIN", false);
    EXPECT_EQ(hostsim::shortVariable(L"DIMZIN"), 0);
}

// In feet and inches once a number was typed so.
TEST_F(CalcRealFormat, FeetAndInchesResult) {
    EXPECT_EQ(run(L"1'+1").text, L"1'-1\"\n");
    EXPECT_EQ(run(L"[1',6]").text, L"1',6\",0\"\n");
    EXPECT_EQ(run(L"12").text, L"12\n");  // the next evaluation starts decimal again
}

}  // namespace

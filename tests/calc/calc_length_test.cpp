// Long statements: the work grows with the length of the statement, and operators are
// applied by precedence however far apart they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>

#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <hostsim/units.h>

#include "calc_fixture.h"

namespace {

using CalcLength = CalcTest;

std::wstring sumOfOnes(int terms) {
    std::wstring statement = L"1";
    for (int i = 1; i < terms; ++i) {
        statement += L"+1";
    }
    return statement;
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least processor time of this thread over a few evaluations (a busy machine lengthens
// some), the host's records emptied before each.
double secondsFor(const std::wstring& statement, const std::wstring& expected) {
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        hostsim::resetUnits();
        hostsim::systemVariableLog().clear();
        hostsim::clearTranscript();
        CString text;
        const double start = threadSeconds();
        const bool ok = CMoCalcEngine::instance().execute(statement.c_str(), text);
        best = std::min(best, threadSeconds() - start);
        EXPECT_TRUE(ok);
        EXPECT_EQ(text, expected.c_str());
    }
    return best;
}

// Eight times the terms take about eight times as long; a rescan of the statement for
// every operator would take some 64 times as long.
TEST_F(CalcLength, EightTimesTheTermsTakeAboutEightTimesTheTime) {
    const double shorter = secondsFor(sumOfOnes(2000), L"2000\n");
    const double longer = secondsFor(sumOfOnes(16000), L"16000\n");
    EXPECT_LT(longer / shorter, 24.0) << shorter << " s against " << longer << " s";
}

// Every operator of a higher precedence goes before any of a lower one, and the leftmost
// first among equals, so the refusal is that of the first operator in that order.
TEST_F(CalcLength, RefusalsComeInTheOrderOfPrecedence) {
    expectCases({
        {L"[1]+1+1/0", false, error(L"除数为 0")},
        {L"1/0+2^[1]", false, error(L"乘方运算符“^”需要实数作为操作数")},
        {L"[1]&1*[2]&2", false, error(L"运算符“&”必须有矢量操作数")},
        {L"1-[1]+(2*3)/0", false, error(L"除数为 0")},
        {L"2 3+1/0", false, error(L"除数为 0")},
    });
}

}  // namespace

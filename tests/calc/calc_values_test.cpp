// Where values come from and go: globals, LISP symbols, system variables, and the result
// buffers the engine keeps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <hostsim/system_variables.h>
#include <hostsim/units.h>

#include "calc_fixture.h"

namespace {

using CalcValues = CalcTest;

TEST_F(CalcValues, GlobalsAreKeptBetweenStatements) {
    EXPECT_EQ(run(L"$A=3").text, L"3\n");
    EXPECT_EQ(run(L"$a*2").text, L"6\n");
    EXPECT_EQ(run(L" $P = [1,2,3]").text, L"1,2,3\n");
    EXPECT_EQ(run(L"$P*$P").text, L"14\n");
    EXPECT_EQ(run(L"$A=$A+1").text, L"4\n");
    EXPECT_EQ(run(L"$A").text, L"4\n");
    EXPECT_EQ(run(L"$B+1").text, error(L"未定义全局变量"));
    // A refused assignment leaves the global as it was.
    EXPECT_FALSE(run(L"$A=1/0").ok);
    EXPECT_EQ(run(L"$A").text, L"4\n");
    // ReleaseInstance drops them.
    CMoCalcEngine::ReleaseInstance();
    EXPECT_EQ(run(L"$A").text, error(L"未定义全局变量"));
}

TEST_F(CalcValues, LispSymbolsAreReadAndSet) {
    // (Names such as N or S would be read as bearings, which come first.)
    hostsim::setSymbol(L"R", 2.5);
    resbuf integer{};
    integer.restype = RTSHORT;
    integer.resval.rint = 3;
    hostsim::setSymbol(L"SH", &integer);
    resbuf wide{};
    wide.restype = RTLONG;
    wide.resval.rlong = 70000;
    hostsim::setSymbol(L"L", &wide);
    resbuf point{};
    point.restype = RT3DPOINT;
    point.resval.rpoint[0] = 1.0;
    point.resval.rpoint[1] = 2.0;
    point.resval.rpoint[2] = 3.0;
    hostsim::setSymbol(L"P", &point);
    resbuf text{};
    text.restype = RTSTR;
    text.resval.rstring = const_cast<wchar_t*>(L"abc");
    hostsim::setSymbol(L"T", &text);

    EXPECT_EQ(run(L"R*2").text, L"5\n");
    // Integer symbols are reals to the operators.
    EXPECT_EQ(run(L"SH/2").text, L"1.5\n");
    EXPECT_EQ(run(L"L+1").text, L"70001\n");
    EXPECT_EQ(run(L"SH^2").text, L"9\n");
    EXPECT_EQ(run(L"P+[1,1,1]").text, L"2,3,4\n");
    // A text symbol has no value for the calculator.
    EXPECT_EQ(run(L"T").text, error(L"LISP 变量 T 没有值"));
    EXPECT_EQ(run(L"NOSUCH*2").text, error(L"LISP 变量 NOSUCH 没有值"));

    EXPECT_EQ(run(L"X=[1,2]*2").text, L"2,4,0\n");
    const resbuf* x = hostsim::symbol(L"X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->restype, RT3DPOINT);
    EXPECT_EQ(x->resval.rpoint[1], 4.0);
    EXPECT_EQ(run(L"X*[1,0,0]").text, L"2\n");
}

// A "$" that does not start a name leaves it a LISP symbol, both ways.
TEST_F(CalcValues, DollarInsideANameIsASymbol) {
    EXPECT_EQ(run(L"A$B=4").text, L"4\n");
    ASSERT_NE(hostsim::symbol(L"A$B"), nullptr);
    EXPECT_EQ(run(L"A$B+1").text, L"5\n");
    EXPECT_EQ(run(L"C$D").text, error(L"LISP 变量 C$D 没有值"));
    EXPECT_EQ(run(L"$A$=2").text, L"2\n");  // a global whose name holds a second "$"
    EXPECT_EQ(run(L"$A$*2").text, L"4\n");
}

TEST_F(CalcValues, AngleNamesReadFromAngbase) {
    hostsim::setVariable(L"ANGBASE", 0.5);
    EXPECT_EQ(run(L"30D").text, L"30\n");
    hostsim::setVariable(L"ANGDIR", short{1});
    EXPECT_EQ(run(L"30D").text, L"30\n");
}

// getResult's value stays the engine's until the next evaluation.
TEST_F(CalcValues, ResultBufferIsTheEngines) {
    CMoCalcEngine& engine = CMoCalcEngine::instance();
    resbuf* value = nullptr;
    ASSERT_TRUE(engine.getResult(L"[1,2,3]*2", value));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->restype, RT3DPOINT);
    EXPECT_EQ(value->resval.rpoint[2], 6.0);
    ASSERT_TRUE(engine.getResult(L"DIMZIN", value));
    EXPECT_EQ(value->restype, RTSTR);
    EXPECT_STREQ(value->resval.rstring, L"DIMZIN");
    resbuf* untouched = nullptr;
    EXPECT_FALSE(engine.getResult(L"1/0", untouched));
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(engine.getErrStr(), L"除数为 0");
    EXPECT_EQ(CMoCalcEngine::instancePtr(), &engine);
    CMoCalcEngine::ReleaseInstance();
    EXPECT_EQ(CMoCalcEngine::instancePtr(), nullptr);
}

TEST_F(CalcValues, ElementsCarryTheirValueAndMark) {
    const CMoElementNum real(2.5);
    EXPECT_TRUE(real.isDouble());
    EXPECT_EQ(real.type(), CMoElement::kValue);
    EXPECT_EQ(real.getD(), 2.5);
    EXPECT_EQ(real.mark(), L"2.5");  // LUPREC 4 with DIMZIN 8
    const CMoElementNum point(OdGePoint3d(1.0, 2.0, 3.0));
    EXPECT_TRUE(point.isPoint());
    EXPECT_EQ(point.mark(), L"1,2,3");
    const CMoElementNum text(CString(L"ABC"));
    EXPECT_TRUE(text.isString());
    EXPECT_EQ(text.getA(), L"ABC");
    EXPECT_EQ(text.mark(), L"ABC");
    EXPECT_EQ(text.getD(), 0.0);
    CMoElementNum none(static_cast<resbuf*>(nullptr));
    EXPECT_EQ(none.type(), CMoElement::kEnd);
    none.setValue(odutNewRb(RTREAL));
    EXPECT_EQ(none.type(), CMoElement::kValue);
    EXPECT_EQ(CMoElement().mark(), L"");
}

// The host sees every number read with its mark, the operators' marks by precedence (the
// leftmost first among equals), then the result text under DIMZIN 8: the same calls whatever
// the engine keeps of them.
TEST_F(CalcValues, HostCallsOfAStatementInOrder) {
    hostsim::setVariable(L"DIMZIN", short{0});
    hostsim::unitsLog().clear();
    hostsim::systemVariableLog().clear();
    EXPECT_EQ(run(L"2^10-1000/3").text, L"690.666667\n");
    const auto read = [](const wchar_t* text) {
        return winsim::CallRecord{
            "modbDisToF", L"text=\"" + std::wstring(text) + L"\" unit=2 dimzin=0 -> 5100 " + text};
    };
    const auto mark = [](const wchar_t* value, const wchar_t* text) {
        return winsim::CallRecord{"modbRToS", L"value=" + std::wstring(value) +
                                                  L" unit=2 precision=-1 size=256 dimzin=0 -> " +
                                                  L"5100 \"" + text + L"\""};
    };
    const std::vector<winsim::CallRecord> conversions = {
        read(L"2"),
        mark(L"2", L"2.0000"),
        read(L"10"),
        mark(L"10", L"10.0000"),
        read(L"1000"),
        mark(L"1000", L"1000.0000"),
        read(L"3"),
        mark(L"3", L"3.0000"),
        mark(L"1024", L"1024.0000"),
        mark(L"333.3333333", L"333.3333"),
        mark(L"690.6666667", L"690.6667"),
        {"modbRToS",
         L"value=690.6666667 unit=2 precision=9 size=256 dimzin=8 -> 5100 "
         L"\"690.666666667\""},
        {"modbRToS",
         L"value=690.6666667 unit=2 precision=6 size=256 dimzin=8 -> 5100 \"690.666667\""},
    };
    EXPECT_EQ(hostsim::unitsLog().records(), conversions);
    const std::vector<winsim::CallRecord> variables = {
        {"moedGetVar", L"DIMZIN -> 5100"},
        {"moedSetVar", L"DIMZIN=8 (RTSHORT) -> 5100"},
        {"moedSetVar", L"DIMZIN=0 (RTSHORT) -> 5100"},
    };
    EXPECT_EQ(hostsim::systemVariableLog().records(), variables);
}

}  // namespace

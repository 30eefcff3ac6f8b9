// Statements as typed on the command line and what execute makes of them: values, vectors,
// and every refusal with its text, in the order the evaluation meets them.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <hostsim/coordinates.h>
#include <hostsim/system_variables.h>

#include "calc_fixture.h"

namespace {

using CalcEdgeCases = CalcTest;

TEST_F(CalcEdgeCases, ExactResults) {
    const std::wstring syntax = error(L"表达式语法错误");
    expectCases({
        // Precedence, and left to right among equals.
        {L"2+3*4", true, L"14\n"},
        {L"2*3^2", true, L"18\n"},
        {L"8/2/2", true, L"2\n"},
        {L"2-3-4", true, L"-5\n"},
        {L"2^3^2", true, L"64\n"},
        {L"(1+2)*3", true, L"9\n"},
        // Signs fold into the value after them before any operator; runs of them fold too.
        {L"-2^2", true, L"4\n"},
        {L"2*-3", true, L"-6\n"},
        {L"--3", true, L"3\n"},
        {L"2--3", true, L"5\n"},
        {L"2*--3", true, L"6\n"},
        {L"+2", true, L"2\n"},
        // Vectors.
        {L"[1,2]+[3,4,5]", true, L"4,6,5\n"},
        {L"[1,2,3]*[4,5,6]", true, L"32\n"},
        {L"[1,0,0]&[0,1,0]", true, L"0,0,1\n"},
        {L"[,1]", true, L"0,1,0\n"},
        {L"[1,]", true, L"1,0,0\n"},
        {L"[,,]", true, L"0,0,0\n"},
        {L"-[1,2,3]", true, L"-1,-2,-3\n"},
        {L"2*[1,2,3]", true, L"2,4,6\n"},
        {L"[1,2,3]/2", true, L"0.5,1,1.5\n"},
        {L"[1,2<3]", false, error(L"点 (矢量) 语法错误")},
        {L"[1,2,3,4]", false, syntax},
        {L"[]", false, syntax},
        {L"[@]", false, syntax},
        {L"[[1,2],3]", false, error(L"矢量分量必须是实数")},
        // Operator refusals.
        {L"1/0", false, error(L"除数为 0")},
        {L"1/1e-12", false, error(L"除数为 0")},
        {L"[1,2]/0", false, error(L"除数为 0")},
        {L"[1,2]/[3,4]", false, error(L"运算符“/”必须有实数-实数或矢量-实数操作数")},
        {L"2^[1,2]", false, error(L"乘方运算符“^”需要实数作为操作数")},
        {L"1&[1,2]", false, error(L"运算符“&”必须有矢量操作数")},
        {L"1+[1,2]", false, error(L"运算符“+”和“-”必须有相同类型的操作数")},
        {L"[1,2]-1", false, error(L"运算符“+”和“-”必须有相同类型的操作数")},
        // Every result is finite, or refused.
        {L"10^400", false, error(L"数值溢出")},
        {L"1e300/1e-10", false, error(L"数值溢出")},
        {L"1e308+1e308", false, error(L"数值溢出")},
        {L"1e200*1e200", false, error(L"数值溢出")},
        {L"[1e308,0]+[1e308,0]", false, error(L"数值溢出")},
        {L"[1e200,0]*[1e200,0]", false, error(L"数值溢出")},
        {L"[1e200,0,0]&[0,1e200,0]", false, error(L"数值溢出")},
        {L"1e200*[1e200,0]", false, error(L"数值溢出")},
        {L"(-8)^0.5", false, error(L"数值溢出")},
        {L"1e400", false, error(L"数值溢出")},
        // Structure.
        {L"2 3", false, syntax},
        {L"(1,2)", false, syntax},
        {L"()", false, syntax},
        {L"1,2", false, syntax},
        {L"1<2", false, syntax},
        {L"1)", false, syntax},
        {L"(1]", false, syntax},
        {L"[1)", false, syntax},
        {L"   ", false, syntax},
        {L"((1)", false, error(L"缺少右括号“)”")},
        {L"[1,2", false, error(L"缺少右括号“]”")},
        {L"([1", false, error(L"缺少右括号“]”")},
        {L"(1/0", false, error(L"缺少右括号“)”")},  // the open group is never evaluated
        {L"1+", false, error(L"意外的表达式结尾")},
        {L"(", false, error(L"意外的表达式结尾")},
        {L"[@", false, error(L"意外的表达式结尾")},
        {L"2*", false, error(L"意外的表达式结尾")},
        // Numbers.
        {L"2147483647", true, L"2.147483647e+009\n"},
        {L"2147483648", false, error(L"整数必须介于 2147483647 和 -2147483648 之间")},
        {L"2147483648.0", true, L"2.147483648e+009\n"},
        {L"1.5E+3", true, L"1500\n"},
        {L"1.5e+3", true, L"1500\n"},
        {L"2E-3*1000", true, L"2\n"},
        {L"PI", true, L"3.14159265\n"},
        {L"pi*2", true, L"6.28318531\n"},
        {L"A.B", false, error(L"实数“.”错误")},
        {L"1..2", false, error(L"实数“.”错误")},
        // Feet and inches, which also make the result feet and inches.
        {L"5'-6\"", true, L"5'-6\"\n"},
        {L"5'-6\"+6", true, L"6'\n"},
        {L"1'-6 1/2\"", true, L"1'-6.5\"\n"},
        // Angles, in degrees.
        {L"30D", true, L"30\n"},
        {L"100G", true, L"90\n"},
        // Characters.
        {L"1!2", false, error(L"非法字符“!”")},
        {L"{1}", false, error(L"非法字符“{”")},
        {L"A>B", false, error(L"非法字符“>”")},
        {L"FOO+1/0", false, error(L"LISP 变量 FOO 没有值")},  // left to right
        {L"1A", false, syntax},
        // Names.
        {L"DIMZIN", false, error(L"LISP 变量 DIMZIN 没有值")},
        {L"dimzin+1", false, error(L"运算符“+”和“-”必须有相同类型的操作数")},
        {L"INCH", false, error(L"LISP 变量 INCH 没有值")},
        {L"$B+1", false, error(L"未定义全局变量")},
        // Assignments that name nothing assignable.
        {L"=3", false, syntax},
        {L"$A=", false, syntax},
        {L"$A= ", false, syntax},
        {L"$A=1=2", false, syntax},
        {L"PI=3", false, syntax},
        {L"pi=3", false, syntax},
        {L"1A=3", false, syntax},
        {L"A B=3", false, syntax},
        {L"A.B=3", false, syntax},
        {L"A'=3", false, syntax},
    });
}

// Statements refused outright: no reason, and the caller's text stays as it was.
TEST_F(CalcEdgeCases, RefusedWithoutReason) {
    for (const wchar_t* statement : {L"", L"1#2", L"~", L"1%", L"?", L"$A=1#"}) {
        const CalcOutcome out = run(statement);
        EXPECT_FALSE(out.ok) << hostsim::utf8(statement);
        EXPECT_EQ(out.text, kUntouched) << hostsim::utf8(statement);
        EXPECT_TRUE(CMoCalcEngine::instance().getErrStr().IsEmpty());
    }
}

TEST_F(CalcEdgeCases, VectorsByPolarAndSphericalForm) {
    const std::pair<const wchar_t*, CalcVector> cases[] = {
        {L"[2<90]", {0.0, 2.0, 0.0}},   {L"[2<0<90]", {0.0, 0.0, 2.0}},
        {L"[2<90,5]", {0.0, 2.0, 5.0}}, {L"[2<45<45]", {1.0, 1.0, 1.4142135623730951}},
        {L"[2<180]", {-2.0, 0.0, 0.0}}, {L"[1<90]&[1<0]", {0.0, 0.0, -1.0}},
    };
    for (const auto& [statement, expected] : cases) {
        expectVector(statement, expected);
    }
}

// "@" is LASTPOINT as it stands (user coordinates); "*" takes a vector as world coordinates
// into the user system.
TEST_F(CalcEdgeCases, LastPointAndWorldMarksUnderRotatedUcs) {
    hostsim::setVariable(L"LASTPOINT", 1.0, 2.0, 3.0);
    // UCS turned 90 degrees about Z: its X axis is the world's Y axis.
    hostsim::setUcs({0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {-1.0, 0.0, 0.0});
    const std::pair<const wchar_t*, CalcVector> cases[] = {
        {L"@", {1.0, 2.0, 3.0}},
        {L"@+[1,0]", {2.0, 2.0, 3.0}},
        {L"-@", {-1.0, -2.0, -3.0}},
        {L"[@1,0]", {2.0, 2.0, 3.0}},
        {L"[@1<90]", {1.0, 3.0, 3.0}},
        {L"[*1,0,0]", {0.0, -1.0, 0.0}},
        {L"[*0,1,0]", {1.0, 0.0, 0.0}},
        {L"[@*1,0,0]", {2.0, -2.0, 3.0}},  // relative to the last point, then converted
    };
    for (const auto& [statement, expected] : cases) {
        expectVector(statement, expected);
    }
    // After "[*" an "@" is the last point itself, a vector where a real component belongs.
    EXPECT_EQ(run(L"[*@]").text, error(L"矢量分量必须是实数"));
    EXPECT_EQ(run(L"[*@,1]").text, error(L"矢量分量必须是实数"));
    EXPECT_EQ(run(L"[*@1,2]").text, error(L"表达式语法错误"));
}

TEST_F(CalcEdgeCases, LastPointUnreadableIsRefused) {
    hostsim::makeUnreadable(L"LASTPOINT");
    EXPECT_EQ(run(L"@+[1,2]").text, error(L"表达式语法错误"));
    EXPECT_EQ(run(L"[@1,2]").text, error(L"表达式语法错误"));
}

// Nesting beyond what any typed expression holds is refused rather than recursed into.
TEST_F(CalcEdgeCases, DeepNestingIsRefused) {
    const std::wstring deep = std::wstring(300, L'(') + L"1" + std::wstring(300, L')');
    EXPECT_EQ(run(deep.c_str()).text, error(L"表达式语法错误"));
    const std::wstring fine = std::wstring(100, L'(') + L"1" + std::wstring(100, L')');
    EXPECT_EQ(run(fine.c_str()).text, L"1\n");
}

}  // namespace

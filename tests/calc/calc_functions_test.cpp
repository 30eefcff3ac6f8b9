// Calculator functions through the test-only registration hook (the library registers
// none), and the engine's refusal of an evaluation started inside another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_function.h"
#include "calc_fixture.h"

namespace {

int sumOfReals(const std::vector<CMoElementNum*>& arguments, CMoElementNum*& result,
               CString& error) {
    double sum = 0.0;
    for (const CMoElementNum* argument : arguments) {
        if (!argument->isDouble()) {
            error = L"SUM needs reals";
            return 1;
        }
        sum += argument->getD();
    }
    result = new CMoElementNum(sum);
    return 0;
}

// The kinds and marks of the last arguments KINDS got.
std::wstring g_kinds;
std::vector<std::wstring> g_texts;

int argumentKinds(const std::vector<CMoElementNum*>& arguments, CMoElementNum*& result, CString&) {
    g_kinds.clear();
    g_texts.clear();
    for (const CMoElementNum* argument : arguments) {
        g_kinds += argument->isDouble() ? L'R' : argument->isPoint() ? L'P' : L'T';
        g_texts.emplace_back(argument->isString() ? argument->getA().GetString() : L"");
    }
    result = new CMoElementNum(static_cast<double>(arguments.size()));
    return 0;
}

int giveNothing(const std::vector<CMoElementNum*>&, CMoElementNum*&, CString& error) {
    error = L"nothing to give";
    return 0;
}

int giveInfinity(const std::vector<CMoElementNum*>&, CMoElementNum*& result, CString&) {
    result = new CMoElementNum(1e308 * 10.0);
    return 0;
}

int giveShort(const std::vector<CMoElementNum*>&, CMoElementNum*& result, CString&) {
    resbuf* rb = odutNewRb(RTSHORT);
    rb->resval.rint = 3;
    result = new CMoElementNum(rb);
    return 0;
}

// Starts an evaluation of its own while the engine evaluates the call.
int evaluateInside(const std::vector<CMoElementNum*>&, CMoElementNum*& result, CString& error) {
    resbuf* value = nullptr;
    CMoCalcEngine& engine = CMoCalcEngine::instance();
    if (!engine.getResult(L"1+1", value)) {
        error = engine.getErrStr();
        return 1;
    }
    result = new CMoElementNum(value->resval.rreal);
    return 0;
}

class CalcFunctions : public CalcTest {
  protected:
    void SetUp() override {
        CalcTest::SetUp();
        calc::detail::registerFunction(L"sum", sumOfReals);
        calc::detail::registerFunction(L"Kinds", argumentKinds);
        calc::detail::registerFunction(L"NOTHING", giveNothing);
        calc::detail::registerFunction(L"INF", giveInfinity);
        calc::detail::registerFunction(L"SHORT", giveShort);
        calc::detail::registerFunction(L"INSIDE", evaluateInside);
    }
};

TEST_F(CalcFunctions, CallsThroughTheTable) {
    expectCases({
        {L"SUM(1,2,3)", true, L"6\n"},
        {L"sum(1+1,(2*3))*2", true, L"16\n"},
        {L"SUM(SUM(1,2),3)", true, L"6\n"},
        {L"SUM()", true, L"0\n"},
        {L"SUM", true, L"0\n"},  // a name alone gets its empty parentheses
        {L"SUM+1", true, L"1\n"},
        {L"-SUM(2)", true, L"-2\n"},
        {L"[SUM(1,2),SUM]", true, L"3,0,0\n"},
        {L"SUM(1,)", false, error(L"表达式语法错误")},
        {L"SUM(,1)", false, error(L"表达式语法错误")},
        {L"SUM(1/0)", false, error(L"除数为 0")},
        {L"SUM([1,2])", false, error(L"SUM needs reals")},
        {L"NOTHING(1)", false, error(L"nothing to give")},
        {L"INF", false, error(L"数值溢出")},
        {L"SHORT", false, error(L"表达式语法错误")},  // a value execute cannot print
        {L"SUM=3", false, error(L"表达式语法错误")},  // functions are not assignable
        {L"SUM(1", false, error(L"缺少右括号“)”")},
    });
}

TEST_F(CalcFunctions, ArgumentsMayBeRealsVectorsAndNames) {
    EXPECT_EQ(run(L"kinds(1,[1,2],dimzin,inch)").text, L"4\n");
    EXPECT_EQ(g_kinds, L"RPTT");
    EXPECT_EQ(g_texts, (std::vector<std::wstring>{L"", L"", L"DIMZIN", L"INCH"}));
}

// A getResult started while another runs is refused, and the refusal's text is the reason
// the outer evaluation reports.
TEST_F(CalcFunctions, EvaluationInsideAnotherIsRefused) {
    const CalcOutcome out = run(L"INSIDE(1)+1");
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.text, error(L"命令正在执行"));
    // The engine is free again afterwards.
    EXPECT_EQ(run(L"1+1").text, L"2\n");
}

// A function registered under a name shadows no number and no global.
TEST_F(CalcFunctions, GlobalsAndFunctionsApart) {
    EXPECT_EQ(run(L"$SUM=5").text, L"5\n");
    EXPECT_EQ(run(L"$SUM+SUM(1)").text, L"6\n");
}

}  // namespace

// Expressions evaluated per second by the calculator (execute: text in, result text out) for
// typical inputs, and by muparser on the arithmetic inputs both accept, parsed and evaluated
// from their text each time as the calculator does.
//
// The calculator's figures include the stand-in host: every unit conversion and system
// variable write is logged, and the logs are emptied every few hundred statements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include <hostsim/reset.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <hostsim/units.h>
#include <plinthos/calculator.h>

#if defined(PLINTHOS_HAVE_MUPARSER)
#include <muParser.h>
#endif

namespace {

// Accepted by both (no chained "^", which muparser takes from the right).
const std::vector<const wchar_t*> kArithmetic = {
    L"2+3*4",           L"(1+2)*3/4-5", L"2^10-1000/3", L"1.5E+3*2-(7-3)/2", L"((1.25+2.5)*4)^2",
    L"100/7/3+12.5*-2",
};
const std::vector<const wchar_t*> kVectors = {
    L"[1,2,3]+[4,5,6]", L"[2<45]*[1,1]", L"[1,0,0]&[0,1,0]",
    L"[@1,2]-@",        L"2*[1,2,3]/4",  L"[3<30<60]+[1,,2]",
};
const std::vector<const wchar_t*> kUnits = {
    L"5'-6\"+2'",
    L"1'-6 1/2\"*2",
    L"30D+100G",
    L"12'/3",
};

void setUp() {
    hostsim::resetAll();
    hostsim::setVariable(L"LASTPOINT", 1.0, 2.0, 3.0);
    CMoCalcEngine::ReleaseInstance();
}

void runCalculator(benchmark::State& state, const std::vector<const wchar_t*>& inputs) {
    setUp();
    CMoCalcEngine& engine = CMoCalcEngine::instance();
    CString text;
    for (const wchar_t* input : inputs) {
        if (!engine.execute(input, text)) {
            state.SkipWithError("an input is refused");
            return;
        }
    }
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.execute(inputs[n % inputs.size()], text));
        if (++n % 256 == 0) {
            hostsim::resetUnits();
            hostsim::systemVariableLog().clear();
            hostsim::clearTranscript();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(n));
    CMoCalcEngine::ReleaseInstance();
}

void BM_CalcArithmetic(benchmark::State& state) {
    runCalculator(state, kArithmetic);
}
void BM_CalcVectors(benchmark::State& state) {
    runCalculator(state, kVectors);
}
void BM_CalcUnits(benchmark::State& state) {
    runCalculator(state, kUnits);
}

BENCHMARK(BM_CalcArithmetic);
BENCHMARK(BM_CalcVectors);
BENCHMARK(BM_CalcUnits);

#if defined(PLINTHOS_HAVE_MUPARSER)
// Both read every input and agree on its value, so the two figures measure the same work.
bool bothAgree(mu::Parser& parser, const std::vector<std::string>& inputs) {
    setUp();
    CMoCalcEngine& engine = CMoCalcEngine::instance();
    bool agree = true;
    for (std::size_t i = 0; i < inputs.size() && agree; ++i) {
        resbuf* value = nullptr;
        if (!engine.getResult(kArithmetic[i], value) || value->restype != RTREAL) {
            agree = false;
            break;
        }
        try {
            parser.SetExpr(inputs[i]);
            const double theirs = parser.Eval();
            agree = std::fabs(theirs - value->resval.rreal) <= 1e-12 * std::fabs(theirs);
        } catch (const mu::Parser::exception_type&) {
            agree = false;
        }
    }
    CMoCalcEngine::ReleaseInstance();
    return agree;
}

void BM_MuparserArithmetic(benchmark::State& state) {
    std::vector<std::string> inputs;
    for (const wchar_t* input : kArithmetic) {
        inputs.emplace_back(input, input + std::wcslen(input));
    }
    mu::Parser parser;
    if (!bothAgree(parser, inputs)) {
        state.SkipWithError("the calculator and muparser read an input differently");
        return;
    }
    std::size_t n = 0;
    for (auto _ : state) {
        parser.SetExpr(inputs[n++ % inputs.size()]);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(n));
}
BENCHMARK(BM_MuparserArithmetic);
#endif

}  // namespace

BENCHMARK_MAIN();

// The calculator (execute: text in, result text out) beside muparser parsing and evaluating
// the same text each time, on plain arithmetic both read to the same value; then the
// calculator alone on vectors, units and one long statement.
//
// The calculator's figures include the stand-in host: every unit conversion and system
// variable write is recorded, and the records are emptied every few hundred statements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include <hostsim/reset.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <hostsim/units.h>
#include <muParser.h>
#include <plinthos/calculator.h>

#include "pair_report.h"

namespace {

// Accepted by both (no chained "^", which muparser takes from the right).
const std::vector<const wchar_t*> kArithmetic = {
    L"2+3*4",
    L"(1+2)*3/4-5",
    L"2^10-1000/3",
    L"1.5E+3*2-(7-3)/2",
    L"((1.25+2.5)*4)^2",
    L"100/7/3+12.5*-2",
    L"3.5*(2-0.5)/7",
    L"(10-4)*(3+2)^2-1",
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

void clearRecords() {
    hostsim::resetUnits();
    hostsim::systemVariableLog().clear();
    hostsim::clearTranscript();
}

std::string narrow(const wchar_t* text) {
    return std::string(text, text + std::wcslen(text));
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
            clearRecords();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(n));
    CMoCalcEngine::ReleaseInstance();
}

void BM_CalcVectors(benchmark::State& state) {
    runCalculator(state, kVectors);
}
void BM_CalcUnits(benchmark::State& state) {
    runCalculator(state, kUnits);
}

// 1+1+...+1: the time grows with the length of the statement.
void BM_CalcLongSum(benchmark::State& state) {
    std::wstring statement = L"1";
    for (int i = 1; i < state.range(0); ++i) {
        statement += L"+1";
    }
    const std::vector<const wchar_t*> inputs{statement.c_str()};
    runCalculator(state, inputs);
}

BENCHMARK(BM_CalcVectors);
BENCHMARK(BM_CalcUnits);
BENCHMARK(BM_CalcLongSum)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Both read every input and agree on its value, so the two figures measure the same work.
bool bothAgree() {
    setUp();
    CMoCalcEngine& engine = CMoCalcEngine::instance();
    mu::Parser parser;
    bool agree = true;
    for (const wchar_t* input : kArithmetic) {
        resbuf* value = nullptr;
        if (!engine.getResult(input, value) || value->restype != RTREAL) {
            agree = false;
            break;
        }
        try {
            parser.SetExpr(narrow(input));
            const double theirs = parser.Eval();
            agree = agree && std::fabs(theirs - value->resval.rreal) <= 1e-12 * std::fabs(theirs);
        } catch (const mu::Parser::exception_type&) {
            agree = false;
        }
    }
    CMoCalcEngine::ReleaseInstance();
    return agree;
}

void registerArithmetic() {
    for (std::size_t i = 0; i < kArithmetic.size(); ++i) {
        const std::string name = "statement" + std::to_string(i + 1);
        const wchar_t* statement = kArithmetic[i];
        benchmark::RegisterBenchmark(
            ("calc/ours/" + name).c_str(),
            [statement](benchmark::State& state) { runCalculator(state, {statement}); });
        benchmark::RegisterBenchmark(("calc/peer/" + name).c_str(),
                                     [statement](benchmark::State& state) {
                                         mu::Parser parser;
                                         const std::string text = narrow(statement);
                                         for (auto _ : state) {
                                             parser.SetExpr(text);
                                             benchmark::DoNotOptimize(parser.Eval());
                                         }
                                     });
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerArithmetic();
    return bench::runPairs(argc, argv, bothAgree);
}

// The calculator tests' fixture: fresh stand-ins and a fresh engine for every test, and a
// check that every result buffer the engine made is released with it.
#pragma once

#include <string>

#include <hostsim/script_symbols.h>
#include <hostsim_test.h>
#include <plinthos/calculator.h>
#include <sdksim/resbuf_leak_check.h>

struct CalcOutcome {
    bool ok = false;
    std::wstring text;
};

class CalcTest : public HostSimTest {
  protected:
    // What execute left in a text that held this before the call.
    static constexpr const wchar_t* kUntouched = L"<untouched>";

    void SetUp() override {
        HostSimTest::SetUp();
        hostsim::resetSymbols();
        CMoCalcEngine::ReleaseInstance();
    }

    void TearDown() override {
        CMoCalcEngine::ReleaseInstance();
        hostsim::resetSymbols();
        leaks_.expectBalanced();
        HostSimTest::TearDown();
    }

    static CalcOutcome run(const wchar_t* statement) {
        CString text = kUntouched;
        const bool ok = CMoCalcEngine::instance().execute(statement, text);
        return {ok, text.GetString()};
    }

    static std::wstring error(const std::wstring& reason) { return L"错误：\n" + reason + L"\n"; }

  private:
    sdksim::ResbufLeakCheck leaks_;
};

// The calculator tests' fixture: fresh stand-ins and a fresh engine for every test, and a
// check that every result buffer the engine made is released with it.
#pragma once

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include <host_test.h>
#include <hostsim/script_symbols.h>
#include <hostsim/scripted_command_line.h>
#include <plinthos/calculator.h>
#include <resbuf_leak_check.h>

struct CalcOutcome {
    bool ok = false;
    std::wstring text;
};

// A statement and what execute gives for it: the result and the exact text.
struct CalcCase {
    const wchar_t* statement;
    bool ok;
    std::wstring text;
};

struct CalcVector {
    double x, y, z;
};

class CalcTest : public HostTest {
  protected:
    // What execute left in a text that held this before the call.
    static constexpr const wchar_t* kUntouched = L"<untouched>";

    void SetUp() override {
        HostTest::SetUp();
        CMoCalcEngine::ReleaseInstance();
    }

    void TearDown() override {
        CMoCalcEngine::ReleaseInstance();
        hostsim::resetSymbols();  // symbols hold chains too
        m_leaks.expectBalanced();
        HostTest::TearDown();
    }

    static CalcOutcome run(const wchar_t* statement) {
        CString text = kUntouched;
        const bool ok = CMoCalcEngine::instance().execute(statement, text);
        return {ok, text.GetString()};
    }

    static std::wstring error(const std::wstring& reason) { return L"错误：\n" + reason + L"\n"; }

    static void expectCases(const std::vector<CalcCase>& cases) {
        for (const CalcCase& c : cases) {
            const CalcOutcome out = run(c.statement);
            EXPECT_EQ(out.ok, c.ok) << hostsim::utf8(c.statement);
            EXPECT_EQ(out.text, c.text) << hostsim::utf8(c.statement);
        }
    }

    // A vector result "x,y,z\n" near the expected one.
    static void expectVector(const wchar_t* statement, const CalcVector& expected) {
        const CalcOutcome out = run(statement);
        ASSERT_TRUE(out.ok) << hostsim::utf8(statement) << hostsim::utf8(out.text);
        const std::optional<CalcVector> v = parseVector(out.text);
        ASSERT_TRUE(v) << hostsim::utf8(out.text);
        EXPECT_NEAR(v->x, expected.x, 1e-8) << hostsim::utf8(statement);
        EXPECT_NEAR(v->y, expected.y, 1e-8) << hostsim::utf8(statement);
        EXPECT_NEAR(v->z, expected.z, 1e-8) << hostsim::utf8(statement);
    }

  private:
    static std::optional<CalcVector> parseVector(const std::wstring& text) {
        CalcVector v{};
        double* parts[] = {&v.x, &v.y, &v.z};
        const wchar_t* at = text.c_str();
        for (int i = 0; i < 3; ++i) {
            wchar_t* end = nullptr;
            *parts[i] = std::wcstod(at, &end);
            if (end == at || *end != (i < 2 ? L',' : L'\n')) {
                return std::nullopt;
            }
            at = end + 1;
        }
        return v;
    }

    testsupport::ResbufLeakCheck m_leaks;
};

// Reals and angles as text: DIMZIN around every host conversion, the choice of units at the
// boundaries, degrees-minutes-seconds both ways, angle texts per unit, last decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include <hostsim/reset.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>
#include <hostsim/units.h>
#include <plinthos/units.h>

#include "settings/angle_text.h"

namespace {

// Takes degrees and returns radians, the unit of the functions under test: degrees(90) is pi / 2.
double degrees(double d) {
    return d / 180.0 * std::numbers::pi;
}

// One field ("unit=", "dimzin=") of a units-log record.
int field(const std::wstring& record, const std::wstring& name) {
    // The leading space keeps the name from matching the tail of a longer field name. The second
    // search, without the space, is for a field that opens the record. Either way start ends up on
    // the first letter of the name.
    const std::size_t at = record.find(L" " + name + L"=");
    const std::size_t start = at == std::wstring::npos ? record.find(name + L"=") : at + 1;
    if (start == std::wstring::npos) {
        ADD_FAILURE() << "no " << hostsim::utf8(name) << " in " << hostsim::utf8(record);
        return -999;
    }
    // Skips the name and the equals sign. stoi stops at the first character that is not part of
    // the number, so the rest of the record does no harm.
    return std::stoi(record.substr(start + name.size() + 1));
}

// Runs against a fully reset host, before and after. The helpers judge a formatter by what the
// host conversion saw, not by its text, so the log must hold just the call in question.
class UnitsTest : public testing::Test {
  protected:
    void SetUp() override {
        hostsim::resetAll();
        // 5 differs from the values the conversions are expected to see (0, 1 and 3), so a missing
        // change or a missing restore both show.
        hostsim::setVariable(L"DIMZIN", short{5});
        hostsim::unitsLog().clear();
    }
    void TearDown() override { hostsim::resetAll(); }

    // The unit mode and DIMZIN the one host conversion of the last call saw.
    static std::pair<int, int> lastConversion(const char* function = "modbRToS") {
        // Exactly one call must be on record, so clear the log before the call under test.
        // Otherwise the failure is reported and -999 returned, which no case expects.
        const auto calls = hostsim::unitsLog().argsOf(function);
        if (calls.size() != 1) {
            ADD_FAILURE() << calls.size() << " calls of " << function;
            return {-999, -999};
        }
        return {field(calls[0], L"unit"), field(calls[0], L"dimzin")};
    }
    // Clears the log, formats once and returns the unit mode handed to modbRToS. It suits only
    // formatters that go through that conversion exactly once.
    static int unitOf(double value, const std::function<void(double)>& format) {
        hostsim::unitsLog().clear();
        format(value);
        return lastConversion().first;
    }
};

TEST_F(UnitsTest, DimzinIsSetForTheConversionAndRestoredOnEveryWayOut) {
    struct Case {
        const char* what;
        const char* host;
        int dimzin;  // what the conversion sees
        // Wraps formatters with different parameters into one shape; the case supplies the value
        // and any precision, the loop the buffer and its size.
        std::function<void(wchar_t*, int)> call;
    };
    const Case cases[] = {
        {"FormatReal", "modbRToS", 1, [](wchar_t* t, int n) { wyutads::FormatReal(1.5, t, n); }},
        {"FormatAngle", "modbAngToS", 1,
         [](wchar_t* t, int n) { wyutads::FormatAngle(0.5, t, n); }},
        {"modbRToSEx", "modbRToS", 1,
         [](wchar_t* t, int n) { CCommonFun::modbRToSEx(1.5, t, n, 2, 2); }},
        {"modbAngToSEx", "modbAngToS", 0,
         [](wchar_t* t, int n) { CCommonFun::modbAngToSEx(0.5, t, n, 0, 2); }},
        {"modbSmartRToS", "modbRToS", 1,
         [](wchar_t* t, int n) { CCommonFun::modbSmartRToS(1.5, t, n); }},
        {"formatRealOf3dsolid", "modbRToS", 3,
         [](wchar_t* t, int n) { wyutads::formatRealOf3dsolid(1.5, t, n, 3); }},
        {"moxdbRToS", "modbRToS", 0,
         [](wchar_t* t, int n) { wyutads::moxdbRToS(1.5, 2, 2, t, n); }},
    };
    for (const Case& c : cases) {
        // Room enough, then a text that cannot fit: the host fails.
        for (const int size : {64, 1}) {
            // Both are set afresh each round: a DIMZIN left wrong by one case would spoil the
            // next, and lastConversion accepts a single call only.
            hostsim::setVariable(L"DIMZIN", short{5});
            hostsim::unitsLog().clear();
            wchar_t text[64] = {};
            c.call(text, size);
            EXPECT_EQ(lastConversion(c.host).second, c.dimzin) << c.what << " size " << size;
            // At size 1 there is room for the terminator alone and the conversion fails, yet the
            // old value must be back as well.
            EXPECT_EQ(hostsim::shortVariable(L"DIMZIN"), 5) << c.what << " size " << size;
        }
        // An unreadable DIMZIN is written back as 0 (moxdbRToS refuses to start instead).
        hostsim::setVariable(L"DIMZIN", short{5});
        hostsim::makeUnreadable(L"DIMZIN");
        hostsim::unitsLog().clear();
        wchar_t text[64] = {};
        c.call(text, 64);
        // Readable again before the result is checked and before the next case starts.
        hostsim::makeUnreadable(L"DIMZIN", false);
        const bool refuses = std::string(c.what) == "moxdbRToS";
        // moxdbRToS gives up when it cannot save the old value, so 5 stays and the host is not
        // asked to convert. The others convert anyway and then write back 0, so the 5 is lost.
        EXPECT_EQ(hostsim::shortVariable(L"DIMZIN"), refuses ? 5 : 0) << c.what;
        EXPECT_EQ(hostsim::unitsLog().empty(), refuses) << c.what;
    }
}

TEST_F(UnitsTest, WrappersReportTheHostStatus) {
    wchar_t text[64] = {};
    // The Format functions answer with the caller's buffer on success and null on failure, whereas
    // the others return a status.
    EXPECT_EQ(wyutads::FormatReal(1.5, text, 64), text);
    EXPECT_EQ(wyutads::FormatReal(1.5, text, 1), nullptr);
    EXPECT_EQ(wyutads::FormatAngle(0.5, text, 1), nullptr);
    // A null buffer gives RTNONE from these three, but RTERROR from moxdbRToS further down.
    EXPECT_EQ(CCommonFun::modbRToSEx(1.5, nullptr, 64, 2, 2), RTNONE);
    EXPECT_EQ(CCommonFun::modbAngToSEx(1.5, nullptr, 64, 2, 2), RTNONE);
    EXPECT_EQ(CCommonFun::modbSmartRToS(1.5, nullptr, 64), RTNONE);
    EXPECT_EQ(CCommonFun::modbRToSEx(1.5, text, 64, 2, 2), RTNORM);
    EXPECT_STREQ(text, L"1.50");
    // "1.50" takes five characters with its terminator, so a size of 2 makes the host fail and the
    // wrapper passes that on.
    EXPECT_EQ(CCommonFun::modbRToSEx(1.5, text, 2, 2, 2), RTERROR);
    EXPECT_EQ(wyutads::moxdbRToS(1.5, 2, 2, text, 64), RTNORM);
    EXPECT_STREQ(text, L"1.50");
    EXPECT_EQ(wyutads::moxdbRToS(1.5, 2, 2, nullptr, 64), RTERROR);
    EXPECT_EQ(wyutads::moxdbRToS(1.5, 2, 2, text, 2), RTERROR);
    EXPECT_EQ(hostsim::shortVariable(L"DIMZIN"), 5);
}

TEST_F(UnitsTest, FormatRealChoosesItsUnits) {
    const auto unit = [](double value) {
        return unitOf(value, [](double v) {
            wchar_t text[128];
            wyutads::FormatReal(v, text, 128);
        });
    };
    // Up to 1e9 the mode is -1; at 2e9 it is 1. The sign plays no part, as -2e9 switches too.
    EXPECT_EQ(unit(5.0), -1);
    EXPECT_EQ(unit(1e9), -1);
    EXPECT_EQ(unit(2e9), 1);
    EXPECT_EQ(unit(-2e9), 1);
    struct Case {
        short lunits;
        int unit;
    };
    // At 1e16 the mode depends on LUNITS: 2 and 5 are passed through as they are, while 1, 3 and 4
    // end up as 1. An unreadable LUNITS also gives 1.
    for (const Case c : {Case{2, 2}, Case{3, 1}, Case{4, 1}, Case{5, 5}, Case{1, 1}}) {
        hostsim::setVariable(L"LUNITS", c.lunits);
        EXPECT_EQ(unit(1e16), c.unit) << "LUNITS " << c.lunits;
        EXPECT_EQ(unit(-1e16), c.unit) << "LUNITS " << c.lunits;
    }
    hostsim::makeUnreadable(L"LUNITS");
    EXPECT_EQ(unit(1e16), 1);
}

TEST_F(UnitsTest, SmartRToSSwitchesAtItsThresholds) {
    const auto unit = [](double value) {
        return unitOf(value, [](double v) {
            wchar_t text[128];
            CCommonFun::modbSmartRToS(v, text, 128);
        });
    };
    struct Case {
        short lunits;
        double value;
        int unit;
    };
    // Each LUNITS value has its own threshold, and the threshold itself already switches: for 2,
    // 1e11 gives 1 and 9.99e10 gives -1. The comparison is signed, unlike FormatReal's, so -2e11
    // stays at -1. With LUNITS 1 even 1e20 does not switch.
    const Case cases[] = {
        {2, 2e11, 1},    {2, -2e11, -1}, {2, 1e11, 1},   {2, 9.99e10, -1},
        {4, 1e11, 1},    {3, 1e9, 1},    {3, 9.9e8, -1}, {5, 1e12, 1},
        {5, 9.9e11, -1}, {1, 1e20, -1},  {6, 1e10, 1},   {6, 9.9e9, -1},
    };
    for (const Case& c : cases) {
        hostsim::setVariable(L"LUNITS", c.lunits);
        EXPECT_EQ(unit(c.value), c.unit) << "LUNITS " << c.lunits << " value " << c.value;
    }
    // Unreadable LUNITS counts as 2.
    hostsim::makeUnreadable(L"LUNITS");
    // The last case left LUNITS at 6, whose threshold would turn 9.99e10 into mode 1. The -1 on
    // the next line shows that the stored value is not used.
    EXPECT_EQ(unit(2e11), 1);
    EXPECT_EQ(unit(9.99e10), -1);
}

TEST_F(UnitsTest, SolidPropertiesSwitchByPrecision) {
    const auto unit = [](double value) {
        return unitOf(value, [](double v) {
            wchar_t text[128];
            wyutads::formatRealOf3dsolid(v, text, 128, 0);
        });
    };
    // Steps to the neighbouring double, so the bound is pinned to the last representable value and
    // not merely to its surroundings.
    const auto above = [](double v) { return std::nextafter(v, 1e300); };
    const auto below = [](double v) { return std::nextafter(v, 0.0); };
    hostsim::setVariable(L"LUNITS", short{2});
    struct Case {
        short luprec;
        double bound;
        // Whether a value equal to the bound already switches. This differs from row to row, so
        // changing the comparison for one precision must not touch the others.
        bool inclusive;
    };
    // Each bound is fifteen nines with the decimal point placed by LUPREC: 8 leaves seven digits
    // before it, 7 leaves eight. LUPREC 0 breaks the pattern, with a zero after the fifteen nines.
    const Case cases[] = {
        {8, 9999999.99999999, false}, {7, 99999999.9999999, true}, {6, 999999999.999999, true},
        {5, 9999999999.99999, false}, {4, 99999999999.9999, true}, {3, 999999999999.999, true},
        {2, 9999999999999.99, false}, {1, 99999999999999.9, true}, {0, 9999999999999990.0, false},
    };
    for (const Case& c : cases) {
        hostsim::setVariable(L"LUPREC", c.luprec);
        EXPECT_EQ(unit(c.bound), c.inclusive ? 1 : -1) << "LUPREC " << c.luprec;
        EXPECT_EQ(unit(above(c.bound)), 1) << "LUPREC " << c.luprec;
        EXPECT_EQ(unit(below(c.bound)), -1) << "LUPREC " << c.luprec;
        // The magnitude decides here, so the negative value switches as well.
        EXPECT_EQ(unit(-above(c.bound)), 1) << "LUPREC " << c.luprec;
    }
    // Past the last row of the table there is no bound, and even 1e300 keeps mode -1.
    hostsim::setVariable(L"LUPREC", short{9});
    EXPECT_EQ(unit(1e300), -1);
    hostsim::setVariable(L"LUPREC", short{8});
    // LUPREC is back at a value that has a bound, so it is LUNITS 3 alone that now prevents the
    // switch.
    hostsim::setVariable(L"LUNITS", short{3});
    EXPECT_EQ(unit(1e300), -1);
}

TEST_F(UnitsTest, DegreesMinutesSecondsFormatting) {
    struct Case {
        double degrees;
        int precision;
        const wchar_t* text;
    };
    // Precision 0 shows degrees, 1 and 2 add minutes, 3 and 4 seconds, and above 4 come precision
    // - 4 decimals. Rounding carries upwards: 59.9999 is 59d59.994', which rounds to 60' and so
    // becomes 60d0'. A minus sign survives zero degrees, as in -0d30', but is dropped when
    // everything shown rounds to zero.
    const Case cases[] = {
        {30.5, 2, L"30d30'"},
        {59.9999, 2, L"60d0'"},
        {10.5125, 4, L"10d30'45\""},
        {10.5125, 3, L"10d30'45\""},
        {10.5125, 6, L"10d30'45.00\""},
        {10.6, 0, L"11d"},
        {10.5, 1, L"10d30'"},
        {10.0 + 59.0 / 60 + 59.99999 / 3600, 5, L"11d0'0.0\""},
        {10.0 + 59.0 / 60 + 59.9 / 3600, 4, L"11d0'0\""},
        {-10.5, 2, L"-10d30'"},
        {-0.5, 2, L"-0d30'"},
        {-0.5125, 4, L"-0d30'45\""},
        {-59.9999, 2, L"-60d0'"},
        {-0.4, 0, L"0d"},
        {-0.0001, 2, L"0d0'"},
        {0.0, 8, L"0d0'0.0000\""},
    };
    for (const Case& c : cases) {
        wchar_t text[64] = {};
        ASSERT_EQ(wyutads::dmsAngleF2S(degrees(c.degrees), c.precision, text), RTNORM)
            << c.degrees << " p" << c.precision;
        EXPECT_STREQ(text, c.text) << c.degrees << " p" << c.precision;
    }
    // Precision 9 and -2 lie outside the accepted range, and a NaN has no text. The x proves that
    // none of these calls touches the buffer.
    wchar_t text[64] = {L'x', 0};
    EXPECT_EQ(wyutads::dmsAngleF2S(1.0, 9, text), RTERROR);
    EXPECT_EQ(wyutads::dmsAngleF2S(1.0, -2, text), RTERROR);
    EXPECT_EQ(wyutads::dmsAngleF2S(std::numeric_limits<double>::quiet_NaN(), 2, text), RTERROR);
    EXPECT_STREQ(text, L"x");
    // A precision of -1 means the one in AUPREC; if that cannot be read the call fails instead of
    // assuming a default.
    hostsim::setVariable(L"AUPREC", short{1});
    ASSERT_EQ(wyutads::dmsAngleF2S(degrees(30.5), -1, text), RTNORM);
    EXPECT_STREQ(text, L"30d30'");
    hostsim::makeUnreadable(L"AUPREC");
    EXPECT_EQ(wyutads::dmsAngleF2S(degrees(30.5), -1, text), RTERROR);

    // Bounded: the sized form cuts; the unsized one writes at most its bound.
    wchar_t small[4];
    // Size 4 holds three characters and the terminator, so 30d30' is cut to 30d and the status is
    // still RTNORM.
    ASSERT_EQ(wyutads::detail::dmsAngleF2S(degrees(30.5), 2, small, 4), RTNORM);
    EXPECT_STREQ(small, L"30d");
    // Eight characters longer than the bound, so an overrun would land on a # and not on other
    // memory. 1e300 has hundreds of digits and fills the text right up to the bound.
    wchar_t wide[wyutads::kAngleTextBound + 8];
    std::fill(std::begin(wide), std::end(wide), L'#');
    ASSERT_EQ(wyutads::dmsAngleF2S(1e300, 0, wide), RTNORM);
    EXPECT_EQ(std::wcslen(wide), static_cast<std::size_t>(wyutads::kAngleTextBound - 1));
    EXPECT_EQ(wide[wyutads::kAngleTextBound], L'#');
}

TEST_F(UnitsTest, FormattedAnglesReadBackAsTheSameAngle) {
    // Negative angles above -1 degree matter most: their sign has to survive a degree part of zero
    // in both directions.
    for (const double d : {-0.75, -0.25, -12.345678, 0.5, 179.99999, -359.999999}) {
        for (const int precision : {0, 2, 4, 8}) {
            wchar_t text[64];
            ASSERT_EQ(wyutads::dmsAngleF2S(degrees(d), precision, text), RTNORM);
            double back = 0;
            ASSERT_EQ(wyutads::dmsAngleS2F(text, &back), RTNORM) << hostsim::utf8(text);
            // Within half the last shown unit.
            const double unit = precision == 0 ? 1.0 : precision <= 2 ? 1.0 / 60 : 1.0 / 3600;
            // The size of the last shown digit in degrees: 1 at precision 0, 1/60 at 2, 1/3600 at
            // 4, and 1/3600 divided by 10^4 at 8. Rounding may be off by half of it.
            const double step = precision > 4 ? unit / std::pow(10.0, precision - 4) : unit;
            EXPECT_NEAR(back / std::numbers::pi * 180.0, d, step / 2 + 1e-9) << hostsim::utf8(text);
        }
    }
}

TEST_F(UnitsTest, DegreesMinutesSecondsParsing) {
    struct Case {
        const wchar_t* text;
        int status;
        double degrees;
    };
    // Parts may be left out, but must come in the order d, ', " and once each. A number without a
    // mark, a space or trailing text is refused. A mark with no number before it gives RTNONE, not
    // RTERROR. The sign covers the whole angle, and 10d30'36" is 10 + 0.5 + 0.01 degrees.
    const Case cases[] = {
        {L"10d30'", RTNORM, 10.5},
        {L"-10d30'", RTNORM, -10.5},
        {L"-0d30'", RTNORM, -0.5},
        {L"10D", RTNORM, 10.0},
        {L"10d30'36\"", RTNORM, 10.51},
        {L"30'", RTNORM, 0.5},
        {L"36\"", RTNORM, 0.01},
        {L"10d36\"", RTNORM, 10.01},
        {L"30'10d", RTERROR, 0},
        {L"10d5", RTERROR, 0},
        {L"10d30'36\"x", RTERROR, 0},
        {L"10d10d", RTERROR, 0},
        {L"1.2.3d", RTERROR, 0},
        {L"10 d", RTERROR, 0},
        {L"d", RTNONE, 0},
        {L"10d'", RTNONE, 0},
        {L"", RTERROR, 0},
    };
    for (const Case& c : cases) {
        // An angle no case yields: a refused text must leave the caller's value alone.
        double radians = -7.0;
        EXPECT_EQ(wyutads::dmsAngleS2F(c.text, &radians), c.status) << hostsim::utf8(c.text);
        if (c.status == RTNORM) {
            EXPECT_NEAR(radians, degrees(c.degrees), 1e-12) << hostsim::utf8(c.text);
        } else {
            EXPECT_EQ(radians, -7.0) << hostsim::utf8(c.text);
        }
    }
    double radians = 0;
    EXPECT_EQ(wyutads::dmsAngleS2F(nullptr, &radians), RTERROR);
    // A part of 255 characters is read; one of 256 is refused.
    EXPECT_EQ(wyutads::dmsAngleS2F((std::wstring(255, L'0') + L"d").c_str(), &radians), RTNORM);
    // The digits are zeros in both calls, so their number alone decides the outcome.
    EXPECT_EQ(wyutads::dmsAngleS2F((std::wstring(256, L'0') + L"d").c_str(), &radians), RTERROR);
}

TEST_F(UnitsTest, AngleTextsToRadiansPerUnit) {
    struct Case {
        const wchar_t* text;
        int unit;
        int status;
        double radians;
    };
    // Units 0, 1 and 4 take a bare number as degrees, 2 as grads and 3 as radians; 5 is rejected.
    // A g or r suffix, or degree marks, outweighs the unit, so 100g under unit 0 is still pi / 2.
    // Blanks around the text are ignored. Blank text or a lone suffix gives RTNONE, an unreadable
    // number RTERROR.
    const Case cases[] = {
        {L"90", 0, RTNORM, std::numbers::pi / 2},
        {L"90", 1, RTNORM, std::numbers::pi / 2},
        {L"90", 4, RTNORM, std::numbers::pi / 2},
        {L"100", 2, RTNORM, std::numbers::pi / 2},
        {L"1.5", 3, RTNORM, 1.5},
        {L"90", 5, RTREJ, 0},
        {L"100g", 0, RTNORM, std::numbers::pi / 2},
        {L"100G", 3, RTNORM, std::numbers::pi / 2},
        {L"1.5r", 0, RTNORM, 1.5},
        {L" 1.5r ", 2, RTNORM, 1.5},
        {L"", 0, RTNONE, 0},
        {L"   ", 0, RTNONE, 0},
        {L"g", 0, RTNONE, 0},
        {L"xg", 0, RTERROR, 0},
        {L"10d30'", 2, RTNORM, degrees(10.5)},
        {L"N 45d E", 4, RTNORM, degrees(45)},  // the host reads bearings
        {L"abc", 0, RTERROR, 0},
    };
    for (const Case& c : cases) {
        double radians = -7.0;
        EXPECT_EQ(wyutads::angleS2F(c.text, c.unit, &radians), c.status)
            << hostsim::utf8(c.text) << " unit " << c.unit;
        // One check for both outcomes: on any status but RTNORM the starting -7 has to be there
        // still.
        EXPECT_NEAR(radians, c.status == RTNORM ? c.radians : -7.0, 1e-12)
            << hostsim::utf8(c.text) << " unit " << c.unit;
    }
    // Unit -1 takes AUNITS, here grads, so 100 becomes pi / 2. Read as degrees it would be about
    // 1.745.
    hostsim::setVariable(L"AUNITS", short{2});
    double radians = 0;
    ASSERT_EQ(wyutads::angleS2F(L"100", -1, &radians), RTNORM);
    EXPECT_NEAR(radians, std::numbers::pi / 2, 1e-12);
    hostsim::makeUnreadable(L"AUNITS");
    EXPECT_EQ(wyutads::angleS2F(L"100", -1, &radians), RTERROR);
}

TEST_F(UnitsTest, AnglesToTextPerUnit) {
    struct Case {
        int unit;
        int precision;
        int size;
        int status;
        const wchar_t* text;
    };
    // Unit numbers outside the known ones give RTREJ; a bad precision or a size of 0 gives
    // RTERROR. A short buffer is no error: 90.00 in three characters becomes 90 with RTNORM,
    // unlike the host wrappers, which fail. A null text marks cases that must leave the buffer as
    // it was.
    const Case cases[] = {
        {0, 2, 64, RTNORM, L"90.00"}, {2, 1, 64, RTNORM, L"100.0g"}, {3, 3, 64, RTNORM, L"1.571r"},
        {1, 2, 64, RTNORM, L"90d0'"}, {0, 2, 3, RTNORM, L"90"},      {5, 2, 64, RTREJ, nullptr},
        {-2, 2, 64, RTREJ, nullptr},  {0, 9, 64, RTERROR, nullptr},  {2, -3, 64, RTERROR, nullptr},
        {0, 2, 0, RTERROR, nullptr},
    };
    for (const Case& c : cases) {
        wchar_t text[64] = {L'x', 0};
        EXPECT_EQ(wyutads::angleF2S(std::numbers::pi / 2, c.unit, c.precision, text, c.size),
                  c.status)
            << "unit " << c.unit << " p" << c.precision;
        EXPECT_STREQ(text, c.text != nullptr ? c.text : L"x")
            << "unit " << c.unit << " p" << c.precision;
    }
    // Unit 4 is the host's.
    hostsim::unitsLog().clear();
    wchar_t text[64];
    EXPECT_EQ(wyutads::angleF2S(std::numbers::pi / 4, 4, 0, text, 64), RTNORM);
    // The text is not compared here; the one logged call shows that the host did the formatting.
    EXPECT_EQ(hostsim::unitsLog().count("modbAngToS"), 1u);
    // -1 reads the drawing's settings.
    hostsim::setVariable(L"AUNITS", short{3});
    hostsim::setVariable(L"AUPREC", short{2});
    ASSERT_EQ(wyutads::angleF2S(1.0, -1, -1, text, 64), RTNORM);
    EXPECT_STREQ(text, L"1.00r");
    // The unit is given this time, but the precision still has to come from AUPREC, so the call
    // fails.
    hostsim::makeUnreadable(L"AUPREC");
    EXPECT_EQ(wyutads::angleF2S(1.0, 3, -1, text, 64), RTERROR);
}

TEST(RealDecimalsTest, LowestDecimal) {
    struct Case {
        double value;
        int position;
    };
    // The position is the power of ten of the last nonzero decimal, 0 for whole numbers, infinity
    // and NaN. It follows the shortest decimal text that reads back as the same double, not the
    // exact binary value: 0.1 gives -1, 1/3 gives -16 for its sixteen threes, and 1.5e-10 is
    // 15e-11, hence -11.
    const Case cases[] = {
        {5.0, 0},
        {0.25, -2},
        {0.1, -1},
        {-0.125, -3},
        {1.5e-10, -11},
        {1e300, 0},
        {123.456, -3},
        {0.0, 0},
        {1.0 / 3.0, -16},
        {std::numeric_limits<double>::denorm_min(), -324},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wyutads::findRealLowestBit(c.value), c.position) << c.value;
    }
}

TEST_F(UnitsTest, AngleBase) {
    hostsim::setVariable(L"ANGBASE", 0.5);
    EXPECT_EQ(CCommonFun::moGetAngBase(), 0.5);
    hostsim::makeUnreadable(L"ANGBASE");
    // The getter returns the angle itself and has no status to report, so an unreadable base
    // counts as 0.
    EXPECT_EQ(CCommonFun::moGetAngBase(), 0.0);
}

}  // namespace

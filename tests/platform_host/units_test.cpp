// Unit conversions: formatting by mode and DIMZIN, strict parsing, the call log.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <host/units.h>

#include <host_test.h>
#include <hostsim/scripted_command_line.h>
#include "hostsim/system_variables.h"
#include "hostsim/units.h"

namespace {

// One formatting case. The unit selects the notation, from 1 scientific to 5 fractional, and -1
// for unit or precision takes the current setting. DIMZIN is part of the case because it decides
// which zeros are dropped.
struct RealCase {
    double value;
    int unit;
    int precision;
    short dimzin;
    const wchar_t* text;
};

class RealToText : public HostTest, public ::testing::WithParamInterface<RealCase> {};

TEST_P(RealToText, Formats) {
    const RealCase& c = GetParam();
    hostsim::setVariable(L"DIMZIN", c.dimzin);
    wchar_t text[64];
    ASSERT_EQ(modbRToS(c.value, c.unit, c.precision, text, 64), RTNORM);
    EXPECT_STREQ(text, c.text);
}

// DIMZIN 4 drops the leading zero and 8 the trailing ones, so 12 turns -0.50 into -.5. Rounding
// comes before the split into feet: 23.999 becomes 24.00 inches and prints as 2', not as
// 1'-12.00". With precision 4 the fraction counts sixteenths and is reduced, so 18.5 inches gives
// 8/16, shown as 1/2.
INSTANTIATE_TEST_SUITE_P(
    Modes, RealToText,
    ::testing::Values(RealCase{1.5e10, 1, 9, 0, L"1.500000000E+10"},
                      RealCase{1.5e10, 1, 9, 8, L"1.5E+10"},
                      RealCase{-0.00012, 1, 3, 0, L"-1.200E-04"}, RealCase{1.5, 2, 4, 0, L"1.5000"},
                      RealCase{1.5, 2, 4, 8, L"1.5"}, RealCase{2.0, 2, 4, 8, L"2"},
                      RealCase{0.5, 2, 2, 4, L".50"}, RealCase{-0.5, 2, 2, 12, L"-.5"},
                      RealCase{-0.00001, 2, 2, 0, L"0.00"}, RealCase{1234.5678, 2, 0, 0, L"1235"},
                      // current units: LUNITS 2, LUPREC 4
                      RealCase{3.14159, -1, -1, 0, L"3.1416"},
                      // engineering: feet and decimal inches; DIMZIN 0 drops zero feet and zero
                      // inches, 1 keeps both, 2 keeps zero feet, 3 keeps zero inches
                      RealCase{18.5, 3, 2, 0, L"1'-6.50\""}, RealCase{6.0, 3, 1, 0, L"6.0\""},
                      RealCase{6.0, 3, 1, 1, L"0'-6.0\""}, RealCase{24.0, 3, 1, 0, L"2'"},
                      RealCase{24.0, 3, 1, 3, L"2'-0.0\""}, RealCase{-18.5, 3, 1, 0, L"-1'-6.5\""},
                      RealCase{23.999, 3, 2, 0, L"2'"},
                      // architectural: fractions of 1/2^precision
                      RealCase{18.5, 4, 4, 0, L"1'-6 1/2\""}, RealCase{0.25, 4, 2, 0, L"1/4\""},
                      RealCase{18.5, 5, 3, 0, L"18 1/2"}));

// Decimal texts are printf's "%.*f" (no minus on what rounds to zero), whatever the magnitude:
// the cheap shortest-digits form must never round another way.
TEST_F(HostTest, DecimalTextsArePrintfsFixedDecimals) {
    // DIMZIN 0 keeps all decimal zeros, as printf does; otherwise the texts could not be compared
    // directly.
    hostsim::setVariable(L"DIMZIN", static_cast<short>(0));
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(12);
    std::vector<double> values = {0.0,     -0.0,       0.5,       2.5,        -2.5,   0.125,
                                  1e-5,    0.00005,    1.0 / 3.0, 1e15 + 0.5, 0x1p50, 1e22,
                                  -1e-300, 0x1p53 - 1, -0x1p53,   0x1p53 + 2};
    for (int i = 0; i < 4000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-10.0, 10.0)(random);
        // The exponent runs from -12 to 17, so the values range from far below the last decimal
        // shown to whole numbers of about 18 digits.
        values.push_back(mantissa * std::pow(10.0, static_cast<int>(random() % 30) - 12));
        values.push_back(std::round(mantissa * 1e4) / 1e4);  // near the ties of four decimals
        values.push_back(std::trunc(mantissa * std::pow(10.0, static_cast<int>(random() % 16))));
    }
    // Exact ties: an odd multiple of 2^-k has k decimals, the last a 5, so it is a tie at k - 1.
    for (int k = 1; k <= 20; ++k) {
        for (const std::uint64_t whole :
             {std::uint64_t{0}, random() % 1000, random() % (1u << 30)}) {
            // Dividing an odd number by 2^k and taking off the whole part leaves an exact fraction
            // that ends in 5. With k = 3 and odd = 5 it is 0.625, a tie between 0.62 and 0.63 at
            // two decimals. The whole part stays below 2^30 and k at most 20, so the sum still
            // fits a double exactly.
            const double odd = static_cast<double>(2 * (random() % (1u << 20)) + 1);
            values.push_back(static_cast<double>(whole) + odd / std::ldexp(1.0, k) -
                             std::floor(odd / std::ldexp(1.0, k)));
            values.push_back(-values.back());
        }
    }
    // Around the largest whole parts.
    for (const double large : {0x1p62 + 1024.0, 0x1p63 - 1024.0, 0x1p63, 0x1p64, 1.5e19}) {
        values.push_back(large);
        values.push_back(-large);
    }
    for (const double value : values) {
        for (int precision = 0; precision <= 16; ++precision) {
            wchar_t expected[512];
            std::swprintf(expected, 512, L"%.*f", precision, value);
            const wchar_t* shown = expected;
            // printf writes -0.00001 at two decimals as "-0.00". If no digit from 1 to 9 remains
            // the text is a zero, and the expected form skips the minus sign.
            if (expected[0] == L'-' && std::wcspbrk(expected, L"123456789") == nullptr) {
                ++shown;
            }
            wchar_t text[512];
            ASSERT_EQ(modbRToS(value, 2, precision, text, 512), RTNORM);
            ASSERT_STREQ(text, shown) << value << " to " << precision;
        }
    }
}

// Text that does not fit is refused and leaves an empty string, never a cut-off number that could
// be taken for a value. An unknown unit and a null buffer are refused as well.
TEST_F(HostTest, RealToTextRefusesWhatDoesNotFit) {
    wchar_t text[4] = L"xyz";
    EXPECT_EQ(modbRToS(12345.0, 2, 2, text, 4), RTERROR);
    EXPECT_STREQ(text, L"");
    EXPECT_EQ(modbRToS(1.0, 9, 2, text, 4), RTERROR);
    EXPECT_EQ(modbRToS(1.0, 2, 2, nullptr, 4), RTERROR);
    EXPECT_EQ(modbRToS(1.0, 2, 2, text, 4), RTNORM);
    EXPECT_STREQ(text, L"1");  // DIMZIN 8 of a new drawing drops the zeros
}

// One angle case: the input is in radians, and the unit selects degrees, degrees-minutes-seconds,
// grads, radians or surveyor's form, numbered 0 to 4.
struct AngleCase {
    double radians;
    int unit;
    int precision;
    const wchar_t* text;
};

class AngleToText : public HostTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AngleToText, Formats) {
    const AngleCase& c = GetParam();
    hostsim::setVariable(L"DIMZIN", short{0});
    wchar_t text[64];
    ASSERT_EQ(modbAngToS(c.radians, c.unit, c.precision, text, 64), RTNORM);
    EXPECT_STREQ(text, c.text);
}

// Radians in one degree. The tables are written in degrees and multiplied by this, both for inputs
// here and for expected results in the parsing tests.
constexpr double kDeg = std::numbers::pi / 180.0;

// Angles are brought into one turn, so -90 prints as 270. Precision decides how far degrees are
// split: 10.5125 has 0.5125 * 60 = 30.75 minutes, which is 30' and 45". Surveyor's form measures
// from north or south, so 200 degrees is 270 - 200 = 70 degrees from south towards west, and
// exactly 90 is a bare N.
INSTANTIATE_TEST_SUITE_P(Units, AngleToText,
                         ::testing::Values(AngleCase{45 * kDeg, 0, 2, L"45.00"},
                                           AngleCase{-90 * kDeg, 0, 0, L"270"},
                                           AngleCase{30.5 * kDeg, 1, 2, L"30d30'"},
                                           AngleCase{10.5125 * kDeg, 1, 4, L"10d30'45\""},
                                           AngleCase{90 * kDeg, 2, 1, L"100.0g"},
                                           AngleCase{std::numbers::pi / 2, 3, 4, L"1.5708r"},
                                           AngleCase{45 * kDeg, 4, 0, L"N 45d E"},
                                           AngleCase{200 * kDeg, 4, 2, L"S 70d0' W"},
                                           AngleCase{90 * kDeg, 4, 2, L"N"}));

// The value counts just when the status is RTNORM. For a refused text the test expects the output
// to be left untouched instead.
struct DistanceCase {
    const wchar_t* text;
    int unit;
    int status;
    double value;
};

class TextToDistance : public HostTest, public ::testing::WithParamInterface<DistanceCase> {};

// A number too large or too small for a double is still well-formed text, so the status is RTNORM
// and the value becomes infinity or zero. The last check accepts a negative zero too, since it
// compares equal to 0.0.
TEST_F(HostTest, DistancesOutOfRangeReadAsInfinityOrZero) {
    double value = -99.0;
    EXPECT_EQ(modbDisToF(L"1E400", 2, &value), RTNORM);
    EXPECT_EQ(value, HUGE_VAL);
    EXPECT_EQ(modbDisToF(L"-1E-400", 2, &value), RTNORM);
    EXPECT_EQ(value, 0.0);
}

// Decimal texts read as strtod reads them, bit for bit, however many digits and decimals,
// with an exponent or without.
TEST_F(HostTest, DecimalDistancesReadAsStrtodReadsThem) {
    std::mt19937_64 random(7);
    // The fixed texts include hard cases: 9007199254740993 is 2^53 + 1, halfway between two
    // doubles, and a 1 after thirty zeros lies beyond what a double can hold but must still be
    // read.
    std::vector<std::wstring> texts = {L"0",
                                       L"-0",
                                       L"0.1",
                                       L"9007199254740991",
                                       L"9007199254740993",
                                       L"0.3",
                                       L"123456789012345678901",
                                       L"1." + std::wstring(30, L'0') + L"1",
                                       L"1.5E+3",
                                       L"25E-22",
                                       L"1E23",
                                       L"0.0E-400"};
    for (int i = 0; i < 3000; ++i) {
        std::wstring text = random() % 4 == 0 ? L"-" : L"";
        const int digits = 1 + static_cast<int>(random() % 24);
        // The point falls between two digits or is left out: position 0 is skipped by the d > 0
        // test, and a position equal to the digit count is not reached. Generated texts therefore
        // neither begin nor end with a point.
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) {
                text += L'.';
            }
            text += static_cast<wchar_t>(L'0' + random() % 10);
        }
        if (random() % 3 == 0) {
            text += random() % 2 == 0 ? L"E" : L"E-";
            text += std::to_wstring(random() % 40);
        }
        texts.push_back(text);
    }
    for (const std::wstring& text : texts) {
        double value = -99.0;
        ASSERT_EQ(modbDisToF(text.c_str(), 2, &value), RTNORM) << hostsim::utf8(text);
        const double expected = std::wcstod(text.c_str(), nullptr);
        // Compares bytes and not values, because 0.0 == -0.0 would hide a lost sign when reading
        // "-0".
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << hostsim::utf8(text);
    }
}

// The output starts at -99 and must still be -99 after a refusal, so callers can keep a default
// value in place.
TEST_P(TextToDistance, ParsesTheWholeText) {
    const DistanceCase& c = GetParam();
    double value = -99.0;
    EXPECT_EQ(modbDisToF(c.text, c.unit, &value), c.status) << hostsim::utf8(c.text);
    EXPECT_DOUBLE_EQ(value, c.status == RTNORM ? c.value : -99.0);
}

// Feet and inches are read just in units 3 and 4: 5'-6-1/2" is 60 + 6 + 0.5 = 66.5. The sign
// covers the whole length, and an exponent is accepted in units 1 and 2 but not in 3. A leading or
// trailing blank, a dangling dash or a zero denominator refuses the entire text.
INSTANTIATE_TEST_SUITE_P(
    Modes, TextToDistance,
    ::testing::Values(
        DistanceCase{L"12.5", 2, RTNORM, 12.5}, DistanceCase{L"-.5", 2, RTNORM, -0.5},
        DistanceCase{L"1.5E+3", 2, RTNORM, 1500.0}, DistanceCase{L"1.5e-1", 1, RTNORM, 0.15},
        DistanceCase{L"+7", -1, RTNORM, 7.0}, DistanceCase{L"1.5E", 1, RTERROR, 0},
        DistanceCase{L"12.5 ", 2, RTERROR, 0}, DistanceCase{L" 12", 2, RTERROR, 0},
        DistanceCase{L"1,5", 2, RTERROR, 0}, DistanceCase{L"", 2, RTERROR, 0},
        DistanceCase{L".", 2, RTERROR, 0}, DistanceCase{L"5'", 2, RTERROR, 0},
        DistanceCase{L"5'", 3, RTNORM, 60.0}, DistanceCase{L"5'-6\"", 3, RTNORM, 66.0},
        DistanceCase{L"5'6.5", 3, RTNORM, 66.5}, DistanceCase{L"5'-6-1/2\"", 3, RTNORM, 66.5},
        DistanceCase{L"5'6 1/2\"", 4, RTNORM, 66.5}, DistanceCase{L"1/2\"", 4, RTNORM, 0.5},
        DistanceCase{L"-1'", 3, RTNORM, -12.0}, DistanceCase{L"18", 3, RTNORM, 18.0},
        DistanceCase{L"5'-", 3, RTERROR, 0}, DistanceCase{L"1/0", 4, RTERROR, 0},
        DistanceCase{L"5'+3", 3, RTERROR, 0}, DistanceCase{L"1.5E+3", 3, RTERROR, 0},
        DistanceCase{L"12", 7, RTERROR, 0}));

struct AngleTextCase {
    const wchar_t* text;
    int unit;
    int status;
    double degrees;
};

class TextToAngle : public HostTest, public ::testing::WithParamInterface<AngleTextCase> {};

// Results are brought into one turn, so -45 reads as 315 degrees. A refused text leaves the output
// at its starting value. The tolerance allows for rounding in the conversion to radians.
TEST_P(TextToAngle, ParsesIntoATurn) {
    const AngleTextCase& c = GetParam();
    double radians = -99.0;
    EXPECT_EQ(modbAngToF(c.text, c.unit, &radians), c.status) << hostsim::utf8(c.text);
    if (c.status == RTNORM) {
        EXPECT_NEAR(radians, c.degrees * kDeg, 1e-12);
    } else {
        EXPECT_EQ(radians, -99.0);
    }
}

// A mark in the text outranks the unit passed in: "100g" is read as grads even with unit 0 and
// gives 90 degrees. Minutes and seconds add up as 10 + 30/60 + 36/3600 = 10.51. S45dW is 45
// degrees from south towards west, 270 - 45 = 225. Degrees followed by a bare number, as in 10d5,
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, TextToAngle,
    ::testing::Values(AngleTextCase{L"45", 0, RTNORM, 45}, AngleTextCase{L"-45", 0, RTNORM, 315},
                      AngleTextCase{L"100", 2, RTNORM, 90}, AngleTextCase{L"100g", 0, RTNORM, 90},
                      AngleTextCase{L"10d30'", 1, RTNORM, 10.5},
                      AngleTextCase{L"10D30'36\"", 0, RTNORM, 10.51},
                      AngleTextCase{L"N 45d E", 4, RTNORM, 45},
                      AngleTextCase{L"S45dW", 0, RTNORM, 225}, AngleTextCase{L"W", 4, RTNORM, 180},
                      AngleTextCase{L"10d5", 1, RTERROR, 0}, AngleTextCase{L"d", 1, RTERROR, 0},
                      AngleTextCase{L"45x", 0, RTERROR, 0}, AngleTextCase{L"45", 5, RTERROR, 0}));

// Unlike modbAngToF this keeps full turns and the sign: -450 degrees stays -2.5 pi. ANGBASE is
// then added, 90 + 30 = 120. With ANGDIR 1 the typed angle counts the other way from the base, 90
// - 30 = 60.
TEST_F(HostTest, RawAnglesKeepTheirSignAndAddAngbase) {
    double radians = 0.0;
    ASSERT_EQ(modbRawAngToF(L"-450", 0, &radians), RTNORM);
    EXPECT_NEAR(radians, -2.5 * std::numbers::pi, 1e-12);
    hostsim::setVariable(L"ANGBASE", std::numbers::pi / 2);
    ASSERT_EQ(modbRawAngToF(L"30", 0, &radians), RTNORM);
    EXPECT_NEAR(radians, 120 * kDeg, 1e-12);
    hostsim::setVariable(L"ANGDIR", short{1});
    ASSERT_EQ(modbRawAngToF(L"30", 0, &radians), RTNORM);
    EXPECT_NEAR(radians, 60 * kDeg, 1e-12);
}

// Both directions are logged, refusals included. The unit appears as passed, so -1 stays -1 and is
// not replaced by the current unit. A refused conversion ends with its status and has no value
// after it.
TEST_F(HostTest, EveryConversionIsLoggedWithTheDimzinItSaw) {
    hostsim::setVariable(L"DIMZIN", short{1});
    wchar_t text[32];
    modbRToS(2.5, 2, 2, text, 32);
    double v;
    modbDisToF(L"oops", -1, &v);
    auto records = hostsim::unitsLog().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "modbRToS");
    EXPECT_EQ(records[0].args, L"value=2.5 unit=2 precision=2 size=32 dimzin=1 -> 5100 \"2.50\"");
    EXPECT_EQ(records[1].name, "modbDisToF");
    EXPECT_EQ(records[1].args, L"text=\"oops\" unit=-1 dimzin=1 -> -5001");
}

}  // namespace

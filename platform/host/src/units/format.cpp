#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <numbers>

#include "units/unit_texts.h"

namespace hostsim::detail {

namespace {

// As "%.*f" or "%.*E" would print it (to_chars rounds exactly as printf does), into buffer;
// the length (0 when it does not fit).
std::size_t printedInto(std::chars_format format, int precision, double value,
                        char (&buffer)[kDecimalRoom]) {
    const auto [end, error] =
        std::to_chars(buffer, buffer + kDecimalRoom, value, format, precision);
    if (error != std::errc{}) {
        return 0;
    }
    if (format == std::chars_format::scientific) {
        std::for_each(buffer, end, [](char& c) { c = c == 'e' ? 'E' : c; });
    }
    return static_cast<std::size_t>(end - buffer);
}

std::wstring printed(std::chars_format format, int precision, double value) {
    char buffer[kDecimalRoom];
    const std::size_t size = printedInto(format, precision, value, buffer);
    return std::wstring(buffer, buffer + size);
}

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 17> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// fraction (0 <= fraction < 1) times 10^precision, rounded as printf rounds: to nearest, an
// exact tie to even; the last digit shown is the whole part's when there are no decimals, and
// wholeIsOdd tells its parity then. The double is m * 2^-s with m below 2^53 and s at least 53, so
// the product m * 10^precision (below 2^107) and the part shifted out are exact in 128 bits.
std::uint64_t scaledFraction(double fraction, int precision, bool wholeIsOdd) {
    const auto bits = std::bit_cast<std::uint64_t>(fraction);
    const std::uint64_t exponent = bits >> 52;  // the sign bit is clear
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;  // subnormal
    if (exponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        shift = 1075 - static_cast<int>(exponent);
    }
    const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) *
                                      kPowersOfTen[static_cast<std::size_t>(precision)];
    if (shift >= 108) {
        return 0;  // below half of the last decimal
    }
    const auto scaled = static_cast<std::uint64_t>(product >> shift);
    const unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    const bool odd = precision == 0 ? wholeIsOdd : (scaled & 1) != 0;
    return scaled + ((rest > half || (rest == half && odd)) ? 1 : 0);
}

// "%.*f" for a magnitude below 2^63 and a precision of at most 16, from the whole part and the
// exactly scaled fraction; a minus only when a digit shown is not zero.
std::size_t exactFixedInto(double value, int precision, char (&buffer)[kDecimalRoom]) {
    const double magnitude = std::fabs(value);
    auto integer = static_cast<std::uint64_t>(magnitude);  // truncated
    const auto whole = static_cast<double>(integer);       // exact: a double's own whole part
    // Exact: the whole part and the magnitude share their last binary place.
    std::uint64_t decimals =
        magnitude == whole ? 0 : scaledFraction(magnitude - whole, precision, (integer & 1) != 0);
    if (decimals == kPowersOfTen[static_cast<std::size_t>(precision)]) {
        ++integer;
        decimals = 0;
    }
    char* at = buffer;
    if (std::signbit(value) && (integer != 0 || decimals != 0)) {
        *at++ = '-';
    }
    at = std::to_chars(at, buffer + 24, integer).ptr;
    if (precision > 0) {
        *at++ = '.';
        char digits[20];
        const auto count =
            static_cast<int>(std::to_chars(digits, digits + 20, decimals).ptr - digits);
        at = std::fill_n(at, precision - count, '0');
        at = std::copy(digits, digits + count, at);
    }
    return static_cast<std::size_t>(at - buffer);
}

// "%.*f" without a minus sign on a value that rounds to zero.
std::size_t fixedInto(double value, int precision, char (&buffer)[kDecimalRoom]) {
    if (precision >= 0 && precision <= 16 && std::fabs(value) < 0x1p63) {
        return exactFixedInto(value, precision, buffer);
    }
    std::size_t size = printedInto(std::chars_format::fixed, precision, value, buffer);
    if (size > 0 && buffer[0] == '-' &&
        std::none_of(buffer, buffer + size, [](char c) { return c >= '1' && c <= '9'; })) {
        std::memmove(buffer, buffer + 1, --size);
    }
    return size;
}

std::wstring fixed(double value, int precision) {
    char buffer[kDecimalRoom];
    const std::size_t size = fixedInto(value, precision, buffer);
    return std::wstring(buffer, buffer + size);
}

// DIMZIN bits 4 and 8 on a decimal text (sign, digits, point, decimals), in place; the new
// length.
template <class Char>
std::size_t suppressZerosIn(Char* text, std::size_t size, int dimzin) {
    const Char* point = std::find(text, text + size, Char('.'));
    if (point == text + size) {
        return size;
    }
    if (dimzin & 8) {
        while (text[size - 1] == Char('0')) {
            --size;
        }
        if (text[size - 1] == Char('.')) {
            --size;
        }
    }
    const std::size_t digits = text[0] == Char('-') ? 1 : 0;
    if ((dimzin & 4) && point == text + digits + 1 && text[digits] == Char('0') &&
        size > digits + 1) {
        std::copy(text + digits + 1, text + size, text + digits);
        --size;
    }
    return size;
}

std::wstring suppressZeros(std::wstring text, int dimzin) {
    text.resize(suppressZerosIn(text.data(), text.size(), dimzin));
    return text;
}

std::wstring scientific(double value, int precision, int dimzin) {
    std::wstring text = printed(std::chars_format::scientific, precision, value);
    auto e = text.find(L'E');
    std::wstring mantissa = suppressZeros(text.substr(0, e), dimzin & 8);
    return mantissa + text.substr(e);
}

// Feet and inches: bits 0-3 of DIMZIN decide whether zero feet / zero inches are shown. The
// feet are a whole number, kept as a double: a huge length has more feet than an integer holds.
std::wstring feetAndInches(bool negative, double feet, const std::wstring& inches, bool inchesZero,
                           int dimzin) {
    int zeros = dimzin & 3;
    bool showZeroFeet = zeros == 1 || zeros == 2;
    bool showZeroInches = zeros == 1 || zeros == 3;
    bool showFeet = feet != 0 || showZeroFeet;
    bool showInches = !inchesZero || showZeroInches || !showFeet;
    std::wstring text;
    if (showFeet) {
        text = fixed(feet, 0) + L"'";
    }
    if (showInches) {
        if (showFeet) {
            text += L"-";
        }
        text += inches + L"\"";
    }
    bool zero = feet == 0 && inchesZero;
    return (negative && !zero ? L"-" : L"") + text;
}

std::wstring engineering(double value, int precision, int dimzin) {
    double magnitude = std::fabs(value);
    double scale = std::pow(10.0, precision);
    // Work in whole units of the last decimal so that rounding carries into the feet.
    double units = std::round(magnitude * scale);
    double perFoot = 12.0 * scale;
    double feet = std::floor(units / perFoot);
    double inchUnits = units - feet * perFoot;
    std::wstring inches = suppressZeros(fixed(inchUnits / scale, precision), dimzin & 8);
    return feetAndInches(value < 0, feet, inches, inchUnits == 0.0, dimzin);
}

// Whole inches and a reduced fraction of 1 / 2^precision: "6 1/2", "1/2", "6".
std::wstring fractionalInches(long long sixteenths, long long denominator) {
    long long whole = sixteenths / denominator;
    long long numerator = sixteenths % denominator;
    if (numerator == 0) {
        return std::to_wstring(whole);
    }
    long long d = denominator;
    while (numerator % 2 == 0 && d % 2 == 0) {
        numerator /= 2;
        d /= 2;
    }
    std::wstring fraction = std::to_wstring(numerator) + L"/" + std::to_wstring(d);
    return whole == 0 ? fraction : std::to_wstring(whole) + L" " + fraction;
}

std::wstring architectural(double value, int precision, int dimzin, bool withFeet) {
    long long denominator = 1LL << (precision > 8 ? 8 : precision);
    long long parts = std::llround(std::fabs(value) * static_cast<double>(denominator));
    if (!withFeet) {
        std::wstring text = fractionalInches(parts, denominator);
        return (value < 0 && parts != 0 ? L"-" : L"") + text;
    }
    long long perFoot = 12 * denominator;
    long long feet = parts / perFoot;
    long long rest = parts - feet * perFoot;
    return feetAndInches(value < 0, static_cast<double>(feet), fractionalInches(rest, denominator),
                         rest == 0, dimzin);
}

// Degrees, minutes and seconds with the host's precision steps: 0 whole degrees, 1-2 with
// minutes, 3-4 with seconds, 5-8 with decimals of seconds.
std::wstring degreesMinutesSeconds(double degrees, int precision) {
    if (precision <= 0) {
        return fixed(degrees, 0) + L"d";
    }
    long long d = static_cast<long long>(degrees);
    double minutes = (degrees - static_cast<double>(d)) * 60.0;
    if (precision <= 2) {
        long long m = static_cast<long long>(minutes + 0.5);
        if (m >= 60) {
            m -= 60;
            ++d;
        }
        return std::to_wstring(d) + L"d" + std::to_wstring(m) + L"'";
    }
    long long m = static_cast<long long>(minutes);
    double seconds = (minutes - static_cast<double>(m)) * 60.0;
    int decimals = precision <= 4 ? 0 : precision - 4;
    double scale = std::pow(10.0, decimals);
    double secondUnits = std::round(seconds * scale);
    if (secondUnits >= 60.0 * scale) {
        secondUnits -= 60.0 * scale;
        ++m;
    }
    if (m >= 60) {
        m -= 60;
        ++d;
    }
    return std::to_wstring(d) + L"d" + std::to_wstring(m) + L"'" +
           fixed(secondUnits / scale, decimals) + L"\"";
}

std::wstring bearing(double radians, int precision) {
    constexpr double kQuarter = std::numbers::pi / 2.0;
    double degrees = radians * 180.0 / std::numbers::pi;
    if (radians == 0.0) {
        return L"E";
    }
    if (radians == kQuarter) {
        return L"N";
    }
    if (radians == 2.0 * kQuarter) {
        return L"W";
    }
    if (radians == 3.0 * kQuarter) {
        return L"S";
    }
    const wchar_t* from = degrees < 180.0 ? L"N" : L"S";
    const wchar_t* to = (degrees < 90.0 || degrees > 270.0) ? L"E" : L"W";
    double offset = degrees < 90.0    ? 90.0 - degrees
                    : degrees < 180.0 ? degrees - 90.0
                    : degrees < 270.0 ? 270.0 - degrees
                                      : degrees - 270.0;
    return std::wstring(from) + L" " + degreesMinutesSeconds(offset, precision) + L" " + to;
}

}  // namespace

std::size_t decimalInto(double value, int precision, int dimzin, char (&buffer)[kDecimalRoom]) {
    return suppressZerosIn(buffer, fixedInto(value, precision, buffer), dimzin);
}

double normalisedAngle(double radians) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    double a = std::fmod(radians, kTwoPi);
    if (a < 0.0) {
        a += kTwoPi;
    }
    return a >= kTwoPi ? 0.0 : a;
}

std::optional<std::wstring> formatReal(double value, int unit, int precision, int dimzin) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    switch (unit) {
        case 1:
            return scientific(value, precision, dimzin);
        case 2: {
            char buffer[kDecimalRoom];
            const std::size_t size = decimalInto(value, precision, dimzin, buffer);
            return std::wstring(buffer, buffer + size);
        }
        case 3:
            return engineering(value, precision, dimzin);
        case 4:
            return architectural(value, precision, dimzin, true);
        case 5:
            return architectural(value, precision, dimzin, false);
        default:
            return std::nullopt;
    }
}

std::optional<std::wstring> formatAngle(double radians, int unit, int precision, int dimzin) {
    if (!std::isfinite(radians)) {
        return std::nullopt;
    }
    double a = normalisedAngle(radians);
    double degrees = a * 180.0 / std::numbers::pi;
    switch (unit) {
        case 0:
            return suppressZeros(fixed(degrees, precision), dimzin);
        case 1:
            return degreesMinutesSeconds(degrees, precision);
        case 2:
            return suppressZeros(fixed(a * 200.0 / std::numbers::pi, precision), dimzin) + L"g";
        case 3:
            return suppressZeros(fixed(a, precision), dimzin) + L"r";
        case 4:
            return bearing(a, precision);
        default:
            return std::nullopt;
    }
}

}  // namespace hostsim::detail

/*
 * Reads typed distances and angles with a small backtracking cursor. parseDistance and parseAngle
 * pick a grammar by unit number, run it from the start of the text and accept the result only when
 * the cursor has reached the end, so leftover characters, trailing blanks included, reject the
 * whole text. A text that fits no form gives an empty optional. Feet-and-inches forms come back in
 * inches and angles in radians.
 */
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <numbers>
#include <string>
#include <string_view>

#include "units/unit_texts.h"

namespace hostsim::detail {

namespace {

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Integers below 2^53 and powers of ten up to 10^22 are exact doubles.
constexpr std::uint64_t kExactDigitsBelow = std::uint64_t{1} << 53;
// 10^22 is 2^22 * 5^22, and 5^22 still fits in the 53 bits of a double's mantissa; 5^23 does not.
constexpr int kExactPowers = 22;
// Every product stored is exact, so repeated multiplication gathers no rounding error; the inexact
// 10^23 left after the last step is not stored.
constexpr auto kPowersOfTen = [] {
    std::array<double, kExactPowers + 1> powers{};
    double power = 1.0;
    for (double& p : powers) {
        p = power;
        power *= 10.0;
    }
    return powers;
}();

// A cursor over the text; every reader consumes only on success.
struct Reader {
    // Only a view: the characters must outlive the reader.
    std::wstring_view text;
    std::size_t at = 0;

    bool done() const { return at == text.size(); }
    // The L'\0' at the end stops the scanning loops without a bounds check of their own. For the
    // same reason take must not be asked for L'\0', which would match at the end and move the
    // cursor past it.
    wchar_t peek() const { return done() ? L'\0' : text[at]; }
    bool take(wchar_t c) {
        if (peek() == c) {
            ++at;
            return true;
        }
        return false;
    }
    // Only the text is folded, so c has to be given in lower case.
    bool takeFolded(wchar_t c) {
        if (!done() && std::towlower(static_cast<wint_t>(text[at])) == static_cast<wint_t>(c)) {
            ++at;
            return true;
        }
        return false;
    }
    void skipBlanks() {
        while (peek() == L' ') {
            ++at;
        }
    }

    // No digit at all gives an empty result, which lets fraction tell a missing number from a
    // zero.
    std::optional<unsigned long long> digits() {
        std::size_t start = at;
        unsigned long long v = 0;
        while (isDigit(peek())) {
            v = v * 10 + static_cast<unsigned long long>(text[at] - L'0');
            ++at;
        }
        if (at == start) {
            return std::nullopt;
        }
        return v;
    }

    // digits [. digits] | . digits, optionally with an exponent.
    std::optional<double> decimal(bool exponent) {
        std::size_t start = at;
        // The digits as one integer while it is exact in a double, and the decimals among them.
        std::uint64_t digitValue = 0;
        int decimals = 0;
        bool exact = true;
        const auto gather = [&](bool fractional) {
            bool any = false;
            while (isDigit(peek())) {
                // The limit is 900719925474099, so the largest value let through becomes at most
                // 9007199254740989, still below 2^53. Once a digit is refused, digitValue stays
                // put and all later digits are refused too.
                if (digitValue < kExactDigitsBelow / 10) {
                    digitValue = digitValue * 10 + static_cast<std::uint64_t>(text[at] - L'0');
                    decimals += fractional ? 1 : 0;
                } else {
                    exact = false;
                }
                // Refused digits are still consumed, because the slow path below converts the
                // whole span from start to at.
                ++at;
                any = true;
            }
            return any;
        };
        const bool whole = gather(false);
        bool fraction = false;
        // "5." and ".5" are both numbers, but a point with no digit on either side is not.
        if (peek() == L'.') {
            std::size_t point = at++;
            fraction = gather(true);
            if (!whole && !fraction) {
                at = point;
            }
        }
        if (!whole && !fraction) {
            at = start;
            return std::nullopt;
        }
        // "12.50" gives digitValue 1250 and decimals 2, so the scale is -2 and the result 1250 /
        // 100 = 12.5.
        int scale = -decimals;  // the value is digitValue * 10^scale
        if (exponent && (peek() == L'e' || peek() == L'E')) {
            ++at;
            const bool negative = peek() == L'-';
            if (peek() == L'+' || peek() == L'-') {
                ++at;
            }
            // The whole number is given back here, not just the exponent, so a caller never sees
            // the "1.5" of a broken "1.5E".
            if (!isDigit(peek())) {
                at = start;
                return std::nullopt;  // "1.5E" is no number
            }
            int power = 0;
            while (isDigit(peek())) {
                // Growth stops once power reaches 1000, so a long exponent cannot overflow the
                // int. The capped value is far outside the exact range, and the slow path reads
                // the exponent from the text again.
                power = power < 1000 ? power * 10 + (text[at] - L'0') : power;
                ++at;
            }
            scale += negative ? -power : power;
        }
        // The digits and the power of ten are exact doubles, so one multiplication or division
        // rounds as strtod rounds the text.
        if (exact && scale >= -kExactPowers && scale <= kExactPowers) {
            const auto digits = static_cast<double>(digitValue);
            return scale < 0 ? digits / kPowersOfTen[static_cast<std::size_t>(-scale)]
                             : digits * kPowersOfTen[static_cast<std::size_t>(scale)];
        }
        // Only digits, a point, "E" and a sign here: from_chars reads them as strtod would,
        // except out of range, where strtod gives the infinity or zero.
        const std::string narrow(text.begin() + static_cast<std::ptrdiff_t>(start),
                                 text.begin() + static_cast<std::ptrdiff_t>(at));
        double value = 0.0;
        // On a range error from_chars leaves value unchanged, hence the second conversion; it
        // needs the terminated string that narrow provides.
        if (std::from_chars(narrow.data(), narrow.data() + narrow.size(), value).ec !=
            std::errc{}) {
            value = std::strtod(narrow.c_str(), nullptr);
        }
        return value;
    }

    // At most one sign is taken, so "-+5" fails, and a sign without a number is given back.
    std::optional<double> signedDecimal(bool exponent) {
        std::size_t start = at;
        bool negative = take(L'-');
        if (!negative) {
            take(L'+');
        }
        auto v = decimal(exponent);
        if (!v) {
            at = start;
            return std::nullopt;
        }
        return negative ? -*v : *v;
    }

    // digits "/" digits with a non-zero denominator.
    std::optional<double> fraction() {
        // A number with no slash, or a zero denominator, rewinds to here so that inches can read
        // the same digits again as a decimal.
        std::size_t start = at;
        auto n = digits();
        if (n && take(L'/')) {
            auto d = digits();
            if (d && *d != 0) {
                return static_cast<double>(*n) / static_cast<double>(*d);
            }
        }
        at = start;
        return std::nullopt;
    }

    // Inches: a fraction, a number, or a whole number with a fraction after "-" or " ".
    std::optional<double> inches() {
        // The fraction has to be tried first: decimal would take the 1 of "1/2" and stop at the
        // slash. For "6 1/2" this attempt reads 6, finds no slash and rewinds; then decimal gives
        // 6 and the second fraction 0.5, together 6.5.
        if (auto f = fraction()) {
            return f;
        }
        auto whole = decimal(false);
        if (!whole) {
            return std::nullopt;
        }
        std::size_t afterWhole = at;
        if (take(L'-') || take(L' ')) {
            if (auto f = fraction()) {
                return *whole + *f;
            }
        }
        // A separator not followed by a fraction is given back, and the caller then decides
        // whether it may stand there.
        at = afterWhole;
        return whole;
    }
};

// The result is in inches, and a leading minus covers the total: "-5'-6 1/2" is -(5 * 12 + 6.5) =
// -66.5.
std::optional<double> feetAndInches(std::wstring_view text) {
    Reader r{text};
    bool negative = r.take(L'-');
    std::size_t start = r.at;
    // Feet first: a number followed by the foot mark.
    if (auto feet = r.decimal(false); feet && r.take(L'\'')) {
        double value = *feet * 12.0;
        if (!r.done()) {
            // The dash after the foot mark is optional, but once anything follows the mark, inches
            // must be readable: "5'" is 60, while "5'-" fails.
            r.take(L'-');
            auto inches = r.inches();
            if (!inches) {
                return std::nullopt;
            }
            r.take(L'"');
            value += *inches;
        }
        if (!r.done()) {
            return std::nullopt;
        }
        return negative ? -value : value;
    }
    // The attempt at feet may have consumed a number before finding no foot mark, so the inches
    // start over from after the sign.
    r.at = start;
    auto inches = r.inches();
    if (!inches) {
        return std::nullopt;
    }
    r.take(L'"');
    if (!r.done()) {
        return std::nullopt;
    }
    return negative ? -*inches : *inches;
}

constexpr double kDegree = std::numbers::pi / 180.0;

// D "d" [M "'" [S "\""]]: degrees with optional minutes and seconds; also "M'" or "S\"".
std::optional<double> degreesMinutesSeconds(Reader& r) {
    // Throughout, part holds a number that has been read but not yet claimed by a mark. "45d30'"
    // claims 45 and then 30, giving 45 + 30 / 60 = 45.5 degrees, returned in radians.
    std::size_t start = r.at;
    double total = 0.0;
    bool any = false;
    auto part = r.decimal(false);
    if (part && (r.take(L'd') || r.take(L'D'))) {
        total += *part;
        any = true;
        part = r.decimal(false);
    }
    if (part && r.take(L'\'')) {
        total += *part / 60.0;
        any = true;
        part = r.decimal(false);
    }
    if (part && r.take(L'"')) {
        total += *part / 3600.0;
        any = true;
        // Marks the seconds as claimed; otherwise the check below would reject them as a leftover
        // number.
        part.reset();
    }
    // A plain "45" or the 30 of "45d30" has no mark, so the cursor goes back and the caller can
    // try another form.
    if (!any || part) {
        r.at = start;
        return std::nullopt;
    }
    return total * kDegree;
}

// "N 45d30' E" (blanks optional), or a lone N, S, E or W.
std::optional<double> bearing(Reader& r) {
    std::size_t start = r.at;
    // At the end of the text peek gives L'\0', which is none of the four letters, so an empty text
    // fails here.
    wchar_t from = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(r.peek())));
    if (from != L'N' && from != L'S' && from != L'E' && from != L'W') {
        return std::nullopt;
    }
    ++r.at;
    if (r.done()) {
        switch (from) {
            case L'E':
                return 0.0;
            case L'N':
                return 90.0 * kDegree;
            case L'W':
                return 180.0 * kDegree;
            default:
                return 270.0 * kDegree;
        }
    }
    // E and W stand only alone; an angle is measured from N or S.
    if (from != L'N' && from != L'S') {
        r.at = start;
        return std::nullopt;
    }
    r.skipBlanks();
    std::optional<double> offset = degreesMinutesSeconds(r);
    if (!offset) {
        // The exponent is off because the E of "N45E" is the closing letter; with it on, decimal
        // would reject "45E" as an unfinished exponent.
        if (auto plain = r.decimal(false)) {
            offset = *plain * kDegree;
        }
    }
    r.skipBlanks();
    wchar_t to = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(r.peek())));
    if (!offset || (to != L'E' && to != L'W')) {
        r.at = start;
        return std::nullopt;
    }
    ++r.at;
    double o = *offset;
    double north = 90.0 * kDegree;
    double south = 270.0 * kDegree;
    // The offset turns from the first letter towards the second: "N 45d30' E" is 90 - 45.5 = 44.5
    // degrees, and "S 30 W" is 270 - 30 = 240 degrees.
    if (from == L'N') {
        return to == L'E' ? north - o : north + o;
    }
    return to == L'E' ? south + o : south - o;
}

}  // namespace

// Units 1 and 2 read the same text, exponent included, and 3 to 5 share the feet-and-inches
// grammar. A unit of -1 must be resolved beforehand, as it is rejected here.
std::optional<double> parseDistance(std::wstring_view text, int unit) {
    switch (unit) {
        case 1:
        case 2: {
            Reader r{text};
            auto v = r.signedDecimal(true);
            if (!v || !r.done()) {
                return std::nullopt;
            }
            return v;
        }
        case 3:
        case 4:
        case 5:
            return feetAndInches(text);
        default:
            return std::nullopt;
    }
}

std::optional<double> parseAngle(std::wstring_view text, int unit) {
    if (unit < 0 || unit > 4) {
        return std::nullopt;
    }
    Reader r{text};
    bool negative = r.take(L'-');
    std::size_t start = r.at;
    std::optional<double> value;
    // Marked degrees, minutes and seconds are accepted whatever the unit. They are tried first
    // because decimal would stop in front of the "d".
    if (auto dms = degreesMinutesSeconds(r); dms && r.done()) {
        value = dms;
    } else {
        // Needed even after a successful read, which may have stopped short of the end.
        r.at = start;
        if (auto number = r.decimal(true)) {
            // A g or r suffix overrides the unit, so "50g" is a quarter of pi under each of them.
            // Without a suffix, units 0, 1 and 4 take the number as degrees.
            if (r.takeFolded(L'g')) {
                value = *number * std::numbers::pi / 200.0;
            } else if (r.takeFolded(L'r')) {
                value = *number;
            } else if (unit == 2) {
                value = *number * std::numbers::pi / 200.0;
            } else if (unit == 3) {
                value = *number;
            } else {
                value = *number * kDegree;
            }
        } else if (!negative) {
            // Bearings take no minus sign; "-N" leaves value empty and fails below.
            value = bearing(r);
        }
    }
    if (!value || !r.done()) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

}  // namespace hostsim::detail

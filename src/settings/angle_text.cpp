// Angles as text in degrees, degrees-minutes-seconds, grads and radians, and such texts back
// to radians.
#include <cmath>
#include <cwchar>
#include <numbers>
#include <string>

#include <host/units.h>
#include <plinthos/system_variables.h>
#include <plinthos/units.h>
#include <win/format.h>

#include "settings/angle_text.h"
#include "settings/dimzin_override.h"

namespace {

// Precisions this library formats itself.
constexpr int kMaxPrecision = 8;
// Longest part of a degrees-minutes-seconds text.
constexpr std::size_t kMaxPart = 255;

// The terminator counts in size, so a size of 4 turns "12.50" into "12." and still returns RTNORM:
// a cut is not reported to the caller.
int writeCut(const std::wstring& formatted, wchar_t* text, std::size_t size) {
    if (text == nullptr || size == 0) {
        return RTERROR;
    }
    const std::size_t kept = formatted.size() < size - 1 ? formatted.size() : size - 1;
    std::wmemcpy(text, formatted.c_str(), kept);
    text[kept] = L'\0';
    return RTNORM;
}

// "%0.<decimals>f" made the way the format is built from the precision.
std::wstring fixedFormat(int decimals, const wchar_t* suffix) {
    // Decimals 2 and suffix "g" give "%0.2fg". The suffix goes through the second formatting too,
    // so a percent sign in it would be read as a conversion.
    return win::format(L"%%0.%df", decimals) + suffix;
}

// Only -1 asks for the system variable, AUNITS or AUPREC; other values stay as given, so the
// callers check the ranges afterwards.
bool readUnitAndPrecision(int& unit, int& precision) {
    short read = 0;
    if (unit == -1) {
        if (CCommonFun::moedGetVarEx(L"AUNITS", read) != RTNORM) {
            return false;
        }
        unit = read;
    }
    if (precision == -1) {
        if (CCommonFun::moedGetVarEx(L"AUPREC", read) != RTNORM) {
            return false;
        }
        precision = read;
    }
    return true;
}

// Degrees, minutes and seconds of a magnitude with the carries of rounding applied.
std::wstring dmsText(double degrees, int precision) {
    const bool negative = degrees < 0;
    const double magnitude = std::fabs(degrees);
    // The sign is judged on the rounded text: -0.4 gives "0d", not "-0d".
    if (precision == 0) {
        const std::wstring whole = win::format(L"%0.0f", magnitude);
        return (negative && whole != L"0" ? L"-" : L"") + whole + L"d";
    }
    double wholeDegrees = std::trunc(magnitude);
    const double minutes = (magnitude - wholeDegrees) * 60.0;
    int m = 0;
    std::wstring seconds;
    bool zero = false;
    // Precision 1 and 2 stop at whole minutes, 3 and 4 add whole seconds, and 5 upwards gives the
    // seconds precision - 4 decimals.
    if (precision <= 2) {
        m = static_cast<int>(std::lround(minutes));
        // Rounding can reach a full degree: 29.995 has 59.7 minutes, which round to 60 and become
        // 30d0'.
        if (m >= 60) {
            m -= 60;
            wholeDegrees += 1;
        }
        zero = m == 0 && wholeDegrees == 0;
    } else {
        // Truncated here, not rounded, because the remainder is shown as seconds.
        m = static_cast<int>(minutes);
        const double s = (minutes - m) * 60.0;
        if (precision <= 4) {
            int whole = static_cast<int>(std::lround(s));
            if (whole >= 60) {
                whole -= 60;
                ++m;
            }
            seconds = std::to_wstring(whole);
        } else {
            const std::wstring format = fixedFormat(precision - 4, L"");
            seconds = win::format(format.c_str(), s);
            // The carry must follow what is printed, so the text is read back. At precision 6,
            // 59.996 seconds print as "60.00" and turn into "0.00" with one minute more.
            const double shown = std::wcstod(seconds.c_str(), nullptr);
            if (shown >= 60.0) {
                seconds = win::format(format.c_str(), shown - 60.0);
                ++m;
            }
        }
        // Comes after the seconds because their carry may have just made m 60: 10d59'60" ends as
        // 11d0'0".
        if (m >= 60) {
            m -= 60;
            wholeDegrees += 1;
        }
        zero = m == 0 && wholeDegrees == 0 && std::wcstod(seconds.c_str(), nullptr) == 0.0;
    }
    // One sign for the whole angle, so angles above -1 degree keep theirs.
    std::wstring out = negative && !zero ? L"-" : L"";
    // For example, -12.5 at precision 3 gives -12d30'0".
    out += win::format(L"%0.0fd%d'", wholeDegrees, m);
    if (precision > 2) {
        out += seconds + L"\"";
    }
    return out;
}

}  // namespace

namespace wyutads::detail {

int dmsAngleF2S(double radians, int precision, wchar_t* text, std::size_t size) {
    if (text == nullptr || size == 0) {
        return RTERROR;
    }
    // Any unit but -1 keeps the helper from reading AUNITS; this format needs the precision alone.
    int unit = 0;
    // The range is tested after the lookup, so a precision taken from AUPREC is checked as well.
    if (!readUnitAndPrecision(unit, precision) || precision < 0 || precision > kMaxPrecision ||
        !std::isfinite(radians)) {
        return RTERROR;
    }
    return writeCut(dmsText(radians / std::numbers::pi * 180.0, precision), text, size);
}

}  // namespace wyutads::detail

namespace wyutads {

// No size comes in, so the caller's buffer must have room for kAngleTextBound characters,
// terminator included.
int dmsAngleF2S(double radians, int precision, wchar_t* text) {
    return detail::dmsAngleF2S(radians, precision, text, kAngleTextBound);
}

int angleF2S(double radians, int unit, int precision, wchar_t* text, int size) {
    if (!readUnitAndPrecision(unit, precision)) {
        return RTERROR;
    }
    if (unit < 0 || unit > 4) {
        return RTREJ;
    }
    // Handed over before the checks below: for this unit text, size and precision reach modbAngToS
    // as they are.
    if (unit == 4) {
        return modbAngToS(radians, 4, precision, text, size);
    }
    // Size is signed; a negative one would become a huge room in the cast below.
    if (text == nullptr || size <= 0) {
        return RTERROR;
    }
    const auto room = static_cast<std::size_t>(size);
    if (unit == 1) {
        return detail::dmsAngleF2S(radians, precision, text, room);
    }
    if (precision < 0 || precision > kMaxPrecision) {
        return RTERROR;
    }
    // A right angle at precision 2 gives "90.00" for unit 0, "100.00g" for unit 2 and "1.57r" for
    // unit 3, the one unit left for the default case.
    switch (unit) {
        case 0:
            return writeCut(win::format(fixedFormat(precision, L"").c_str(),
                                        radians / std::numbers::pi * 180.0),
                            text, room);
        case 2:
            return writeCut(win::format(fixedFormat(precision, L"g").c_str(),
                                        radians / std::numbers::pi * 200.0),
                            text, room);
        default:
            return writeCut(win::format(fixedFormat(precision, L"r").c_str(), radians), text, room);
    }
}

// Collects characters up to a mark, converts that part to degrees and adds it to the total: 12d30'
// is 12 + 0.5 = 12.5 degrees, about 0.2182 radians. The result is written on success only, which
// angleS2F relies on when it tries another reading after a failure.
int dmsAngleS2F(const wchar_t* text, double* radians) {
    if (text == nullptr || *text == L'\0' || radians == nullptr) {
        return RTERROR;
    }
    enum class Last { none, degrees, minutes };
    const bool negative = text[0] == L'-';
    Last last = Last::none;
    bool first = true;
    bool ended = false;
    double total = 0.0;
    std::wstring part;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        if (ended) {
            return RTERROR;  // anything after the seconds
        }
        const bool degreeMark = *c == L'd' || *c == L'D';
        if (!degreeMark && *c != L'\'' && *c != L'"') {
            if (part.size() == kMaxPart) {
                return RTERROR;
            }
            part.push_back(*c);
            continue;
        }
        if (part.empty()) {
            return RTNONE;
        }
        if (!isNumber(part.c_str())) {
            return RTERROR;
        }
        double value = std::wcstod(part.c_str(), nullptr);
        // The first part brings its own minus through wcstod; the later ones have to be given it,
        // so that -12d30' is -12.5 and not -11.5. Taking the sign from the text also keeps it for
        // -0d30'.
        if (negative && !first) {
            value = -value;
        }
        if (degreeMark) {
            // Degrees may only come first. Parts can be left out, though: 30' alone or 5d10" is
            // accepted.
            if (last != Last::none) {
                return RTERROR;
            }
            last = Last::degrees;
        } else if (*c == L'\'') {
            if (last != Last::none && last != Last::degrees) {
                return RTERROR;
            }
            value /= 60.0;
            last = Last::minutes;
        } else {
            value /= 3600.0;
            ended = true;
        }
        total += value;
        first = false;
        part.clear();
    }
    // A number without its closing mark is refused, so 12d30 fails, and so does a bare 12.
    if (!part.empty()) {
        return RTERROR;
    }
    *radians = total / 180.0 * std::numbers::pi;
    return RTNORM;
}

// Tries the readings in a fixed order: a bare number in the given unit, a number with a g or r
// suffix, marked degrees, and last the host's own conversion.
int angleS2F(const wchar_t* text, int unit, double* radians) {
    if (text == nullptr || radians == nullptr) {
        return RTERROR;
    }
    // Not -1, so AUPREC is not read; parsing has no use for a precision.
    int precision = 0;
    if (!readUnitAndPrecision(unit, precision)) {
        return RTERROR;
    }
    // Tests the untrimmed text. A number with blanks around it fails here, finds no mark in
    // dmsAngleS2F either and ends at modbAngToF.
    if (isNumber(text)) {
        const double x = std::wcstod(text, nullptr);
        switch (unit) {
            case 0:
            case 1:
            case 4:
                *radians = x / 180.0 * std::numbers::pi;
                return RTNORM;
            case 2:
                *radians = x / 200.0 * std::numbers::pi;
                return RTNORM;
            case 3:
                *radians = x;
                return RTNORM;
            // The unit's range matters here for bare numbers only; the suffix and marked forms
            // below ignore the unit.
            default:
                return RTREJ;
        }
    }
    std::wstring trimmed(text);
    const std::size_t begin = trimmed.find_first_not_of(L" \t");
    if (begin == std::wstring::npos) {
        return RTNONE;
    }
    trimmed = trimmed.substr(begin, trimmed.find_last_not_of(L" \t") - begin + 1);
    const wchar_t suffix = trimmed.back();
    // The suffix outranks the unit: "100g" is a right angle even when the unit is degrees.
    if (suffix == L'g' || suffix == L'G' || suffix == L'r' || suffix == L'R') {
        const std::wstring number = trimmed.substr(0, trimmed.size() - 1);
        if (number.empty()) {
            return RTNONE;
        }
        if (!isNumber(number.c_str())) {
            return RTERROR;
        }
        const double x = std::wcstod(number.c_str(), nullptr);
        *radians = (suffix == L'g' || suffix == L'G') ? x / 200.0 * std::numbers::pi : x;
        return RTNORM;
    }
    // Whatever the reason for a failure here, the host gets the text next, and its status is the
    // one returned.
    if (dmsAngleS2F(trimmed.c_str(), radians) == RTNORM) {
        return RTNORM;
    }
    return modbAngToF(trimmed.c_str(), unit, radians);
}

}  // namespace wyutads

// Reals and angles as text through the host's conversions, with DIMZIN set for each one.
#include <cmath>
#include <iterator>

#include <host/units.h>
#include <plinthos/system_variables.h>
#include <plinthos/units.h>

#include "settings/dimzin_override.h"
#include "settings/host_variable.h"

using wyutads::detail::DimzinOverride;
using wyutads::detail::shortVariableOr;

namespace wyutads::detail {

// The old DIMZIN is read in the initializer, before the body overwrites it; the other way round,
// the destructor would put back the override.
DimzinOverride::DimzinOverride(short value) : m_saved(shortVariableOr(L"DIMZIN", 0)) {
    ads_u_val v{};
    v.rint = value;
    writeVariable(L"DIMZIN", RTSHORT, v);
}

// Runs when the caller's scope ends, after its return expression has been evaluated, so the
// conversion there still sees the override. The object therefore has to be a named local.
DimzinOverride::~DimzinOverride() {
    ads_u_val v{};
    v.rint = m_saved;
    writeVariable(L"DIMZIN", RTSHORT, v);
}

// The result code is not looked at: the fallback is stored first and survives only if a failed
// read leaves it alone.
short shortVariableOr(const wchar_t* name, short fallback) {
    short value = fallback;
    CCommonFun::moedGetVarEx(name, value);
    return value;
}

}  // namespace wyutads::detail

namespace {

// Linear unit 1 of the host's conversions: scientific notation.
constexpr int kScientific = 1;
// Passed as unit or precision, it keeps the drawing's current setting.
constexpr int kCurrent = -1;

// Where solid properties in decimal units switch to scientific notation, by LUPREC: about
// where the decimal text would pass 16 significant digits.
struct ScientificSwitch {
    double bound;
    // Whether a magnitude equal to the bound already switches.
    bool inclusive;
};
// The index is LUPREC, 0 to 8, so the order of the rows matters.
constexpr ScientificSwitch kSolidSwitch[] = {
    {9999999999999990.0, false}, {99999999999999.9, true}, {9999999999999.99, false},
    {999999999999.999, true},    {99999999999.9999, true}, {9999999999.99999, false},
    {999999999.999999, true},    {99999999.9999999, true}, {9999999.99999999, false},
};

}  // namespace

namespace wyutads {

wchar_t* FormatReal(double value, wchar_t* text, int size) {
    const DimzinOverride dimzin(1);
    // The comparison is strict: 1e9 keeps the current units, 2e9 turns scientific.
    int unit = std::fabs(value) > 1e9 ? kScientific : kCurrent;
    // At 1e16 the drawing's own units decide, except feet and inches, which cannot show it.
    if (std::fabs(std::fabs(value) - 1e16) < 1e-6) {
        // Doubles near 1e16 lie 2 apart, so only 1e16 and -1e16 get here. If LUNITS cannot be
        // read, scientific notation stays.
        unit = shortVariableOr(L"LUNITS", kScientific);
        if (unit == 3 || unit == 4) {
            unit = kScientific;
        }
    }
    return modbRToS(value, unit, kCurrent, text, size) == RTNORM ? text : nullptr;
}

wchar_t* FormatAngle(double radians, wchar_t* text, int size) {
    const DimzinOverride dimzin(1);
    return modbAngToS(radians, kCurrent, kCurrent, text, size) == RTNORM ? text : nullptr;
}

// Unlike the functions using DimzinOverride, this one reports a failed change or restore of
// DIMZIN. An unreadable DIMZIN ends the call before anything is changed.
int moxdbRToS(const double& value, const int& unit, int precision, wchar_t* text, int size) {
    short kept = 0;
    if (text == nullptr || CCommonFun::moedGetVarEx(L"DIMZIN", kept) != RTNORM) {
        return RTERROR;
    }
    const bool converted = setVar(L"DIMZIN", short{0}) == RTNORM &&
                           modbRToS(value, unit, precision, text, size) == RTNORM;
    // Tried even when the conversion failed, so that DIMZIN does not stay at 0. If only this step
    // fails, the result is RTERROR although text has been written.
    const bool restored = setVar(L"DIMZIN", kept) == RTNORM;
    return converted && restored ? RTNORM : RTERROR;
}

int formatRealOf3dsolid(double value, wchar_t* text, int size, short zeroSuppression) {
    const short units = shortVariableOr(L"LUNITS", 0);
    const short precision = shortVariableOr(L"LUPREC", 0);
    const DimzinOverride dimzin(zeroSuppression);
    const double magnitude = std::fabs(value);
    bool scientific = false;
    // Other units, or a LUPREC outside the table, keep the current format. With LUPREC 2 the bound
    // is 9999999999999.99, so 1e13 becomes scientific and 5e12 does not.
    if (units == 2 && precision >= 0 && precision < static_cast<short>(std::size(kSolidSwitch))) {
        const ScientificSwitch& from = kSolidSwitch[precision];
        scientific = from.inclusive ? magnitude >= from.bound : magnitude > from.bound;
    }
    return modbRToS(value, scientific ? kScientific : kCurrent, kCurrent, text, size);
}

}  // namespace wyutads

namespace CCommonFun {

int modbRToSEx(const double& value, wchar_t* text, int size, int unit, int precision) {
    if (text == nullptr) {
        return RTNONE;
    }
    const DimzinOverride dimzin(1);
    return modbRToS(value, unit, precision, text, size);
}

// Angles are converted here with DIMZIN 0, while FormatAngle uses 1.
int modbAngToSEx(const double& value, wchar_t* text, int size, int unit, int precision) {
    if (text == nullptr) {
        return RTNONE;
    }
    const DimzinOverride dimzin(0);
    return modbAngToS(value, unit, precision, text, size);
}

int modbSmartRToS(const double& value, wchar_t* text, int size) {
    if (text == nullptr) {
        return RTNONE;
    }
    const short units = shortVariableOr(L"LUNITS", 2);
    // This start value serves the units without a case. An unreadable LUNITS counts as 2 and gets
    // 1e11.
    double threshold = 1e10;
    switch (units) {
        case 2:
        case 4:
            threshold = 1e11;
            break;
        case 3:
            threshold = 1e9;
            break;
        case 5:
            threshold = 1e12;
            break;
        default:
            break;
    }
    const DimzinOverride dimzin(1);
    // The value itself, not its magnitude: large negative values keep the current units.
    const int unit = value >= threshold && units > 1 ? kScientific : kCurrent;
    return modbRToS(value, unit, kCurrent, text, size);
}

// An ANGBASE that cannot be read counts as 0.
double moGetAngBase() {
    double base = 0.0;
    return moedGetVarEx(L"ANGBASE", base) == RTNORM ? base : 0.0;
}

}  // namespace CCommonFun

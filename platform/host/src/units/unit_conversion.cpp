/*
 * Converts a number between two units given by name. Each name is looked up, without regard to
 * case, in a table of sizes in metres or radians, and the value is scaled by the ratio of the two
 * sizes if both are of the same kind.
 */
#include <host/unit_conversion.h>

#include <cwctype>
#include <numbers>
#include <string>

#include <sdk/resbuf.h>

namespace {

enum class Kind { length, angle };

struct Unit {
    const wchar_t* name;
    Kind kind;
    double base;  // size in the kind's base unit: metres, radians
};

// Each accepted spelling has its own row. Names must be in upper case, since find folds only the
// name it is asked for.
constexpr Unit kUnits[] = {
    {L"MILLIMETER", Kind::length, 0.001},
    {L"MILLIMETERS", Kind::length, 0.001},
    {L"MM", Kind::length, 0.001},
    {L"CENTIMETER", Kind::length, 0.01},
    {L"CENTIMETERS", Kind::length, 0.01},
    {L"CM", Kind::length, 0.01},
    {L"METER", Kind::length, 1.0},
    {L"METERS", Kind::length, 1.0},
    {L"M", Kind::length, 1.0},
    {L"KILOMETER", Kind::length, 1000.0},
    {L"KILOMETERS", Kind::length, 1000.0},
    {L"KM", Kind::length, 1000.0},
    {L"INCH", Kind::length, 0.0254},
    {L"INCHES", Kind::length, 0.0254},
    {L"IN", Kind::length, 0.0254},
    {L"FOOT", Kind::length, 0.3048},
    {L"FEET", Kind::length, 0.3048},
    {L"FT", Kind::length, 0.3048},
    {L"YARD", Kind::length, 0.9144},
    {L"YARDS", Kind::length, 0.9144},
    {L"MILE", Kind::length, 1609.344},
    {L"MILES", Kind::length, 1609.344},
    {L"RADIAN", Kind::angle, 1.0},
    {L"RADIANS", Kind::angle, 1.0},
    {L"DEGREE", Kind::angle, std::numbers::pi / 180.0},
    {L"DEGREES", Kind::angle, std::numbers::pi / 180.0},
    {L"GRAD", Kind::angle, std::numbers::pi / 200.0},
    {L"GRADS", Kind::angle, std::numbers::pi / 200.0},
};

// The result points into the constant table, so nobody has to free it; a null or unknown name
// gives null.
const Unit* find(const wchar_t* name) {
    if (!name) {
        return nullptr;
    }
    std::wstring folded = name;
    for (wchar_t& c : folded) {
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    for (const Unit& unit : kUnits) {
        if (folded == unit.name) {
            return &unit;
        }
    }
    return nullptr;
}

}  // namespace

int moutCvUnit(double value, const wchar_t* oldUnit, const wchar_t* newUnit, double* result) {
    const Unit* from = find(oldUnit);
    const Unit* to = find(newUnit);
    // The null checks come before the kinds are compared, and a failed call leaves the result
    // unwritten. One INCH to MM is 1 * 0.0254 / 0.001 = 25.4.
    if (!from || !to || from->kind != to->kind || !result) {
        return RTERROR;
    }
    *result = value * from->base / to->base;
    return RTNORM;
}

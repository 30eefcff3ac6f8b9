/*
 * Carries the public conversions between numbers and text, and records each call. The entry points
 * at the end pass through toText or fromText, which replace a unit or precision of -1 with the
 * current system variable, call the formatters and parsers in hostsim::detail, and hand the
 * outcome to one shared call log. A log entry is a small record of plain values plus a function
 * that renders it as text.
 */
#include <host/units.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hostsim/system_variables.h"
#include "hostsim/units.h"
#include "system_variables/variable_table.h"
#include "text/number_text.h"
#include "units/unit_texts.h"

namespace hostsim {

namespace {

// Created on first use and shared by all conversions; unitsLog hands out this same object and
// resetUnits empties it.
winsim::CallLog& log() {
    static winsim::CallLog calls;
    return calls;
}

// The variables the conversions read on every call.
const detail::VariableHandle dimzinVariable(L"DIMZIN");
const detail::VariableHandle lunitsVariable(L"LUNITS");
const detail::VariableHandle luprecVariable(L"LUPREC");
const detail::VariableHandle aunitsVariable(L"AUNITS");
const detail::VariableHandle auprecVariable(L"AUPREC");

// The variable when it reads as an integer, else the fallback.
int integerVariable(const wchar_t* name, int fallback) {
    return detail::VariableHandle(name).integer(fallback);
}

// Keeps a null text distinguishable from an empty one in the log.
std::wstring quoted(const wchar_t* text) {
    return text ? L"\"" + std::wstring(text) + L"\"" : L"(null)";
}

// size counts the terminator too, so five characters need a size of at least 6. A result that does
// not fit is not cut short: the buffer is emptied and the call fails.
int writeText(const std::optional<std::wstring>& result, wchar_t* text, int size) {
    if (!text || size <= 0) {
        return RTERROR;
    }
    if (!result || result->size() >= static_cast<std::size_t>(size)) {
        text[0] = L'\0';
        return RTERROR;
    }
    result->copy(text, result->size());
    text[result->size()] = L'\0';
    return RTNORM;
}

// -1 asks for the current system variable; 16 is the largest precision the exact path of the
// fixed-point formatter covers.
bool validPrecision(int precision) {
    return precision >= -1 && precision <= 16;
}

// What a conversion to text was given and decided, for its log text.
struct ToTextCall {
    double value;
    int unit, precision, size, dimzin, status;
    // unit and precision above stay as the caller gave them, -1 included, for the log; these hold
    // the settled values that formatting uses.
    int resolvedUnit, resolvedPrecision;
    bool angle;
};

// The resolved fields must be filled in first, since the formatters do not know -1 as a unit.
std::optional<std::wstring> formatted(const ToTextCall& call) {
    return call.angle ? detail::formatAngle(call.value, call.resolvedUnit, call.resolvedPrecision,
                                            call.dimzin)
                      : detail::formatReal(call.value, call.resolvedUnit, call.resolvedPrecision,
                                           call.dimzin);
}

std::wstring toTextArgs(const winsim::RawArgs& args) {
    // Everything needed, DIMZIN included, comes from the record, so neither the caller's buffer
    // nor the current variables are consulted for the text.
    const auto call = args.value<ToTextCall>();
    // The text written is made again from the same settled values.
    const std::optional<std::wstring> written =
        call.status == RTNORM ? formatted(call) : std::nullopt;
    return L"value=" + text::number(call.value) + L" unit=" + std::to_wstring(call.unit) +
           L" precision=" + std::to_wstring(call.precision) + L" size=" +
           std::to_wstring(call.size) + L" dimzin=" + std::to_wstring(call.dimzin) + L" -> " +
           std::to_wstring(call.status) + (written ? L" " + quoted(written->c_str()) : L"");
}

// Decimal units, the common case, are written without a text in between.
int writeDecimal(const ToTextCall& call, wchar_t* text, int size) {
    // Relies on toText having checked for a finite value, a non-null text and a positive size. The
    // outcome matches writeText: the terminator must fit, or the buffer is emptied.
    char buffer[detail::kDecimalRoom];
    const std::size_t length =
        detail::decimalInto(call.value, call.resolvedPrecision, call.dimzin, buffer);
    if (length >= static_cast<std::size_t>(size)) {
        text[0] = L'\0';
        return RTERROR;
    }
    std::copy(buffer, buffer + length, text);
    text[length] = L'\0';
    return RTNORM;
}

int toText(const char* function, double value, int unit, int precision, wchar_t* text, int size,
           bool angle) {
    // The initialisers follow the order of the struct's fields. DIMZIN is read once here, so the
    // text written and the text logged agree on it.
    ToTextCall call{value,   unit, precision, size, dimzinVariable.integer(0),
                    RTERROR, unit, precision, angle};
    if (validPrecision(precision)) {
        if (angle) {
            call.resolvedUnit = unit == -1 ? detail::currentAngleUnit() : unit;
            call.resolvedPrecision = precision == -1 ? detail::currentAnglePrecision() : precision;
        } else {
            call.resolvedUnit = unit == -1 ? detail::currentLinearUnit() : unit;
            call.resolvedPrecision = precision == -1 ? detail::currentLinearPrecision() : precision;
        }
        // Calls that fail one of these conditions take the general route, where formatted gives
        // nothing for a non-finite value and writeText deals with a missing buffer.
        if (!angle && call.resolvedUnit == 2 && std::isfinite(value) && text && size > 0) {
            call.status = writeDecimal(call, text, size);
        } else {
            call.status = writeText(formatted(call), text, size);
        }
    } else {
        // With no result to write, this only empties the buffer, if there is one, and reports the
        // error.
        call.status = writeText(std::nullopt, text, size);
    }
    // Reached on every path, so failed calls are logged as well.
    log().addRaw(function, call, toTextArgs);
    return call.status;
}

// What a conversion from text was given and found, for its log text (the text itself is kept
// beside it).
struct FromTextCall {
    int unit, dimzin, status;
    // The logged text is empty for both a null and an empty argument; this flag tells them apart.
    bool given;
    double value;
};

std::wstring fromTextArgs(const winsim::RawArgs& args) {
    const auto call = args.value<FromTextCall>();
    const std::wstring typed(args.texts[0]);
    return L"text=" + (call.given ? quoted(typed.c_str()) : quoted(nullptr)) + L" unit=" +
           std::to_wstring(call.unit) + L" dimzin=" + std::to_wstring(call.dimzin) + L" -> " +
           std::to_wstring(call.status) +
           (call.status == RTNORM ? L" " + text::number(call.value) : L"");
}

int fromText(const char* function, const wchar_t* text, int unit, double* out, bool angle,
             bool raw) {
    int dimzin = dimzinVariable.integer(0);
    // A string_view must not be built from a null pointer, so null becomes an empty view.
    const std::wstring_view typed = text ? std::wstring_view(text) : std::wstring_view();
    std::optional<double> value;
    if (text && out) {
        if (angle) {
            value = detail::parseAngle(typed, unit == -1 ? detail::currentAngleUnit() : unit);
            // The raw form counts from ANGBASE, backwards when ANGDIR is 1, and is not reduced to
            // one turn. With a base of 90 degrees, a typed 30 gives 60 for ANGDIR 1 and 120
            // otherwise.
            if (value && raw) {
                double base = realVariable(L"ANGBASE");
                value = integerVariable(L"ANGDIR", 0) == 1 ? base - *value : base + *value;
            } else if (value) {
                // Brings the angle into the range from 0 up to, but not including, a full turn:
                // -90 degrees becomes 270.
                value = detail::normalisedAngle(*value);
            }
        } else {
            value = detail::parseDistance(typed, unit == -1 ? detail::currentLinearUnit() : unit);
        }
    }
    // The 0.0 is only a filler for a failed call; fromTextArgs shows the value only when the
    // status is RTNORM.
    const FromTextCall call{unit, dimzin, value ? RTNORM : RTERROR, text != nullptr,
                            value.value_or(0.0)};
    // On failure the caller's variable keeps its old value, unlike the text buffer in toText,
    // which is emptied.
    if (value) {
        *out = *value;
    }
    log().addRaw(function, call, fromTextArgs, typed);
    return call.status;
}

}  // namespace

namespace detail {

// The argument in each of these four is the fallback for when the variable does not read as an
// integer: decimal units with precision 4 for lengths, and degrees with precision 0 for angles.
int currentLinearUnit() {
    return lunitsVariable.integer(2);
}
int currentLinearPrecision() {
    return luprecVariable.integer(4);
}
int currentAngleUnit() {
    return aunitsVariable.integer(0);
}
int currentAnglePrecision() {
    return auprecVariable.integer(0);
}

}  // namespace detail

winsim::CallLog& unitsLog() {
    return log();
}

// Clears only the recorded calls; the system variables keep their values.
void resetUnits() {
    log().clear();
}

}  // namespace hostsim

int modbRToS(double value, int unit, int precision, wchar_t* text, int size) {
    return hostsim::toText("modbRToS", value, unit, precision, text, size, false);
}

int modbAngToS(double radians, int unit, int precision, wchar_t* text, int size) {
    return hostsim::toText("modbAngToS", radians, unit, precision, text, size, true);
}

int modbDisToF(const wchar_t* text, int unit, double* value) {
    return hostsim::fromText("modbDisToF", text, unit, value, false, false);
}

// Gives an angle within one turn and ignores ANGBASE and ANGDIR; modbRawAngToF applies both.
int modbAngToF(const wchar_t* text, int unit, double* radians) {
    return hostsim::fromText("modbAngToF", text, unit, radians, true, false);
}

int modbRawAngToF(const wchar_t* text, int unit, double* radians) {
    return hostsim::fromText("modbRawAngToF", text, unit, radians, true, true);
}

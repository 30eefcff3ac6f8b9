#include <host/units.h>

#include <string>

#include "hostsim/system_variables.h"
#include "hostsim/units.h"
#include "text/number_text.h"
#include "units/unit_texts.h"

namespace hostsim {

namespace {

winsim::CallLog& log() {
    static winsim::CallLog calls;
    return calls;
}

// The variable when it reads as an integer, else the fallback.
int integerVariable(const wchar_t* name, int fallback) {
    resbuf rb{};
    if (!variable(name, rb) || (rb.restype != RTSHORT && rb.restype != RTLONG)) {
        return fallback;
    }
    return rb.restype == RTSHORT ? rb.resval.rint : rb.resval.rlong;
}

std::wstring quoted(const wchar_t* text) {
    return text ? L"\"" + std::wstring(text) + L"\"" : L"(null)";
}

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

bool validPrecision(int precision) {
    return precision >= -1 && precision <= 16;
}

int toText(const char* function, double value, int unit, int precision, wchar_t* text, int size,
           bool angle) {
    int dimzin = integerVariable(L"DIMZIN", 0);
    int u = unit;
    int p = precision;
    std::optional<std::wstring> result;
    if (validPrecision(precision)) {
        if (angle) {
            u = unit == -1 ? detail::currentAngleUnit() : unit;
            p = precision == -1 ? detail::currentAnglePrecision() : precision;
            result = detail::formatAngle(value, u, p, dimzin);
        } else {
            u = unit == -1 ? detail::currentLinearUnit() : unit;
            p = precision == -1 ? detail::currentLinearPrecision() : precision;
            result = detail::formatReal(value, u, p, dimzin);
        }
    }
    int status = writeText(result, text, size);
    std::wstring written = status == RTNORM ? std::move(*result) : std::wstring();
    log().addFormatted(function, [=, written = std::move(written)] {
        return L"value=" + text::number(value) + L" unit=" + std::to_wstring(unit) +
               L" precision=" + std::to_wstring(precision) + L" size=" + std::to_wstring(size) +
               L" dimzin=" + std::to_wstring(dimzin) + L" -> " + std::to_wstring(status) +
               (status == RTNORM ? L" " + quoted(written.c_str()) : L"");
    });
    return status;
}

int fromText(const char* function, const wchar_t* text, int unit, double* out, bool angle,
             bool raw) {
    int dimzin = integerVariable(L"DIMZIN", 0);
    std::optional<double> value;
    if (text && out) {
        if (angle) {
            value = detail::parseAngle(text, unit == -1 ? detail::currentAngleUnit() : unit);
            if (value && raw) {
                double base = realVariable(L"ANGBASE");
                value = integerVariable(L"ANGDIR", 0) == 1 ? base - *value : base + *value;
            } else if (value) {
                value = detail::normalisedAngle(*value);
            }
        } else {
            value = detail::parseDistance(text, unit == -1 ? detail::currentLinearUnit() : unit);
        }
    }
    int status = value ? RTNORM : RTERROR;
    if (value) {
        *out = *value;
    }
    const bool given = text != nullptr;
    std::wstring typed = given ? text : L"";
    log().addFormatted(function, [=, typed = std::move(typed)] {
        return L"text=" + (given ? quoted(typed.c_str()) : quoted(nullptr)) + L" unit=" +
               std::to_wstring(unit) + L" dimzin=" + std::to_wstring(dimzin) + L" -> " +
               std::to_wstring(status) + (value ? L" " + text::number(*value) : L"");
    });
    return status;
}

}  // namespace

namespace detail {

int currentLinearUnit() {
    return integerVariable(L"LUNITS", 2);
}
int currentLinearPrecision() {
    return integerVariable(L"LUPREC", 4);
}
int currentAngleUnit() {
    return integerVariable(L"AUNITS", 0);
}
int currentAnglePrecision() {
    return integerVariable(L"AUPREC", 0);
}

}  // namespace detail

winsim::CallLog& unitsLog() {
    return log();
}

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

int modbAngToF(const wchar_t* text, int unit, double* radians) {
    return hostsim::fromText("modbAngToF", text, unit, radians, true, false);
}

int modbRawAngToF(const wchar_t* text, int unit, double* radians) {
    return hostsim::fromText("modbRawAngToF", text, unit, radians, true, true);
}

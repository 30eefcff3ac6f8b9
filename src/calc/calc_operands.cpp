#include "calc/calc_operands.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <numbers>
#include <optional>

#include <host/script_symbols.h>
#include <host/unit_conversion.h>
#include <host/units.h>
#include <plinthos/system_variables.h>

#include "calc/calc_tokens.h"
#include "calc/calc_values.h"
#include "settings/host_variable.h"

namespace calc::detail {

namespace {

bool startsWithDigit(const wchar_t* token) {
    return token[0] >= L'0' && token[0] <= L'9';
}

bool startsWithLetter(const wchar_t* token) {
    return token[0] >= L'A' && token[0] <= L'Z';
}

bool holds(const wchar_t* token, wchar_t ch) {
    return std::wcschr(token, ch) != nullptr;
}

// The element type of a token character; "*" and "@" mean the world and last-point marks
// of a vector when they open it.
int characterType(wchar_t ch, int previous) {
    const int type = tokenCharIndex(ch);
    if (type == CMoElement::kLastPointPrefix) {
        return previous == CMoElement::kOpenBracket ? CMoElement::kLastPointPrefix
                                                    : CMoElement::kLastPoint;
    }
    if (type == CMoElement::kMultiply &&
        (previous == CMoElement::kOpenBracket || previous == CMoElement::kLastPointPrefix)) {
        return CMoElement::kWorldPrefix;
    }
    return type;
}

enum class Read { no, yes, failed };

// What a reader's answer decides: true when it read the token, false when it failed on it;
// nothing when the token is not of its kind.
std::optional<bool> decided(Read read) {
    if (read == Read::no) {
        return std::nullopt;
    }
    return read == Read::yes;
}

// A distance in decimal units, else in feet and inches (which then become the units of the
// result text).
Read readNumber(Context& context, const wchar_t* token, Value& out) {
    double value = 0.0;
    if (modbDisToF(token, 2, &value) != RTNORM) {
        if (modbDisToF(token, 3, &value) != RTNORM) {
            return Read::no;
        }
        context.outputUnit = 3;
    }
    if ((value > static_cast<double>(INT_MAX) || value < static_cast<double>(INT_MIN)) &&
        !holds(token, L'.') && !holds(token, L'E')) {
        context.fail(integerRange());
        return Read::failed;
    }
    return makeReal(context, value, out) ? Read::yes : Read::failed;
}

// An angle such as 30D15' or 100G, in degrees measured from the X axis; the host reads it
// from ANGBASE in the direction of ANGDIR.
Read readAngle(Context& context, const wchar_t* token, Value& out) {
    double radians = 0.0;
    if (modbRawAngToF(token, 1, &radians) != RTNORM) {
        return Read::no;
    }
    double base = 0.0;
    short direction = 0;
    wyutads::getVar(L"ANGBASE", base);
    wyutads::getVar(L"ANGDIR", direction);
    const double turned = direction == 1 ? base - radians : radians - base;
    return makeReal(context, turned * 180.0 / std::numbers::pi, out) ? Read::yes : Read::failed;
}

// A LISP symbol holding a number or a point. Integers become reals, so that the operators,
// which take reals and vectors only, accept them.
Read readLispSymbol(Context& context, const wchar_t* token, Value& out) {
    resbuf* value = nullptr;
    if (moedGetSym(token, &value) != RTNORM || !value) {
        odutRelRb(value);
        return Read::no;
    }
    bool made = false;
    Read read = Read::yes;
    switch (value->restype) {
        case RTREAL:
            made = makeReal(context, value->resval.rreal, out);
            break;
        case RTSHORT:
            made = makeReal(context, value->resval.rint, out);
            break;
        case RTLONG:
            made = makeReal(context, value->resval.rlong, out);
            break;
        case RT3DPOINT:
            made = makeVector(
                context,
                {value->resval.rpoint[0], value->resval.rpoint[1], value->resval.rpoint[2]}, out);
            break;
        default:
            read = Read::no;
            made = true;
    }
    odutRelRb(value);
    return made ? read : Read::failed;
}

bool isSystemVariable(const wchar_t* token) {
    return wyutads::detail::HostVariable(token).read();
}

bool isUnitName(const wchar_t* token) {
    double converted = 0.0;
    return moutCvUnit(1.0, token, token, &converted) == RTNORM;
}

// A text value holding the token; false when it cannot be made.
bool makeText(Context& context, const wchar_t* token, Value& out) {
    resbuf* text = odutNewRb(RTSTR);
    if (!text) {
        return context.fail(kSyntaxError);
    }
    if (odutNewString(token, text->resval.rstring) != RTNORM) {
        odutRelRb(text);
        return context.fail(kSyntaxError);
    }
    takeBuffer(context, text, out);
    return true;
}

// A name: a function, a global ("$" first), a LISP symbol, or a system variable or unit
// name, which stand for themselves as texts (function arguments).
//
// A "$" inside a name (A$B) does not make it a global: assignments accept such a name as a
// LISP symbol, so it is read back as one.
bool readName(Context& context, const wchar_t* token, Element& element) {
    if (!context.functions.empty()) {
        if (auto f = context.functions.find(CString(token)); f != context.functions.end()) {
            element.type = CMoElement::kFunction;
            element.function = f->second.get();
            return true;
        }
    }
    element.type = CMoElement::kValue;
    if (token[0] == kGlobalPrefix[0]) {
        auto global = context.globals.find(CString(token));
        if (global == context.globals.end()) {
            return context.fail(kUndefinedGlobal);
        }
        resbuf* copy = copyValue(global->second);
        if (!copy) {
            return context.fail(kSyntaxError);
        }
        takeBuffer(context, copy, element.value);
        return true;
    }
    if (auto done = decided(readLispSymbol(context, token, element.value))) {
        return *done;
    }
    if (isSystemVariable(token) || (startsWithLetter(token) && isUnitName(token))) {
        return makeText(context, token, element.value);
    }
    if (!startsWithDigit(token)) {
        return context.fail(formatted(kLispNoValue, token));
    }
    return context.fail(kSyntaxError);
}

bool convertOperand(Context& context, const wchar_t* token, Element& element) {
    for (const wchar_t* at = token; *at; ++at) {
        if (isIllegalChar(*at)) {
            return context.fail(formatted(kIllegalCharacter, CString(*at)));
        }
    }
    element.type = CMoElement::kValue;
    if (std::wcscmp(token, kPiName.GetString()) == 0) {
        return makeReal(context, std::numbers::pi, element.value);
    }
    for (auto reader : {readNumber, readAngle}) {
        if (auto done = decided(reader(context, token, element.value))) {
            return *done;
        }
    }
    if (holds(token, L'.')) {
        return context.fail(kRealPoint);
    }
    return readName(context, token, element);
}

}  // namespace

bool convertTokens(Context& context) {
    ElementList& list = context.list;
    list.elements.clear();
    list.elements.reserve(list.tokens.size() + 1);
    int previous = CMoElement::kEnd;
    for (const Token token : list.tokens) {
        Element element;
        if (token.size() == 1 && tokenCharIndex(token[0]) >= 0) {
            element.type = characterType(token[0], previous);
        } else {
            list.scratch.assign(token);
            if (!convertOperand(context, list.scratch.c_str(), element)) {
                return false;
            }
        }
        previous = element.type;
        list.elements.push_back(element);
    }
    list.elements.push_back(Element{});
    return true;
}

}  // namespace calc::detail

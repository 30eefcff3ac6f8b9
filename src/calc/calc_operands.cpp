#include "calc/calc_operands.h"

#include <climits>
#include <cmath>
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

bool startsWithDigit(const CString& token) {
    return token[0] >= L'0' && token[0] <= L'9';
}

bool startsWithLetter(const CString& token) {
    return token[0] >= L'A' && token[0] <= L'Z';
}

// The element type of a token character; "*" and "@" mean the world and last-point marks
// of a vector when they open it.
int characterType(wchar_t ch, int previous) {
    const int type = kTokenChars.Find(ch);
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

// What a reader read, appended: true when it read a value, false when it failed; nothing
// when the token is not of its kind.
std::optional<bool> appendRead(Read read, ValuePtr& value, ElementList& list) {
    if (read == Read::no) {
        return std::nullopt;
    }
    if (read == Read::yes) {
        list.append(std::move(value));
    }
    return read == Read::yes;
}

// A distance in decimal units, else in feet and inches (which then become the units of the
// result text).
Read readNumber(Context& context, const CString& token, ValuePtr& out) {
    double value = 0.0;
    if (modbDisToF(token, 2, &value) != RTNORM) {
        if (modbDisToF(token, 3, &value) != RTNORM) {
            return Read::no;
        }
        context.outputUnit = 3;
    }
    if (token.Find(L'.') < 0 && token.Find(L'E') < 0 &&
        (value > static_cast<double>(INT_MAX) || value < static_cast<double>(INT_MIN))) {
        context.fail(integerRange());
        return Read::failed;
    }
    return makeReal(context, value, out) ? Read::yes : Read::failed;
}

// An angle such as 30D15' or 100G, in degrees measured from the X axis; the host reads it
// from ANGBASE in the direction of ANGDIR.
Read readAngle(Context& context, const CString& token, ValuePtr& out) {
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
Read readLispSymbol(Context& context, const CString& token, ValuePtr& out) {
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

bool isSystemVariable(const CString& token) {
    return wyutads::detail::HostVariable(token).read();
}

bool isUnitName(const CString& token) {
    double converted = 0.0;
    return moutCvUnit(1.0, token, token, &converted) == RTNORM;
}

// A name: a function, a global ("$" first), a LISP symbol, or a system variable or unit
// name, which stand for themselves as texts (function arguments).
//
// A "$" inside a name (A$B) does not make it a global: assignments accept such a name as a
// LISP symbol, so it is read back as one.
bool readName(Context& context, const CString& token, ElementList& list) {
    if (auto f = context.functions.find(token); f != context.functions.end()) {
        list.append(std::make_unique<CMoElementFunc>(f->second.get()));
        return true;
    }
    ValuePtr value;
    if (token[0] == kGlobalPrefix[0]) {
        auto global = context.globals.find(token);
        if (global == context.globals.end()) {
            return context.fail(kUndefinedGlobal);
        }
        resbuf* copy = copyValue(global->second);
        if (!copy) {
            return context.fail(kSyntaxError);
        }
        list.append(std::make_unique<CMoElementNum>(copy));
        return true;
    }
    if (auto read = appendRead(readLispSymbol(context, token, value), value, list)) {
        return *read;
    }
    if (isSystemVariable(token) || (startsWithLetter(token) && isUnitName(token))) {
        list.append(std::make_unique<CMoElementNum>(token));
        return true;
    }
    if (!startsWithDigit(token)) {
        return context.fail(formatted(kLispNoValue, token));
    }
    return context.fail(kSyntaxError);
}

bool convertOperand(Context& context, const CString& token, ElementList& list) {
    if (const int at = token.FindOneOf(kIllegalChars); at >= 0) {
        return context.fail(formatted(kIllegalCharacter, CString(token[at])));
    }
    ValuePtr value;
    if (token == kPiName) {
        list.append(std::make_unique<CMoElementNum>(std::numbers::pi));
        return true;
    }
    if (auto read = appendRead(readNumber(context, token, value), value, list)) {
        return *read;
    }
    if (auto read = appendRead(readAngle(context, token, value), value, list)) {
        return *read;
    }
    if (token.Find(L'.') >= 0) {
        return context.fail(kRealPoint);
    }
    return readName(context, token, list);
}

}  // namespace

bool convertTokens(Context& context, const std::vector<CString>& tokens, ElementList& list) {
    for (const CString& token : tokens) {
        if (token.GetLength() == 1 && kTokenChars.Find(token[0]) >= 0) {
            const int type = characterType(token[0], typeAt(std::prev(list.tail())));
            list.append(std::make_unique<CMoElement>(token, type));
        } else if (!convertOperand(context, token, list)) {
            return false;
        }
    }
    return true;
}

}  // namespace calc::detail

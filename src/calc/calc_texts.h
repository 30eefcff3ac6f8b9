// The calculator's user texts: resource ids with their built-in fallbacks.
#pragma once

#include <win/cstring.h>

namespace calc::detail {

enum TextId : unsigned {
    kOperandTypesDiffer = 20104,  // "+" and "-" need operands of one type
    kSyntaxError = 20105,
    kMissingBracket = 20106,  // formatted with ")" or "]"
    kComponentNotReal = 20107,
    kPointSyntax = 20108,
    kDivisionByZero = 20110,
    kDivideOperands = 20111,
    kPowerOperands = 20112,
    kCrossOperands = 20113,
    kUnexpectedEnd = 20114,
    kIllegalCharacter = 20115,  // formatted with the character
    kIntegerRange = 20116,      // formatted with the upper and the lower bound
    kRealPoint = 20117,
    kUndefinedGlobal = 20118,
    kLispNoValue = 20119,  // formatted with the name
    kErrorFrame = 20120,   // formatted with the error text
    kOverflow = 20512,
    kBusy = 20513,
};

// The text of the id from the resource library, else its fallback.
CString text(TextId id);
// The text of the id formatted with one string argument.
CString formatted(TextId id, const wchar_t* argument);
// "缺少右括号" naming the innermost open bracket: ")" or "]".
CString missingBracket(wchar_t closing);
// The integer range message, formatted with the upper and then the lower bound.
CString integerRange();

}  // namespace calc::detail

/*
 * Supplies the calculator's messages, each looked up by id in the resources with a built-in
 * Chinese text to fall back on. The formatting functions fill in the placeholders, so a resource
 * text must take the same arguments in the same order as the calls here pass them.
 */
#include "calc/calc_texts.h"

#include <climits>

#include "frame/res_string.h"

namespace calc::detail {

namespace {

const wchar_t* fallbackOf(TextId id) {
    switch (id) {
        case kOperandTypesDiffer:
            return L"运算符“+”和“-”必须有相同类型的操作数";
        case kSyntaxError:
            return L"表达式语法错误";
        case kMissingBracket:
            return L"缺少右括号“)”";
        case kComponentNotReal:
            return L"矢量分量必须是实数";
        case kPointSyntax:
            return L"点 (矢量) 语法错误";
        case kDivisionByZero:
            return L"除数为 0";
        case kDivideOperands:
            return L"运算符“/”必须有实数-实数或矢量-实数操作数";
        case kPowerOperands:
            return L"乘方运算符“^”需要实数作为操作数";
        case kCrossOperands:
            return L"运算符“&”必须有矢量操作数";
        case kUnexpectedEnd:
            return L"意外的表达式结尾";
        case kIllegalCharacter:
            return L"非法字符“%s”";
        case kIntegerRange:
            return L"整数必须介于 %d 和 %d 之间";
        case kRealPoint:
            return L"实数“.”错误";
        case kUndefinedGlobal:
            return L"未定义全局变量";
        case kLispNoValue:
            return L"LISP 变量 %s 没有值";
        case kErrorFrame:
            return L"错误：\n%s\n";
        case kOverflow:
            return L"数值溢出";
        case kBusy:
            return L"命令正在执行";
    }
    return L"";
}

}  // namespace

CString text(TextId id) {
    CResString r(id, fallbackOf(id));
    return r.Load();
}

CString formatted(TextId id, const wchar_t* argument) {
    CString result;
    // The argument suits a single %s; the integer range text with its two %d has integerRange
    // instead. A "%" inside the argument is printed as it stands, since only the id's text is read
    // as a format.
    result.Format(text(id), argument);
    return result;
}

CString missingBracket(wchar_t closing) {
    // The fallback names the bracket itself; a text found in the resources takes it as its
    // argument.
    CResString r(kMissingBracket, nullptr);
    // With no fallback given, an empty text means that the resources had none. Any closing other
    // than "]" is then reported as ")".
    if (r.Load()[0] == L'\0') {
        return closing == L']' ? L"缺少右括号“]”" : L"缺少右括号“)”";
    }
    // %s reads up to a terminator, so the single character is given one.
    const wchar_t bracket[2] = {closing, L'\0'};
    CString result;
    result.Format(r.text, bracket);
    return result;
}

CString integerRange() {
    CString result;
    // The upper bound goes first: with a 32-bit int the message names 2147483647, then
    // -2147483648.
    result.Format(text(kIntegerRange), INT_MAX, INT_MIN);
    return result;
}

}  // namespace calc::detail

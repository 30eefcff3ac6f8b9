#include "calc/calc_statement.h"

#include <host/script_symbols.h>

#include "calc/calc_evaluator.h"
#include "calc/calc_operands.h"
#include "calc/calc_tokens.h"
#include "calc/calc_values.h"

namespace calc::detail {

namespace {

// The expression's value as the list's result.
bool evaluateText(Context& context, const CString& expression) {
    ElementList& list = context.list;
    tokenize({expression.GetString(), static_cast<std::size_t>(expression.GetLength())},
             list.tokens, list.scratch);
    Value value;
    if (!convertTokens(context) || !evaluateExpression(context, value)) {
        return false;
    }
    resbuf* result = bufferOf(value);
    if (!result) {
        return context.fail(kSyntaxError);
    }
    list.result = value.kind == Value::Kind::buffer ? result : list.own(result);
    return true;
}

// A global ("$" first) or a LISP symbol (a letter first) that no expression could read as
// anything else.
bool isAssignableName(const Context& context, const CString& name) {
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t ch = name[i];
        if (kIllegalChars.Find(ch) >= 0 || tokenCharIndex(ch) >= 0 || kNumberMarks.Find(ch) >= 0) {
            return false;
        }
    }
    if (context.functions.contains(name) || name == kPiName) {
        return false;
    }
    return name[0] == kGlobalPrefix[0] || (name[0] >= L'A' && name[0] <= L'Z');
}

bool assign(Context& context, const CString& name, const resbuf* value) {
    if (name[0] == kGlobalPrefix[0]) {
        resbuf* copy = copyValue(value);
        if (!copy) {
            return context.fail(kSyntaxError);
        }
        resbuf*& slot = context.globals[name];
        odutRelRb(slot);
        slot = copy;
        return true;
    }
    if (moedPutSym(name, value) != RTNORM) {
        return context.fail(kSyntaxError);
    }
    return true;
}

}  // namespace

bool evaluateStatement(Context& context, const CString& statement) {
    const int equals = statement.Find(L'=');
    if (equals < 0) {
        return evaluateText(context, statement);
    }
    CString name = statement.Left(equals);
    name.Trim(L' ');
    const CString expression = statement.Mid(equals + 1);
    CString trimmed = expression;
    trimmed.Trim(L' ');
    if (name.IsEmpty() || trimmed.IsEmpty() || expression.Find(L'=') >= 0 ||
        !isAssignableName(context, name)) {
        return context.fail(kSyntaxError);
    }
    if (!evaluateText(context, expression)) {
        return false;
    }
    return assign(context, name, context.list.result);
}

}  // namespace calc::detail

/*
 * Runs one statement: the text is split at "=", the right side is evaluated, and its value is
 * stored under the name on the left; without "=" the whole text is an expression. The name is
 * checked before anything is evaluated, and the value is stored only after evaluation succeeds, so
 * a bad name or expression never reaches the assignment. The steps share the context's list, which
 * holds the tokens and the resulting value.
 */
#include "calc/calc_statement.h"

#include <host/script_symbols.h>

#include "calc/calc_evaluator.h"
#include "calc/calc_operands.h"
#include "calc/calc_tokens.h"
#include "calc/calc_values.h"

namespace calc::detail {

namespace {

// The expression's value as the list's value.
bool evaluateText(Context& context, std::wstring_view expression) {
    ElementList& list = context.list;
    // The tokens are views into expression, so its characters must stay alive and unchanged until
    // the conversion has read them.
    tokenize(expression, list.tokens, list.scratch);
    return convertTokens(context) && evaluateExpression(context, list.value);
}

std::wstring_view trimmed(std::wstring_view text) {
    const std::size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) {
        return {};
    }
    // For "  A B " first is 2 and the last non-blank is 4, so 4 - 2 + 1 = 3 characters, "A B", are
    // kept.
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// A global ("$" first) or a LISP symbol (a letter first) that no expression could read as
// anything else.
bool isAssignableName(const Context& context, const CString& name) {
    // A later expression could not read such a name back whole: "A-B" would be cut at the "-".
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

bool assign(Context& context, const CString& name) {
    const resbuf* value = context.list.resultBuffer();
    if (!value) {
        return context.fail(kSyntaxError);
    }
    if (name[0] == kGlobalPrefix[0]) {
        // The copy is made before globals is touched, so a failed copy neither drops the old value
        // nor leaves an empty entry under the name.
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

bool evaluateStatement(Context& context, std::wstring_view statement) {
    const std::size_t equals = statement.find(L'=');
    if (equals == std::wstring_view::npos) {
        return evaluateText(context, statement);
    }
    const std::wstring_view nameText = trimmed(statement.substr(0, equals));
    const std::wstring_view expression = statement.substr(equals + 1);
    // A second "=" is refused here, so "A=B=2" assigns nothing.
    if (nameText.empty() || trimmed(expression).empty() ||
        expression.find(L'=') != std::wstring_view::npos) {
        return context.fail(kSyntaxError);
    }
    const CString name(nameText.data(), static_cast<int>(nameText.size()));
    if (!isAssignableName(context, name)) {
        return context.fail(kSyntaxError);
    }
    if (!evaluateText(context, expression)) {
        return false;
    }
    return assign(context, name);
}

}  // namespace calc::detail

// One statement: an expression, or an assignment of one to a global or a LISP symbol.
#pragma once

#include <string_view>

#include "calc/calc_context.h"

namespace calc::detail {

// Evaluates the upper-case statement; its value is then the list's value.
bool evaluateStatement(Context& context, std::wstring_view statement);

}  // namespace calc::detail

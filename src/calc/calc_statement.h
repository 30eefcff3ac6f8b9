// One statement: an expression, or an assignment of one to a global or a LISP symbol.
#pragma once

#include "calc/calc_context.h"

namespace calc::detail {

// Evaluates the upper-case statement; its value is then the list's result.
bool evaluateStatement(Context& context, const CString& statement);

}  // namespace calc::detail

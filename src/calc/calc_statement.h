// One statement: an expression, or an assignment of one to a global or a LISP symbol.
#pragma once

#include "calc/calc_context.h"

namespace calc::detail {

// Evaluates the upper-case statement into the list, which then holds its one value.
bool evaluateStatement(Context& context, const CString& statement, ElementList& list);

}  // namespace calc::detail

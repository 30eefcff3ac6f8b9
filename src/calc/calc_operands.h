// Turning the tokens of an expression into elements.
#pragma once

#include <vector>

#include "calc/calc_context.h"

namespace calc::detail {

// Appends one element per token to the list, left to right; the first token that cannot be
// read ends the conversion with its reason.
bool convertTokens(Context& context, const std::vector<CString>& tokens, ElementList& list);

}  // namespace calc::detail

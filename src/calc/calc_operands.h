// Turning the tokens of an expression into elements.
#pragma once

#include "calc/calc_context.h"

namespace calc::detail {

// Fills the list's elements with one element per token of the list, left to right, and ends
// them with one of type kEnd; the first token that cannot be read ends the conversion with
// its reason.
bool convertTokens(Context& context);

}  // namespace calc::detail

// The binary operators of the calculator: precedence and type rules.
#pragma once

#include "calc/calc_values.h"

namespace calc::detail {

// True for "+", "-", "/", "^", "&" and "*".
inline bool isOperator(int type) {
    return type >= CMoElement::kPlus && type <= CMoElement::kMultiply;
}

// Higher goes first: "^" 2; "*", "/", "&" 1; "+", "-" 0.
int precedence(int type);

// left op right into out; a refusal sets its reason. Every result must be finite.
bool applyOperator(Context& context, int type, const Value& left, const Value& right, Value& out);

}  // namespace calc::detail

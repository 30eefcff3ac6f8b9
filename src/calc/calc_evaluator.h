// Reducing an element list to one value: brackets first, each group when its outermost
// bracket closes, then signs and operators by precedence.
#pragma once

#include <vector>

#include "calc/calc_context.h"

namespace calc::detail {

using Iter = ElementList::Iter;

// The whole list of an expression: refuses an expression that ends with an operator or an
// open bracket, gives a function name without arguments its empty pair of parentheses,
// and reduces the list to one value.
bool evaluateExpression(Context& context, ElementList& list);

// Reduces the elements strictly between before and after (which stay) to one value.
bool evaluateRange(Context& context, ElementList& list, Iter before, Iter after);

// The separators at the top level of the group between open and close: "," and, for a
// vector, "<".
std::vector<Iter> topLevelSeparators(Iter open, Iter close, bool withAngles);

// The group in square brackets from open to close (both included) replaced by its vector;
// value is its position.
bool evaluateVector(Context& context, ElementList& list, Iter open, Iter close, Iter& value);

// LASTPOINT, which "@" stands for.
bool readLastPoint(Context& context, OdGePoint3d& point);

}  // namespace calc::detail

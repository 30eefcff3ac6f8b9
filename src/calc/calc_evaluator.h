// Reducing the elements of an expression to one value: each group when its outermost
// bracket closes, left to right, then the last point, signs and operators by precedence.
//
// Ranges are index ranges [first, last) of the list's elements, and are read, never changed;
// the values of a range being reduced are kept on the list's stack above those of the
// ranges around it.
#pragma once

#include <cstddef>

#include "calc/calc_context.h"

namespace calc::detail {

// The whole list of an expression: refuses an expression that ends with an operator or an
// open bracket and reduces the list to one value.
bool evaluateExpression(Context& context, Value& value);

// Reduces the elements of the range to one value.
bool evaluateRange(Context& context, std::size_t first, std::size_t last, Value& value);

// Calls visit(first, last) for each part of the group from open to close (brackets
// excluded) that top-level "," separate, and "<" too for a vector, with the separator's
// type before each part after the first; stops at the first visit that returns false.
template <typename Visit>
bool forEachPart(const ElementList& list, std::size_t open, std::size_t close, bool withAngles,
                 Visit&& visit) {
    int depth = 0;
    std::size_t first = open + 1;
    int separator = CMoElement::kEnd;
    for (std::size_t i = open + 1; i < close; ++i) {
        const int type = list.elements[i].type;
        if (type == CMoElement::kOpenParen || type == CMoElement::kOpenBracket) {
            ++depth;
        } else if (type == CMoElement::kCloseParen || type == CMoElement::kCloseBracket) {
            --depth;
        } else if (depth == 0 && (type == CMoElement::kComma ||
                                  (withAngles && type == CMoElement::kAngleSeparator))) {
            if (!visit(separator, first, i)) {
                return false;
            }
            separator = type;
            first = i + 1;
        }
    }
    return visit(separator, first, close);
}

// The vector in square brackets from open to close.
bool evaluateVector(Context& context, std::size_t open, std::size_t close, Value& value);

// LASTPOINT, which "@" stands for.
bool readLastPoint(Context& context, OdGePoint3d& point);

}  // namespace calc::detail

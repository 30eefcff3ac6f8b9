#include "calc/calc_evaluator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <plinthos/system_variables.h>

#include "calc/calc_function.h"
#include "calc/calc_operators.h"
#include "calc/calc_values.h"

namespace calc::detail {

namespace {

// Brackets nested deeper than this are refused: evaluation recurses once per level, and no
// typed expression comes near it.
constexpr int kMaxNesting = 256;

bool isOpening(int type) {
    return type == CMoElement::kOpenParen || type == CMoElement::kOpenBracket;
}

bool isClosing(int type) {
    return type == CMoElement::kCloseParen || type == CMoElement::kCloseBracket;
}

bool endsExpressionBadly(int type) {
    return type == CMoElement::kOpenParen || type == CMoElement::kOpenBracket || isOperator(type) ||
           type == CMoElement::kLastPointPrefix || type == CMoElement::kWorldPrefix;
}

Element valueElement(const Value& value) {
    Element element;
    element.type = CMoElement::kValue;
    element.value = value;
    return element;
}

void negate(Value& value) {
    for (double& c : value.c) {
        c = -c;
    }
    ++value.signs;
}

// The bracket that closes the one at open, found as the elements are walked: a closing
// bracket of the other kind, or none, is refused.
bool findClose(Context& context, std::size_t open, std::size_t last, std::size_t& close) {
    std::vector<int>& brackets = context.list.brackets;
    brackets.clear();
    for (std::size_t i = open; i < last; ++i) {
        const int type = context.list.elements[i].type;
        if (isOpening(type)) {
            brackets.push_back(type);
        } else if (isClosing(type)) {
            const int opening =
                type == CMoElement::kCloseParen ? CMoElement::kOpenParen : CMoElement::kOpenBracket;
            if (brackets.empty() || brackets.back() != opening) {
                return context.fail(kSyntaxError);
            }
            brackets.pop_back();
            if (brackets.empty()) {
                close = i;
                return true;
            }
        }
    }
    return context.fail(missingBracket(brackets.back() == CMoElement::kOpenParen ? L')' : L']'));
}

// The function called with the values on the stack from first on.
bool callFunction(Context& context, const CMoCalcFunction& function, std::size_t first,
                  Value& value) {
    ElementList& list = context.list;
    std::vector<std::unique_ptr<CMoElementNum>> owned;
    std::vector<CMoElementNum*> arguments;
    for (std::size_t i = first; i < list.stack.size(); ++i) {
        const Value& argument = list.stack[i].value;
        resbuf* buffer =
            argument.kind == Value::Kind::buffer ? copyValue(argument.buffer) : bufferOf(argument);
        if (!buffer) {
            return context.fail(kSyntaxError);
        }
        owned.emplace_back(EngineAccess::argument(buffer, list.markOf(argument)));
        arguments.push_back(owned.back().get());
    }
    CMoElementNum* made = nullptr;
    CString error;
    const int status = function.callback(arguments, made, error);
    const std::unique_ptr<CMoElementNum> result(made);
    if (status != 0 || !result || result->type() != CMoElement::kValue) {
        return context.fail(error);
    }
    // What a function gives is held to the rule of every operation: finite or refused.
    if (!isFinite(*result)) {
        return context.fail(kOverflow);
    }
    const CString mark = result->mark();
    resbuf* buffer = EngineAccess::release(*result);
    value = Value{};
    if (buffer->restype == RTREAL) {
        value.c[0] = buffer->resval.rreal;
        odutRelRb(buffer);
    } else if (buffer->restype == RT3DPOINT) {
        value.kind = Value::Kind::vector;
        std::copy(buffer->resval.rpoint, buffer->resval.rpoint + 3, value.c);
        odutRelRb(buffer);
    } else {
        value.kind = Value::Kind::buffer;
        value.buffer = list.own(buffer);
    }
    list.setMark(value, mark.GetString(), static_cast<std::size_t>(mark.GetLength()));
    return true;
}

// The group in parentheses from open to close, a function's arguments when function is not
// null, else one value. A function named without parentheses has no group: open is close.
bool evaluateParentheses(Context& context, std::size_t open, std::size_t close,
                         const CMoCalcFunction* function, Value& value) {
    ElementList& list = context.list;
    const std::size_t first = list.stack.size();
    // "()" has no part at all; any other empty part is an error.
    bool done = open == close || open + 1 == close ||
                forEachPart(list, open, close, false, [&](int, std::size_t a, std::size_t b) {
                    Value part;
                    if (a == b) {
                        return context.fail(kSyntaxError);
                    }
                    if (!evaluateRange(context, a, b, part)) {
                        return false;
                    }
                    list.stack.push_back(valueElement(part));
                    return true;
                });
    if (done && function) {
        done = callFunction(context, *function, first, value);
    } else if (done) {
        done = list.stack.size() == first + 1 || context.fail(kSyntaxError);
        if (done) {
            value = list.stack[first].value;
        }
    }
    list.stack.resize(first);
    return done;
}

bool evaluateGroup(Context& context, std::size_t open, std::size_t close,
                   const CMoCalcFunction* function, Value& value) {
    if (context.depth >= kMaxNesting) {
        return context.fail(kSyntaxError);
    }
    ++context.depth;
    const bool done = context.list.elements[open].type == CMoElement::kOpenBracket
                          ? evaluateVector(context, open, close, value)
                          : evaluateParentheses(context, open, close, function, value);
    --context.depth;
    return done;
}

// Puts the range's values and operators on the stack, each group replaced by its value as
// its outermost bracket closes.
bool gatherRange(Context& context, std::size_t first, std::size_t last, std::size_t base) {
    ElementList& list = context.list;
    for (std::size_t i = first; i < last;) {
        const Element& element = list.elements[i];
        if (isOpening(element.type)) {
            std::size_t close = 0;
            if (!findClose(context, i, last, close)) {
                return false;
            }
            const CMoCalcFunction* function = nullptr;
            if (element.type == CMoElement::kOpenParen && list.stack.size() > base &&
                list.stack.back().type == CMoElement::kFunction) {
                function = list.stack.back().function;
                list.stack.pop_back();
            }
            Value value;
            if (!evaluateGroup(context, i, close, function, value)) {
                return false;
            }
            list.stack.push_back(valueElement(value));
            i = close + 1;
            continue;
        }
        if (isClosing(element.type)) {
            return context.fail(kSyntaxError);
        }
        // A function name without parentheses is called with no arguments.
        if (element.type == CMoElement::kFunction &&
            list.elements[i + 1].type != CMoElement::kOpenParen) {
            Value value;
            if (!evaluateGroup(context, i, i, element.function, value)) {
                return false;
            }
            list.stack.push_back(valueElement(value));
            ++i;
            continue;
        }
        list.stack.push_back(element);
        ++i;
    }
    return true;
}

// Every "+" or "-" that stands first or right after an operator is the sign of the value
// after it. Signs are folded from the right, so a run of them folds too: --3 is 3 and
// 2*--3 is 6.
void foldSigns(std::vector<Element>& stack, std::size_t base) {
    const std::size_t top = stack.size();
    std::size_t kept = top;  // the elements kept so far are [kept, top)
    for (std::size_t i = top; i-- > base;) {
        const int type = stack[i].type;
        if ((type == CMoElement::kPlus || type == CMoElement::kMinus) &&
            (i == base || isOperator(stack[i - 1].type)) && kept < top &&
            stack[kept].type == CMoElement::kValue && stack[kept].value.isRealOrVector()) {
            if (type == CMoElement::kMinus) {
                negate(stack[kept].value);
            }
            continue;
        }
        stack[--kept] = stack[i];
    }
    std::move(stack.begin() + static_cast<std::ptrdiff_t>(kept), stack.end(),
              stack.begin() + static_cast<std::ptrdiff_t>(base));
    stack.resize(base + (top - kept));
}

// The operators of one precedence, left to right: the leftmost goes first.
bool applyLevel(Context& context, std::vector<Element>& stack, std::size_t base, int level) {
    const std::size_t end = stack.size();
    std::size_t kept = base;
    for (std::size_t i = base; i < end; ++i) {
        const int type = stack[i].type;
        if (!isOperator(type) || precedence(type) != level) {
            stack[kept++] = stack[i];
            continue;
        }
        if (kept == base || i + 1 == end || stack[kept - 1].type != CMoElement::kValue ||
            stack[i + 1].type != CMoElement::kValue) {
            return context.fail(kSyntaxError);
        }
        Value result;
        if (!applyOperator(context, type, stack[kept - 1].value, stack[i + 1].value, result)) {
            return false;
        }
        stack[kept - 1].value = result;
        ++i;
    }
    stack.resize(kept);
    return true;
}

// The stack from base on, without brackets, reduced to one value: the highest precedence
// first, the leftmost first among equals.
bool reduceFlat(Context& context, std::size_t base, Value& value) {
    std::vector<Element>& stack = context.list.stack;
    for (std::size_t i = base; i < stack.size(); ++i) {
        const int type = stack[i].type;
        if (type == CMoElement::kComma || type == CMoElement::kAngleSeparator) {
            return context.fail(kSyntaxError);
        }
        if (type == CMoElement::kLastPoint) {
            OdGePoint3d point;
            Value last;
            if (!readLastPoint(context, point) || !makeVector(context, point, last)) {
                return false;
            }
            stack[i] = valueElement(last);
        }
    }
    foldSigns(stack, base);
    for (int level = 2; level >= 0; --level) {
        if (!applyLevel(context, stack, base, level)) {
            return false;
        }
    }
    if (stack.size() != base + 1 || stack[base].type != CMoElement::kValue) {
        return context.fail(kSyntaxError);
    }
    value = stack[base].value;
    return true;
}

}  // namespace

bool readLastPoint(Context& context, OdGePoint3d& point) {
    if (wyutads::getVar(L"LASTPOINT", point) != RTNORM) {
        return context.fail(kSyntaxError);
    }
    return true;
}

bool evaluateRange(Context& context, std::size_t first, std::size_t last, Value& value) {
    std::vector<Element>& stack = context.list.stack;
    const std::size_t base = stack.size();
    const bool done = gatherRange(context, first, last, base) && reduceFlat(context, base, value);
    stack.resize(base);
    return done;
}

bool evaluateExpression(Context& context, Value& value) {
    const std::vector<Element>& elements = context.list.elements;
    const std::size_t end = elements.size() - 1;  // the closing element of type kEnd
    if (end > 0 && endsExpressionBadly(elements[end - 1].type)) {
        return context.fail(kUnexpectedEnd);
    }
    context.list.stack.reserve(elements.size());
    return evaluateRange(context, 0, end, value);
}

}  // namespace calc::detail

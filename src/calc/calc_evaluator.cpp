#include "calc/calc_evaluator.h"

#include <plinthos/system_variables.h>

#include "calc/calc_operators.h"
#include "calc/calc_values.h"

namespace calc::detail {

namespace {

// Brackets nested deeper than this are refused: evaluation recurses once per level, and no
// typed expression comes near it.
constexpr int kMaxNesting = 256;

bool endsExpressionBadly(int type) {
    return type == CMoElement::kOpenParen || type == CMoElement::kOpenBracket || isOperator(type) ||
           type == CMoElement::kLastPointPrefix || type == CMoElement::kWorldPrefix;
}

bool isRealOrVector(const CMoElementNum* value) {
    return value && (value->isDouble() || value->isPoint());
}

void negate(CMoElementNum& value) {
    resbuf* rb = value.getValue();
    if (value.isDouble()) {
        rb->resval.rreal = -rb->resval.rreal;
    } else {
        for (double& c : rb->resval.rpoint) {
            c = -c;
        }
    }
    value.setMark(L"-" + value.mark());
}

// Every "+" or "-" that stands first or right after an operator is the sign of the value
// after it. Signs are folded from the right, so a run of them folds too: --3 is 3 and
// 2*--3 is 6.
void foldSigns(ElementList& list, Iter before, Iter after) {
    for (Iter it = std::prev(after); it != before;) {
        Iter previous = std::prev(it);
        const int type = typeAt(it);
        if ((type == CMoElement::kPlus || type == CMoElement::kMinus) &&
            (previous == before || isOperator(typeAt(previous))) && std::next(it) != after &&
            isRealOrVector(valueAt(std::next(it)))) {
            if (type == CMoElement::kMinus) {
                negate(*valueAt(std::next(it)));
            }
            list.erase(it);
        }
        it = previous;
    }
}

// The leftmost operator of the highest precedence, or after when none is left.
Iter nextOperator(Iter before, Iter after) {
    Iter best = after;
    for (Iter it = std::next(before); it != after; ++it) {
        if (isOperator(typeAt(it)) &&
            (best == after || precedence(typeAt(it)) > precedence(typeAt(best)))) {
            best = it;
        }
    }
    return best;
}

// A list without brackets.
bool evaluateFlat(Context& context, ElementList& list, Iter before, Iter after) {
    for (Iter it = std::next(before); it != after; ++it) {
        const int type = typeAt(it);
        if (type == CMoElement::kComma || type == CMoElement::kAngleSeparator) {
            return context.fail(kSyntaxError);
        }
        if (type == CMoElement::kLastPoint) {
            OdGePoint3d point;
            ValuePtr value;
            if (!readLastPoint(context, point) || !makeVector(context, point, value)) {
                return false;
            }
            it = list.replace(it, it, std::move(value));
        }
    }
    foldSigns(list, before, after);
    for (Iter op = nextOperator(before, after); op != after; op = nextOperator(before, after)) {
        Iter left = std::prev(op);
        Iter right = std::next(op);
        if (left == before || right == after || !valueAt(left) || !valueAt(right)) {
            return context.fail(kSyntaxError);
        }
        ValuePtr result;
        if (!applyOperator(context, typeAt(op), *valueAt(left), *valueAt(right), result)) {
            return false;
        }
        list.replace(left, right, std::move(result));
    }
    Iter first = std::next(before);
    if (first == after || std::next(first) != after || !valueAt(first)) {
        return context.fail(kSyntaxError);
    }
    return true;
}

bool callFunction(Context& context, ElementList& list, Iter name, Iter close,
                  const std::vector<CMoElementNum*>& arguments, Iter& value) {
    const CMoCalcFunction* function = static_cast<CMoElementFunc*>(name->get())->function();
    CMoElementNum* made = nullptr;
    CString error;
    const int status = function->callback(arguments, made, error);
    ValuePtr result(made);
    if (status != 0 || !result || result->type() != CMoElement::kValue) {
        return context.fail(error);
    }
    // What a function gives is held to the rule of every operation: finite or refused.
    if (!isFinite(*result)) {
        return context.fail(kOverflow);
    }
    value = list.replace(name, close, std::move(result));
    return true;
}

// The group in parentheses from open to close: a function's arguments, or one value.
bool evaluateParentheses(Context& context, ElementList& list, Iter open, Iter close, Iter& value) {
    std::vector<Iter> bounds{open};
    const std::vector<Iter> separators = topLevelSeparators(open, close, false);
    bounds.insert(bounds.end(), separators.begin(), separators.end());
    bounds.push_back(close);
    std::vector<CMoElementNum*> parts;
    // "()" has no part at all; any other empty part is an error.
    if (std::next(open) != close) {
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            if (std::next(bounds[i]) == bounds[i + 1]) {
                return context.fail(kSyntaxError);
            }
            if (!evaluateRange(context, list, bounds[i], bounds[i + 1])) {
                return false;
            }
            parts.push_back(valueAt(std::next(bounds[i])));
        }
    }
    Iter before = std::prev(open);
    if (typeAt(before) == CMoElement::kFunction) {
        return callFunction(context, list, before, close, parts, value);
    }
    if (parts.size() != 1) {
        return context.fail(kSyntaxError);
    }
    value = std::next(open);
    list.erase(open);
    list.erase(close);
    return true;
}

bool evaluateGroup(Context& context, ElementList& list, Iter open, Iter close, Iter& value) {
    if (context.depth >= kMaxNesting) {
        return context.fail(kSyntaxError);
    }
    ++context.depth;
    const bool done = typeAt(open) == CMoElement::kOpenParen
                          ? evaluateParentheses(context, list, open, close, value)
                          : evaluateVector(context, list, open, close, value);
    --context.depth;
    return done;
}

}  // namespace

std::vector<Iter> topLevelSeparators(Iter open, Iter close, bool withAngles) {
    std::vector<Iter> separators;
    int depth = 0;
    for (Iter it = std::next(open); it != close; ++it) {
        const int type = typeAt(it);
        if (type == CMoElement::kOpenParen || type == CMoElement::kOpenBracket) {
            ++depth;
        } else if (type == CMoElement::kCloseParen || type == CMoElement::kCloseBracket) {
            --depth;
        } else if (depth == 0 && (type == CMoElement::kComma ||
                                  (withAngles && type == CMoElement::kAngleSeparator))) {
            separators.push_back(it);
        }
    }
    return separators;
}

bool readLastPoint(Context& context, OdGePoint3d& point) {
    if (wyutads::getVar(L"LASTPOINT", point) != RTNORM) {
        return context.fail(kSyntaxError);
    }
    return true;
}

bool evaluateRange(Context& context, ElementList& list, Iter before, Iter after) {
    std::vector<Iter> open;
    for (Iter it = std::next(before); it != after;) {
        const int type = typeAt(it);
        if (type == CMoElement::kOpenParen || type == CMoElement::kOpenBracket) {
            open.push_back(it++);
            continue;
        }
        if (type == CMoElement::kCloseParen || type == CMoElement::kCloseBracket) {
            const int opening =
                type == CMoElement::kCloseParen ? CMoElement::kOpenParen : CMoElement::kOpenBracket;
            if (open.empty() || typeAt(open.back()) != opening) {
                return context.fail(kSyntaxError);
            }
            Iter first = open.back();
            open.pop_back();
            if (open.empty()) {
                Iter value;
                if (!evaluateGroup(context, list, first, it, value)) {
                    return false;
                }
                it = std::next(value);
                continue;
            }
        }
        ++it;
    }
    if (!open.empty()) {
        return context.fail(
            missingBracket(typeAt(open.back()) == CMoElement::kOpenParen ? L')' : L']'));
    }
    return evaluateFlat(context, list, before, after);
}

bool evaluateExpression(Context& context, ElementList& list) {
    Iter last = std::prev(list.tail());
    if (last != list.head() && endsExpressionBadly(typeAt(last))) {
        return context.fail(kUnexpectedEnd);
    }
    for (Iter it = std::next(list.head()); it != list.tail(); ++it) {
        if (typeAt(it) == CMoElement::kFunction &&
            typeAt(std::next(it)) != CMoElement::kOpenParen) {
            it = list.insert(std::next(it),
                             std::make_unique<CMoElement>(L"(", CMoElement::kOpenParen));
            it = list.insert(std::next(it),
                             std::make_unique<CMoElement>(L")", CMoElement::kCloseParen));
        }
    }
    return evaluateRange(context, list, list.head(), list.tail());
}

}  // namespace calc::detail

#include "calc/calc_operators.h"

#include <cmath>

namespace calc::detail {

namespace {

// A divisor this small is taken as zero.
constexpr double kZeroDivisor = 1e-11;

OdGeVector3d vectorOf(const CMoElementNum& value) {
    return value.getP().asVector();
}

OdGePoint3d pointOf(const OdGeVector3d& v) {
    return {v.x, v.y, v.z};
}

bool addOrSubtract(Context& context, bool add, const CMoElementNum& left,
                   const CMoElementNum& right, ValuePtr& out) {
    const double sign = add ? 1.0 : -1.0;
    if (left.isDouble() && right.isDouble()) {
        return makeReal(context, left.getD() + sign * right.getD(), out);
    }
    if (left.isPoint() && right.isPoint()) {
        return makeVector(context, pointOf(vectorOf(left) + vectorOf(right) * sign), out);
    }
    return context.fail(kOperandTypesDiffer);
}

bool multiply(Context& context, const CMoElementNum& left, const CMoElementNum& right,
              ValuePtr& out) {
    if (left.isDouble() && right.isDouble()) {
        return makeReal(context, left.getD() * right.getD(), out);
    }
    if (left.isPoint() && right.isPoint()) {
        return makeReal(context, vectorOf(left).dotProduct(vectorOf(right)), out);
    }
    if (left.isDouble() && right.isPoint()) {
        return makeVector(context, pointOf(vectorOf(right) * left.getD()), out);
    }
    if (left.isPoint() && right.isDouble()) {
        return makeVector(context, pointOf(vectorOf(left) * right.getD()), out);
    }
    return context.fail(kSyntaxError);
}

bool divide(Context& context, const CMoElementNum& left, const CMoElementNum& right,
            ValuePtr& out) {
    if (right.isDouble() && std::fabs(right.getD()) <= kZeroDivisor) {
        return context.fail(kDivisionByZero);
    }
    if (left.isDouble() && right.isDouble()) {
        return makeReal(context, left.getD() / right.getD(), out);
    }
    if (left.isPoint() && right.isDouble()) {
        return makeVector(context, pointOf(vectorOf(left) / right.getD()), out);
    }
    return context.fail(kDivideOperands);
}

}  // namespace

int precedence(int type) {
    switch (type) {
        case CMoElement::kPower:
            return 2;
        case CMoElement::kMultiply:
        case CMoElement::kDivide:
        case CMoElement::kCross:
            return 1;
        default:
            return 0;
    }
}

bool applyOperator(Context& context, int type, const CMoElementNum& left,
                   const CMoElementNum& right, ValuePtr& out) {
    switch (type) {
        case CMoElement::kPlus:
        case CMoElement::kMinus:
            return addOrSubtract(context, type == CMoElement::kPlus, left, right, out);
        case CMoElement::kMultiply:
            return multiply(context, left, right, out);
        case CMoElement::kDivide:
            return divide(context, left, right, out);
        case CMoElement::kPower:
            if (!left.isDouble() || !right.isDouble()) {
                return context.fail(kPowerOperands);
            }
            return makeReal(context, std::pow(left.getD(), right.getD()), out);
        case CMoElement::kCross:
            if (!left.isPoint() || !right.isPoint()) {
                return context.fail(kCrossOperands);
            }
            return makeVector(context, pointOf(vectorOf(left).crossProduct(vectorOf(right))), out);
        default:
            return context.fail(kSyntaxError);
    }
}

}  // namespace calc::detail

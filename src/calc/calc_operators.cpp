/*
 * Applies one binary operator to two values and ranks the operators by precedence. applyOperator
 * picks a case by element type; the case checks the operand kinds, computes, and hands the number
 * or vector to makeReal or makeVector, which refuse a result that is not finite. A pairing that no
 * case accepts ends in context.fail with its reason. The operands are read before out is written,
 * so out may be one of them.
 */
#include "calc/calc_operators.h"

#include <cmath>

namespace calc::detail {

namespace {

// A divisor this small is taken as zero.
constexpr double kZeroDivisor = 1e-11;

OdGePoint3d pointOf(const OdGeVector3d& v) {
    return {v.x, v.y, v.z};
}

// The sign folds both operators into one sum: 5 - 3 is computed as 5 + (-1 * 3) = 2. A real with a
// vector is refused, not spread over the coordinates.
bool addOrSubtract(Context& context, bool add, const Value& left, const Value& right, Value& out) {
    const double sign = add ? 1.0 : -1.0;
    if (left.isDouble() && right.isDouble()) {
        return makeReal(context, left.real() + sign * right.real(), out);
    }
    if (left.isPoint() && right.isPoint()) {
        return makeVector(context, pointOf(left.vector() + right.vector() * sign), out);
    }
    return context.fail(kOperandTypesDiffer);
}

bool multiply(Context& context, const Value& left, const Value& right, Value& out) {
    if (left.isDouble() && right.isDouble()) {
        return makeReal(context, left.real() * right.real(), out);
    }
    if (left.isPoint() && right.isPoint()) {
        // Two vectors give their dot product, a real: (1,2,3)*(4,5,6) is 4 + 10 + 18 = 32.
        return makeReal(context, left.vector().dotProduct(right.vector()), out);
    }
    if (left.isDouble() && right.isPoint()) {
        return makeVector(context, pointOf(right.vector() * left.real()), out);
    }
    if (left.isPoint() && right.isDouble()) {
        return makeVector(context, pointOf(left.vector() * right.real()), out);
    }
    return context.fail(kSyntaxError);
}

bool divide(Context& context, const Value& left, const Value& right, Value& out) {
    // Tested before the left operand is looked at, so a vector over 0 also reports a division by
    // zero. The bound itself counts: 1e-11 and -1e-12 are refused, 1e-10 divides.
    if (right.isDouble() && std::fabs(right.real()) <= kZeroDivisor) {
        return context.fail(kDivisionByZero);
    }
    if (left.isDouble() && right.isDouble()) {
        return makeReal(context, left.real() / right.real(), out);
    }
    if (left.isPoint() && right.isDouble()) {
        return makeVector(context, pointOf(left.vector() / right.real()), out);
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
        // Plus and minus land here together with types that are no operators, so a 0 does not show
        // that a type is an operator.
        default:
            return 0;
    }
}

bool applyOperator(Context& context, int type, const Value& left, const Value& right, Value& out) {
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
            // pow gives NaN for a negative base with a fractional exponent, such as -8 and 0.5,
            // and infinity for 0 and -1; makeReal reports both as an overflow.
            return makeReal(context, std::pow(left.real(), right.real()), out);
        case CMoElement::kCross:
            if (!left.isPoint() || !right.isPoint()) {
                return context.fail(kCrossOperands);
            }
            return makeVector(context, pointOf(left.vector().crossProduct(right.vector())), out);
        default:
            return context.fail(kSyntaxError);
    }
}

}  // namespace calc::detail

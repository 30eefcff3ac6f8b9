// Vectors in square brackets: [x,y,z], [d<a], [d<a,z], [d<a1<a2], with the prefixes "@"
// (relative to the last point) and "*" (world coordinates).
#include <cmath>
#include <numbers>

#include <host/coordinates.h>

#include "calc/calc_evaluator.h"
#include "calc/calc_values.h"

namespace calc::detail {

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The vector of a pattern of components (N) and separators (C for ",", L for "<").
bool buildVector(Context& context, const CString& pattern, const std::vector<double>& n,
                 OdGePoint3d& vector) {
    if (pattern == L"N") {
        vector.set(n[0], 0.0, 0.0);
    } else if (pattern == L"NCN") {
        vector.set(n[0], n[1], 0.0);
    } else if (pattern == L"NCNCN") {
        vector.set(n[0], n[1], n[2]);
    } else if (pattern == L"NLN" || pattern == L"NLNCN") {
        const double a = radians(n[1]);
        vector.set(n[0] * std::cos(a), n[0] * std::sin(a), pattern == L"NLN" ? 0.0 : n[2]);
    } else if (pattern == L"NLNLN") {
        // Turned by a1 about Z, then lifted by a2 above the XY plane.
        const double a1 = radians(n[1]);
        const double a2 = radians(n[2]);
        vector.set(n[0] * std::cos(a2) * std::cos(a1), n[0] * std::cos(a2) * std::sin(a1),
                   n[0] * std::sin(a2));
    } else if (pattern == L"NCNLN") {
        return context.fail(kPointSyntax);
    } else {
        return context.fail(kSyntaxError);
    }
    return true;
}

// The prefix marks: "A" for the last point, "W" for world coordinates, in their order.
//
// The element types let "*" follow "[@" but never "@" follow "[*": there an "@" is the last
// point itself, a vector component, refused as any vector component is. "WA" cannot come
// from a text, and is refused likewise should it ever be formed.
bool applyPrefix(Context& context, const CString& prefix, OdGePoint3d& vector) {
    if (prefix.IsEmpty()) {
        return true;
    }
    if (prefix != L"A" && prefix != L"W" && prefix != L"AW") {
        return context.fail(kComponentNotReal);
    }
    if (prefix[0] == L'A') {
        OdGePoint3d last;
        if (!readLastPoint(context, last)) {
            return false;
        }
        vector += last.asVector();
    }
    if (prefix.Find(L'W') >= 0) {
        const OdGePoint3d world = vector;
        if (!modbWcs2Ucs(world, vector, false)) {
            return context.fail(kSyntaxError);
        }
    }
    return true;
}

}  // namespace

// Every component is evaluated by itself, left to right, and must be a real. An empty
// component counts as 0: [,1] is 0,1,0 and [1,] is 1,0,0. Brackets with no component and
// no separator ("[]", "[@]") make no vector.
bool evaluateVector(Context& context, ElementList& list, Iter open, Iter close, Iter& value) {
    CString prefix;
    for (Iter first = std::next(open);; first = std::next(open)) {
        if (typeAt(first) == CMoElement::kWorldPrefix) {
            prefix += L'W';
        } else if (typeAt(first) == CMoElement::kLastPointPrefix) {
            prefix += L'A';
        } else {
            break;
        }
        list.erase(first);
    }
    const std::vector<Iter> separators = topLevelSeparators(open, close, true);
    if (separators.empty() && std::next(open) == close) {
        return context.fail(kSyntaxError);
    }
    std::vector<Iter> bounds{open};
    bounds.insert(bounds.end(), separators.begin(), separators.end());
    bounds.push_back(close);
    CString pattern;
    std::vector<double> components;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        if (i > 0) {
            pattern += typeAt(bounds[i]) == CMoElement::kComma ? L'C' : L'L';
        }
        pattern += L'N';
        if (std::next(bounds[i]) == bounds[i + 1]) {
            components.push_back(0.0);
            continue;
        }
        if (!evaluateRange(context, list, bounds[i], bounds[i + 1])) {
            return false;
        }
        const CMoElementNum* component = valueAt(std::next(bounds[i]));
        if (!component->isDouble()) {
            return context.fail(kComponentNotReal);
        }
        components.push_back(component->getD());
    }
    OdGePoint3d vector;
    ValuePtr result;
    if (!buildVector(context, pattern, components, vector) ||
        !applyPrefix(context, prefix, vector) || !makeVector(context, vector, result)) {
        return false;
    }
    value = list.replace(open, close, std::move(result));
    return true;
}

}  // namespace calc::detail

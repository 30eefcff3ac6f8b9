// Vectors in square brackets: [x,y,z], [d<a], [d<a,z], [d<a1<a2], with the prefixes "@"
// (relative to the last point) and "*" (world coordinates).
#include <cmath>
#include <cwchar>
#include <numbers>

#include <host/coordinates.h>

#include "calc/calc_evaluator.h"
#include "calc/calc_values.h"

namespace calc::detail {

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The components of a vector and the pattern they came in: N a component, C a ",", L a "<".
// Only patterns of up to three components name a vector; longer ones are kept as "too long".
struct Components {
    static constexpr std::size_t kLongest = 5;  // NCNCN

    wchar_t pattern[kLongest + 1] = {};
    std::size_t length = 0;
    bool tooLong = false;
    double n[3] = {0.0, 0.0, 0.0};
    std::size_t count = 0;

    void mark(wchar_t ch) {
        if (length == kLongest) {
            tooLong = true;
        } else {
            pattern[length++] = ch;
        }
    }
    void add(double component) {
        if (count < 3) {
            n[count] = component;
        }
        ++count;
    }
    bool is(const wchar_t* p) const { return !tooLong && std::wcscmp(pattern, p) == 0; }
};

// The vector of a pattern of components.
bool buildVector(Context& context, const Components& parts, OdGePoint3d& vector) {
    const double* n = parts.n;
    if (parts.is(L"N")) {
        vector.set(n[0], 0.0, 0.0);
    } else if (parts.is(L"NCN")) {
        vector.set(n[0], n[1], 0.0);
    } else if (parts.is(L"NCNCN")) {
        vector.set(n[0], n[1], n[2]);
    } else if (parts.is(L"NLN") || parts.is(L"NLNCN")) {
        const double a = radians(n[1]);
        vector.set(n[0] * std::cos(a), n[0] * std::sin(a), parts.is(L"NLN") ? 0.0 : n[2]);
    } else if (parts.is(L"NLNLN")) {
        // Turned by a1 about Z, then lifted by a2 above the XY plane.
        const double a1 = radians(n[1]);
        const double a2 = radians(n[2]);
        vector.set(n[0] * std::cos(a2) * std::cos(a1), n[0] * std::cos(a2) * std::sin(a1),
                   n[0] * std::sin(a2));
    } else if (parts.is(L"NCNLN")) {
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
bool evaluateVector(Context& context, std::size_t open, std::size_t close, Value& value) {
    const std::vector<Element>& elements = context.list.elements;
    CString prefix;
    std::size_t start = open + 1;
    for (;; ++start) {
        if (elements[start].type == CMoElement::kWorldPrefix) {
            prefix += L'W';
        } else if (elements[start].type == CMoElement::kLastPointPrefix) {
            prefix += L'A';
        } else {
            break;
        }
    }
    if (start == close) {
        return context.fail(kSyntaxError);
    }
    Components parts;
    const bool read = forEachPart(context.list, start - 1, close, true,
                                  [&](int separator, std::size_t a, std::size_t b) {
                                      if (separator != CMoElement::kEnd) {
                                          parts.mark(separator == CMoElement::kComma ? L'C' : L'L');
                                      }
                                      parts.mark(L'N');
                                      if (a == b) {
                                          parts.add(0.0);
                                          return true;
                                      }
                                      Value component;
                                      if (!evaluateRange(context, a, b, component)) {
                                          return false;
                                      }
                                      if (!component.isDouble()) {
                                          return context.fail(kComponentNotReal);
                                      }
                                      parts.add(component.real());
                                      return true;
                                  });
    OdGePoint3d vector;
    return read && buildVector(context, parts, vector) && applyPrefix(context, prefix, vector) &&
           makeVector(context, vector, value);
}

}  // namespace calc::detail

// What one evaluation works on: the statement's elements in order, the stack its ranges are
// reduced on, the marks of its values, and the result buffers it made (released with it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plinthos/calculator.h>

#include "calc/calc_tokens.h"

struct CMoCalcFunction;

namespace calc::detail {

// A value of the evaluation. Reals and vectors are plain numbers; any other value (a text,
// or what a function gives) stays in its result buffer, which the list owns.
struct Value {
    enum class Kind : unsigned char { real, vector, buffer };

    Kind kind = Kind::real;
    double c[3] = {0.0, 0.0, 0.0};  // the real in c[0], or the vector
    resbuf* buffer = nullptr;       // Kind::buffer
    std::uint32_t markAt = 0;       // the mark: markLength characters of the list's marks
    std::uint32_t markLength = 0;
    std::uint32_t signs = 0;  // "-" put before the mark, one per negation

    bool isDouble() const { return kind == Kind::real; }
    bool isPoint() const { return kind == Kind::vector; }
    bool isRealOrVector() const { return kind != Kind::buffer; }
    double real() const { return c[0]; }
    OdGeVector3d vector() const { return {c[0], c[1], c[2]}; }
};

// An element: its type, and its value or function when it is one.
struct Element {
    int type = CMoElement::kEnd;
    Value value;
    const CMoCalcFunction* function = nullptr;
};

class ElementList {
  public:
    ElementList() = default;
    ~ElementList();
    ElementList(const ElementList&) = delete;
    ElementList& operator=(const ElementList&) = delete;

    // Releases what the last evaluation made; the arrays keep their room for the next.
    void clear();

    // Takes the buffer for the life of the list; returns it.
    resbuf* own(resbuf* buffer);

    // The mark of a value, its signs first.
    CString markOf(const Value& value) const;
    // Appends the text to the marks and makes it the value's mark.
    void setMark(Value& value, const wchar_t* text, std::size_t length);

    // The statement's value as a result buffer, owned: made on the first call.
    resbuf* resultBuffer();

    std::wstring statement;  // upper-cased, which the tokens are pieces of
    std::vector<Token> tokens;
    std::vector<Element> elements;  // the statement's, then one of type kEnd
    std::vector<Element> stack;     // the ranges being reduced, innermost last
    std::vector<int> brackets;      // open brackets while a group's end is looked for
    std::wstring scratch;           // a token with its terminator, for the host
    Value value;                    // the statement's value once it is evaluated

  private:
    resbuf* m_result = nullptr;
    std::wstring m_marks;
    std::vector<resbuf*> m_buffers;
};

}  // namespace calc::detail

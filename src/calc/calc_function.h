// Calculator functions: the descriptor the engine's function table holds, the element that
// names one in an expression, and the test-only registration hook.
#pragma once

#include <vector>

#include <plinthos/calculator.h>
#include <plinthos/export.h>

// Gets the argument values, sets result to a new value element (the engine takes it) and
// returns 0; or returns non-zero with a reason in error.
using CMoCalcCallback = int (*)(const std::vector<CMoElementNum*>& arguments,
                                CMoElementNum*& result, CString& error);

struct CMoCalcFunction {
    CString name;  // upper case
    CMoCalcCallback callback = nullptr;
};

class CMoElementFunc : public CMoElement {
  public:
    explicit CMoElementFunc(CMoCalcFunction* function)
        : CMoElement(function->name, kFunction), m_function(function) {}

    CMoCalcFunction* function() const { return m_function; }

  private:
    CMoCalcFunction* m_function;
};

namespace calc::detail {

// Adds a function to the table of the current engine (made when there is none), as an
// entry of the calculator registration section would on construction. The library's own
// section is empty; only tests register functions. The name is upper-cased.
void registerFunction(const CString& name, CMoCalcCallback callback);

}  // namespace calc::detail

// What one evaluation works with: the engine's tables and state, and the way it fails.
#pragma once

#include <map>
#include <memory>

#include <plinthos/calculator.h>

#include "calc/calc_function.h"
#include "calc/calc_texts.h"
#include "calc/element_list.h"

namespace calc::detail {

using FunctionTable = std::map<CString, std::unique_ptr<CMoCalcFunction>>;
using GlobalTable = std::map<CString, resbuf*>;

struct Context {
    int& outputUnit;
    const FunctionTable& functions;
    GlobalTable& globals;
    CString& error;
    ElementList& list;
    int depth = 0;  // brackets being evaluated, one inside the other

    // Each refusal ends the evaluation with its text.
    bool fail(const CString& reason) {
        error = reason;
        return false;
    }
    bool fail(TextId id) { return fail(text(id)); }
};

// The engine's private state, for the evaluation code.
struct EngineAccess {
    static Context context(CMoCalcEngine& engine, ElementList& list) {
        return Context{engine.m_outputUnit, engine.m_functions, engine.m_globals, engine.m_errStr,
                       list};
    }
    // Evaluates the statement into the list's value (getResult without the result buffer);
    // false with the engine's error text set, or left empty for a statement refused outright.
    static bool evaluate(CMoCalcEngine& engine, const CString& statement);
    static FunctionTable& functions(CMoCalcEngine& engine) { return engine.m_functions; }
    static ElementList*& list(CMoCalcEngine& engine) { return engine.m_list; }

    // An argument for a function: the value's buffer with the mark made with the value.
    static CMoElementNum* argument(resbuf* value, const CString& mark) {
        return new CMoElementNum(value, mark);
    }
    // Takes the buffer out of an element that is about to go.
    static resbuf* release(CMoElementNum& element) {
        resbuf* value = element.m_value;
        element.m_value = nullptr;
        return value;
    }
};

}  // namespace calc::detail

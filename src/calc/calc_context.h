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
    static Context context(CMoCalcEngine& engine) {
        return Context{engine.m_outputUnit, engine.m_functions, engine.m_globals, engine.m_errStr};
    }
    static FunctionTable& functions(CMoCalcEngine& engine) { return engine.m_functions; }
    static ElementList*& list(CMoCalcEngine& engine) { return engine.m_list; }
};

}  // namespace calc::detail

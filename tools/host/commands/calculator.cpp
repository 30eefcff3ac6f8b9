// CAL: the library's expression calculator.
#include <plinthos/calculator.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

void evaluate(Session& session, const std::wstring& expression) {
    CString text;
    CMoCalcEngine::instance().execute(CString(expression.c_str()), text);
    if (text.IsEmpty()) {
        session.fail(L"The expression was not evaluated.\n");
    } else {
        session.print(std::wstring(text.GetString()));
    }
}

// Evaluates each line as the calculator formats it, until an empty line; with arguments, just
// that expression. The loop reads the console itself, so a line may be of any length.
void calculate(Session& session, const std::vector<std::wstring>& args) {
    if (!args.empty()) {
        evaluate(session, join(args));
        return;
    }
    for (;;) {
        bool cancelled = false;
        const auto line = session.ask(L"\n>> Expression: ", cancelled);
        if (cancelled) {
            session.print(L"*Cancel*\n");
        }
        if (!line || line->empty()) {
            return;
        }
        evaluate(session, *line);
    }
}

const CommandRegistration kCalculatorCommands{
    {L"CAL", L"CAL [expression]", L"evaluate expressions (one per line, empty line ends)",
     calculate},
};

}  // namespace

}  // namespace console

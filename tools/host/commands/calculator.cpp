// CAL: the library's expression calculator.
#include <host/command_line.h>
#include <plinthos/calculator.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

// Evaluates each line as the calculator formats it, until an empty line; with arguments, just
// that expression.
void calculate(Session& session, const std::vector<std::wstring>& args) {
    auto evaluate = [&](const std::wstring& expression) {
        CString text;
        CMoCalcEngine::instance().execute(CString(expression.c_str()), text);
        session.print(std::wstring(text.GetString()));
    };
    if (!args.empty()) {
        evaluate(join(args));
        return;
    }
    for (;;) {
        wchar_t line[1024] = {};
        if (moedGetString(1, L"\n>> Expression: ", line, 1024) != RTNORM || line[0] == L'\0') {
            return;
        }
        evaluate(line);
    }
}

const CommandRegistration kCalculatorCommands{
    {L"CAL", L"CAL [expression]", L"evaluate expressions (one per line, empty line ends)",
     calculate},
};

}  // namespace

}  // namespace console

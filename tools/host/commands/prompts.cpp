// INT: a prompt of the library's, answered on the terminal.
#include <host/command_line.h>
#include <plinthos/forwarders.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

// Asks for an integer through the library's forwarder; the answer is read from the terminal.
void askInteger(Session& session, const std::vector<std::wstring>& args) {
    long low = 0;
    long high = 0;
    if (args.size() != 2 || !parseInt(args[0], low) || !parseInt(args[1], high)) {
        session.print(L"Usage: INT <low> <high>\n");
        return;
    }
    const std::wstring prompt = L"\nEnter an integer from " + args[0] + L" to " + args[1] + L": ";
    int value = 0;
    const int status =
        odedGetIntInRange(prompt.c_str(), static_cast<int>(low), static_cast<int>(high), &value);
    session.print(status == RTNORM ? L"Got " + std::to_wstring(value) + L"\n"
                                   : L"Status " + std::to_wstring(status) + L"\n");
}

const CommandRegistration kPromptCommands{
    {L"INT", L"INT <low> <high>", L"ask for an integer in a range", askInteger},
};

}  // namespace

}  // namespace console

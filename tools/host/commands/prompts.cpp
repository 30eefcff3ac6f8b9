// INT: a prompt of the library's, answered on the terminal.
#include <climits>

#include <host/command_line.h>
#include <plinthos/forwarders.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

// Asks for an integer through the library's forwarder; the answer is read from the terminal.
void askInteger(Session& session, const std::vector<std::wstring>& args) {
    // Parsed as long long so that bounds too big for an int can be recognised and refused with a
    // message of their own.
    long long low = 0;
    long long high = 0;
    if (args.size() != 2 || !parseInt(args[0], low) || !parseInt(args[1], high)) {
        session.fail(L"Usage: INT <low> <high>\n");
        return;
    }
    // Must come before the casts to int below: 3000000000 would otherwise turn into -1294967296
    // and be passed on as a bound.
    if (low < INT_MIN || low > INT_MAX || high < INT_MIN || high > INT_MAX) {
        session.fail(L"The bounds must lie between " + std::to_wstring(INT_MIN) + L" and " +
                     std::to_wstring(INT_MAX) + L".\n");
        return;
    }
    // Equal bounds are let through and leave a single acceptable answer.
    if (low > high) {
        session.fail(L"The low bound " + std::to_wstring(low) + L" is above the high bound " +
                     std::to_wstring(high) + L".\n");
        return;
    }
    const std::wstring prompt = L"\nEnter an integer from " + std::to_wstring(low) + L" to " +
                                std::to_wstring(high) + L": ";
    int value = 0;
    // The library is given both the bounds and the place for the answer; value is used only when
    // the status is RTNORM, and any other status is put into words by statusWord.
    const int status =
        odedGetIntInRange(prompt.c_str(), static_cast<int>(low), static_cast<int>(high), &value);
    if (status == RTNORM) {
        session.print(L"Got " + std::to_wstring(value) + L"\n");
    } else {
        session.fail(L"No integer: " + statusWord(status) + L".\n");
    }
}

const CommandRegistration kPromptCommands{
    {L"INT", L"INT <low> <high>", L"ask for an integer in a range", askInteger},
};

}  // namespace

}  // namespace console

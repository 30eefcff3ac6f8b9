// OPTION: on/off options of the current profile, kept in the registry between runs.
#include <plinthos/system_variables.h>

#include "../command_table.h"
#include "arguments.h"

namespace console {

namespace {

void option(Session& session, const std::vector<std::wstring>& args) {
    long long value = 0;
    // The size is tested first, so args[1] is parsed only when it exists. Only 0 and 1 are
    // accepted, which also makes the cast to unsigned long lossless.
    if (args.empty() || args.size() > 2 ||
        (args.size() == 2 && (!parseInt(args[1], value) || value < 0 || value > 1))) {
        session.fail(L"Usage: OPTION <name> [0|1]\n");
        return;
    }
    if (args.size() == 2) {
        wyutads::SetValueFromReg(args[0].c_str(), static_cast<unsigned long>(value));
    }
    // After a write the option is read back, so the line printed shows the stored value and not
    // the typed one.
    unsigned long current = 0;
    wyutads::GetValueFromReg(args[0].c_str(), current);
    session.print(args[0] + L" = " + std::to_wstring(current) + L"\n");
}

const CommandRegistration kProfileCommands{
    {L"OPTION", L"OPTION <name> [0|1]", L"read or set an on/off option of the profile", option},
};

}  // namespace

}  // namespace console

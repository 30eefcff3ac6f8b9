// HELP: the command list.
#include "../command_table.h"

namespace console {

namespace {

void help(Session& session, const std::vector<std::wstring>&) {
    std::wstring text = L"Commands:\n";
    for (const auto& [name, info] : registeredCommands()) {
        text += L"  " + info.usage +
                std::wstring(info.usage.size() < 24 ? 24 - info.usage.size() : 1, L' ') +
                info.summary + L"\n";
    }
    text += L"  QUIT                    leave the host\n";
    session.print(text);
}

const CommandRegistration kHelpCommands{
    {L"HELP", L"HELP", L"list the commands", help},
};

}  // namespace

}  // namespace console

// HELP: the command list, or one command's usage.
#include "../command_table.h"
#include "../text_case.h"

namespace console {

namespace {

// One argument shows that command, none shows the whole list, and more than one is a usage error.
void help(Session& session, const std::vector<std::wstring>& args) {
    const auto& commands = registeredCommands();
    if (args.size() == 1) {
        // The table's keys are upper case, so the typed name must be converted before the lookup.
        const auto it = commands.find(upper(args[0]));
        if (it == commands.end()) {
            session.fail(L"Unknown command \"" + upper(args[0]) + L"\".\n");
        } else {
            session.print(L"Usage: " + it->second.usage + L"\n  " + it->second.summary + L"\n");
        }
        return;
    }
    if (!args.empty()) {
        session.fail(L"Usage: HELP [command]\n");
        return;
    }
    // The listing is built from the table at each call, so a newly registered command appears
    // without a change here.
    std::wstring text = L"Commands:\n" + commandListing();
    text += L"Enter repeats the last command; a system variable's name shows and sets it.\n";
    session.print(text);
}

const CommandRegistration kHelpCommands{
    {L"HELP", L"HELP [command]", L"list the commands, or show one command's usage", help},
};

}  // namespace

}  // namespace console

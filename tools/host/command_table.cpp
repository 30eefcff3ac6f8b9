/*
 * Holds the one map from upper-case command name to usage, summary and function. Static
 * CommandRegistration objects in the command files fill it as they are constructed; lookups and
 * the help listing then read it.
 */
#include "command_table.h"

#include "text_case.h"

namespace console {

namespace {

// Filled during static initialisation; a function-local static has no order problem.
std::map<std::wstring, CommandInfo>& table() {
    static std::map<std::wstring, CommandInfo> commands;
    return commands;
}

}  // namespace

CommandRegistration::CommandRegistration(std::initializer_list<CommandEntry> commands) {
    for (const CommandEntry& entry : commands) {
        // Assignment, not insertion: a name registered twice keeps the later entry.
        table()[upper(entry.name)] = CommandInfo{entry.usage, entry.summary, entry.run};
    }
}

const std::map<std::wstring, CommandInfo>& registeredCommands() {
    return table();
}

std::wstring commandListing() {
    std::wstring text;
    for (const auto& [name, info] : table()) {
        // The test comes before the subtraction because 24 - size would wrap round for a longer
        // usage, which gets one blank instead.
        text += L"  " + info.usage +
                std::wstring(info.usage.size() < 24 ? 24 - info.usage.size() : 1, L' ') +
                info.summary + L"\n";
    }
    return text + L"  QUIT                    leave the host\n";
}

}  // namespace console

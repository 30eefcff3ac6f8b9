// Inspection of the commands registered on the SDK's command stack.
#pragma once

#include <string>
#include <vector>

#include <sdk/command_stack.h>

namespace sdksim {

struct RegisteredCommand {
    std::wstring group;
    std::wstring globalName;
    std::wstring localName;
    int flags = 0;
    OdEdCommandFunction function = nullptr;
    void* uiContext = nullptr;
    int fcode = 0;
    HINSTANCE resourceInstance = nullptr;
};

// In the order of registration.
std::vector<RegisteredCommand> registeredCommands();

// Drops every registered command.
void clearCommands();

}  // namespace sdksim

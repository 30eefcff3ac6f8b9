// The console host's command table. Each command group registers its commands from its own
// file with a static CommandRegistration, so adding a group touches no other file:
//
//   const console::CommandRegistration kDrawingCommands{
//       {L"LIST", L"LIST", L"list the entities of the drawing", listDrawing},
//   };
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "console.h"

namespace console {

struct CommandEntry {
    const wchar_t* name;
    const wchar_t* usage;
    const wchar_t* summary;
    Command run;
};

class CommandRegistration {
  public:
    CommandRegistration(std::initializer_list<CommandEntry> commands);
};

// Every registered command by upper-case name.
const std::map<std::wstring, CommandInfo>& registeredCommands();

// One line a command, usage and summary in two columns, QUIT last.
std::wstring commandListing();

}  // namespace console

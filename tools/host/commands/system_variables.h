// A system variable's name typed at "Command: ".
#pragma once

#include <string>

namespace console {

class Session;

// When `name` is a system variable: shows its value and asks for a new one (Enter keeps
// it), and returns true. False for any other name, with nothing shown.
bool promptForVariable(Session& session, const std::wstring& name);

}  // namespace console

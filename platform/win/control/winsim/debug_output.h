// Control face of the debugger output: every text sent, in order.
#pragma once

#include <string>
#include <vector>

namespace winsim {

std::vector<std::wstring> debugOutput();
void clearDebugOutput();

}  // namespace winsim

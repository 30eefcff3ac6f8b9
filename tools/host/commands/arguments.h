// Reading the words typed after a command name.
#pragma once

#include <string>
#include <vector>

namespace console {

// The arguments from `from` on, joined by single blanks.
std::wstring join(const std::vector<std::wstring>& args, std::size_t from = 0);

// The whole text as a number; false for anything else (blank, trailing characters).
bool parseInt(const std::wstring& text, long& value);
bool parseReal(const std::wstring& text, double& value);

}  // namespace console

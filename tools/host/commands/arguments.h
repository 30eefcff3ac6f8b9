// Reading the words typed after a command name, and the words for what an input returned.
#pragma once

#include <string>
#include <vector>

namespace console {

// The arguments from `from` on, joined by single blanks.
std::wstring join(const std::vector<std::wstring>& args, std::size_t from = 0);

// The whole text as a number; false for anything else (blank, trailing characters, an
// integer that does not fit a long long).
bool parseInt(const std::wstring& text, long long& value);
bool parseReal(const std::wstring& text, double& value);

// A real as the host prints it: nine significant digits, no trailing zeros.
std::wstring realText(double value);

// What an input's status means: "cancelled", "no value", ...
std::wstring statusWord(int status);

}  // namespace console

// Control of the stand-in's environment variables (win/environment.h).
#pragma once

#include <optional>
#include <string>

namespace winsim::environment {

void set(const std::wstring& name, const std::wstring& value);
void clear(const std::wstring& name);
std::optional<std::wstring> get(const std::wstring& name);
// No variable at all.
void reset();

}  // namespace winsim::environment

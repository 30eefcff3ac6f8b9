// Control face of the host's environment values (host/environment.h).
#pragma once

#include <string>

namespace hostsim {

void setHostEnvironment(const std::wstring& name, const std::wstring& value);
void clearHostEnvironment(const std::wstring& name);
// No value at all.
void resetHostEnvironment();

}  // namespace hostsim

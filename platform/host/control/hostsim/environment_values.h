// Control face of the host's environment values (host/environment.h).
#pragma once

#include <string>

namespace hostsim {

// Names are compared without regard to case. After a reset no value is set.
void setEnvValue(const std::wstring& name, const std::wstring& value);
void removeEnvValue(const std::wstring& name);

// The host's search path for support files, as its database services report it
// (OdDbHostAppServices::searchPathList): folders separated by ';', empty after a reset.
void setSearchPathList(const std::wstring& folders);

void resetEnvValues();

}  // namespace hostsim

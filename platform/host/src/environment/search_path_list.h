// The search path that hostsim::setSearchPathList keeps, for the host's database services.
#pragma once

#include <string>

namespace hostsim {

const std::wstring& searchPathListValue();

}  // namespace hostsim

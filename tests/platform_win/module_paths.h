// Where the build put the test modules, in host and Windows form.
#pragma once

#include <string>

namespace module_paths {

// The build's lib folder (beside the program's bin folder), host form.
std::string libDirectory();
// The same folder as a Windows path on drive Z:, without trailing backslash.
std::wstring windowsLibDirectory();
// The program itself as a Windows path.
std::wstring windowsExecutable();

}  // namespace module_paths

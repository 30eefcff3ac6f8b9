// Where the build put the test modules, in host form and on the drives the tests map.
#pragma once

#include <string>

namespace module_paths {

// The build's lib folder (beside the program's bin folder), host form.
std::string libDirectory();
// Maps drive L: onto the lib folder and B: onto the program's own folder.
void mapDrives();
// The lib folder on drive L:, without trailing backslash.
std::wstring windowsLibDirectory();
// The program itself on drive B:.
std::wstring windowsExecutable();

}  // namespace module_paths

// Control of the drive table that maps Windows paths onto host folders.
#pragma once

#include <string>

namespace winsim::paths {

// Drive `drive` (any case) becomes the host folder hostRoot, e.g. a test's temporary folder.
void mapDrive(wchar_t drive, const std::string& hostRoot);
// No drive stays mapped (the loader maps module folders again as it needs them), and the
// current directories start again from the host process's folder.
void reset();

}  // namespace winsim::paths

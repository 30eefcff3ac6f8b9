// Inspection of the files facility (win/files.h).
#pragma once

namespace winsim::files {

// FindFirstFileW searches not yet given back with FindClose.
int openSearches();

}  // namespace winsim::files

// Inspection of the files facility (win/files.h).
#pragma once

namespace winsim::files {

// FindFirstFileW searches not yet given back with FindClose.
int openSearches();
// Files opened with CreateFileW and not yet closed.
int openFileHandles();

}  // namespace winsim::files

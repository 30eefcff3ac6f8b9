// The shell's path functions that the library uses.
#pragma once

#include <win/types.h>

// TRUE when a file or folder of that path exists.
BOOL PathFileExistsW(LPCWSTR path);
// Appends `extension` (with its dot; ".exe" when null or empty) to the path in a buffer of
// MAX_PATH characters, unless the last part already has an extension (a '.' after which no
// space or separator follows), and then returns TRUE unchanged. FALSE, with the buffer
// untouched, when the result would not fit.
BOOL PathAddExtensionW(LPWSTR path, LPCWSTR extension);

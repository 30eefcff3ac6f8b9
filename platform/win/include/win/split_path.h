// The run-time library's path splitter.
#pragma once

#include <win/types.h>

#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// Splits `path` into drive ("C:"), folder (up to and with the last '\\' or '/'), file name and
// extension (from the last '.' of the last part, with the dot). Any of the four buffers may be
// null; each holds at least _MAX_DRIVE, _MAX_DIR, _MAX_FNAME or _MAX_EXT characters, and a part
// that is longer is cut to fit. A null path empties every buffer.
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);

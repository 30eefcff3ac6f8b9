// The process's current directory on the mapped drives, with one remembered directory per drive
// as Windows keeps it: "C:a" is relative to drive C:'s last current directory, "\\a" to the
// current drive's root. The host process's own folder is never changed.
#pragma once

#include <win/last_error.h>
#include <win/types.h>

// As on Windows: the length copied (without the terminator), or, when the buffer is too small,
// the size needed (with the terminator) and nothing copied.
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
// The folder must exist (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_DIRECTORY
// otherwise). A bare drive ("D:") returns to that drive's remembered directory.
BOOL SetCurrentDirectoryW(LPCWSTR path);
// The full form of `name` (see win/files.h), sized as GetCurrentDirectoryW; `filePart`, when
// given, points at the last part in `buffer` (null when the path ends with a separator).
DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart);

// Environment variables of the stand-in: a table of its own (settable through
// winsim/environment.h), never the real process environment. Names compare without regard to
// ASCII case, as on Windows.
#pragma once

#include <win/types.h>

// Found: copies the value and returns its length when it fits with its terminator into size
// characters; otherwise returns the size needed, terminator included, and writes nothing. An
// empty value returns 0 with last error ERROR_SUCCESS. Absent: 0 and ERROR_ENVVAR_NOT_FOUND.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);

// A null value deletes the variable. A null or empty name, or one holding '=', is refused with
// ERROR_INVALID_PARAMETER.
BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);

// Replaces each %NAME% of a set variable with its value; references to unset variables, "%%" and
// a '%' without its closing partner stay as written. Returns the length of the result including
// its terminator; when that exceeds size, nothing is written.
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);

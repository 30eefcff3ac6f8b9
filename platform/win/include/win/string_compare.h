// Win32's locale-aware string comparison, as far as callers here use it: ordinal order with
// NORM_IGNORECASE folding ASCII letters as _wcsicmp does.
#pragma once

#include <win/types.h>

using LCID = DWORD;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define NORM_IGNORECASE 0x00000001

#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3

// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 (last error 87) for a null string.
// A length of -1 means the string runs to its terminator.
int CompareStringW(LCID locale, DWORD flags, LPCWSTR first, int firstLength, LPCWSTR second,
                   int secondLength);

// The calling thread's last error code, as the Win32 functions of the stand-in set it.
#pragma once

#include <win/types.h>

DWORD GetLastError();
void SetLastError(DWORD error);

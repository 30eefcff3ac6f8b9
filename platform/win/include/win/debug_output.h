// Text for the debugger: the stand-in keeps what was sent (winsim/debug_output.h).
#pragma once

#include <win/types.h>

void OutputDebugStringW(LPCWSTR text);

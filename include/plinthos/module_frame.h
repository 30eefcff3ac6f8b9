// The library's entry points: the loader's entry and the host's extension-module entry.
#pragma once

#include <plinthos/export.h>
#include <win/types.h>

// The loader's entry: TRUE for every reason.
PLINTHOS_C_API BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);

// The host's extension-module entry: codes 1 to 15 reach the application object's handlers
// 1st to 15th, code 0 the 16th; every other code returns 0 without a call.
PLINTHOS_C_API int morxEntryPoint(int message, void* packet);

namespace MoExUtils {
// File name of the solid-modelling extension module.
PLINTHOS_API const wchar_t* GetModuleName();
}  // namespace MoExUtils

// Modules over dlopen: LoadLibraryW, FreeLibrary, GetModuleHandleW, GetModuleFileNameW and
// GetProcAddress with Windows semantics.
//
// Module names. A Windows module name maps onto a shared-library file:
// - "X.dll" (any case of the extension) -> "libX.so"; a name without extension -> "libX.so"
//   too; any other extension stays part of the name ("X.mrx" -> "libX.mrx.so");
// - a name that already ends in ".so" is used as it is;
// - a name without a directory is found through the library search of libplinthos_win: first
//   its own folder (its run path $ORIGIN, where every library of the build lies), then the
//   system's search (dlopen of the bare file name);
// - a directory is a Windows path: drive letters map onto host folders (with L: mapped onto
//   "/work/lib", "L:\\plinthosres.dll" -> "/work/lib/libplinthosres.so"); "\\" and "/" both
//   separate; a relative directory is taken from the process's current folder.
// GetModuleFileNameW gives the Windows form of the file that was loaded, on the drive that
// holds it ("L:\\libplinthos.so"); a folder no drive holds is mapped onto a drive of its own
// first, the first free letter from Y: down, as every module lies on a drive on Windows.
//
// Loader behaviour, as on Windows:
// - The first LoadLibraryW of a module that exports DllMain (C linkage,
//   BOOL DllMain(HINSTANCE, DWORD reason, void* reserved)) calls it with DLL_PROCESS_ATTACH after
//   the module is mapped; when it returns FALSE, it is called with DLL_PROCESS_DETACH, the module
//   is unmapped and LoadLibraryW fails with ERROR_DLL_INIT_FAILED.
// - The FreeLibrary that drops the last LoadLibraryW reference calls DllMain with
//   DLL_PROCESS_DETACH, then unmaps the module. FreeLibrary of a module that holds no
//   LoadLibraryW reference fails with ERROR_INVALID_HANDLE (the stand-in never unmaps what it
//   did not map); FreeLibrary of the main module succeeds and does nothing.
// - GetModuleHandleW finds a module that is already mapped (by LoadLibraryW or by the system)
//   and never maps one; a null name is the main module (the executable).
// - An HINSTANCE stays the same for a module for the life of the process, also across unload
//   and reload; only DllMain, exported symbols and resources of the module itself are seen
//   through it (not those of the libraries it depends on).
#pragma once

#include <win/last_error.h>
#include <win/types.h>

// void (*)() rather than Windows' INT_PTR (*)(): the one function type that casts to any other
// without -Wcast-function-type warnings.
using FARPROC = void (*)();

HMODULE LoadLibraryW(LPCWSTR name);
BOOL FreeLibrary(HMODULE module);
HMODULE GetModuleHandleW(LPCWSTR name);
// Copies the module's Windows path; when it does not fit, copies size - 1 characters and the
// terminator, returns size and sets ERROR_INSUFFICIENT_BUFFER. Null module: the executable.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
// Named exports only (an ordinal gives ERROR_PROC_NOT_FOUND). Null module: the executable.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

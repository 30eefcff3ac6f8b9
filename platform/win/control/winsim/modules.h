// Control of the module loader (win/module.h).
#pragma once

#include <winsim/call_log.h>

#include <win/types.h>

namespace winsim::modules {

// Module names follow the mapping rule of win/module.h, and only the file name counts (a
// folder need not lie on a mapped drive):
// "plinthosres.dll", "Z:\\lib\\plinthosres.dll" and "libplinthosres.so" name one module.

// Every later LoadLibraryW of the module fails with `error`, without mapping it.
void failLoad(const wchar_t* name, DWORD error = ERROR_MOD_NOT_FOUND);
void allowLoad(const wchar_t* name);

// "LoadLibraryW" (argument: the name as given) and "FreeLibrary" (argument: the module's file
// name, "null" or "unknown"), in call order.
CallLog& log();

// LoadLibraryW references the module holds now.
int loadCount(const wchar_t* name);

// Clears the failures and the log. Modules stay mapped: the code under test keeps its handles.
void reset();

}  // namespace winsim::modules

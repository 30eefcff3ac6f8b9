// The loader's table of modules, shared by the facilities that look into a module (resources,
// extension modules) and by the control face.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <win/types.h>

namespace win::detail {

struct ModuleInfo {
    std::string path;  // the host file, absolute
    bool main = false;
};

// A module that is mapped now (null: the main module); nothing for an unknown handle or a module
// that was unloaded.
std::optional<ModuleInfo> moduleInfo(HINSTANCE module);

// Calls `use` with the address of the module's own exported symbol `name` (null when the module
// itself does not export it) while the module is held mapped. False when the module is not mapped.
bool withOwnSymbol(HINSTANCE module, const char* name, const std::function<void(void*)>& use);

// Text naming a module in call logs: its file name, "null" or "unknown".
std::wstring moduleLabel(HINSTANCE module);

}  // namespace win::detail

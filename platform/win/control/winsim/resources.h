// Control of module resources (win/resource.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include <win/types.h>

namespace winsim::resources {

using StringTable = std::map<UINT, std::wstring>;

// Replaces the whole string table of a module (null: the main module) with `strings`, whether
// or not the module exports a table and whether or not it is loaded yet. The module is named as
// in winsim/modules.h ("plinthosres.dll").
void setStrings(const wchar_t* module, StringTable strings);
// The module's own exported table counts again.
void clearStrings(const wchar_t* module);

// Clears every replacement (strings and other resources) and sets the resource handle back to
// null (the main module).
void reset();

}  // namespace winsim::resources

namespace winsim::resources {

// Adds or replaces one resource of a module (null: the main module) for the tests.
void setResource(const wchar_t* module, LPCWSTR type, LPCWSTR name, std::vector<BYTE> bytes);
void clearResources();

}  // namespace winsim::resources

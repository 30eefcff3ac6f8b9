// The string lookup shared by LoadStringW and CString::LoadString.
#pragma once

#include <optional>
#include <string>

#include <win/types.h>

namespace win::detail {

// The string `id` of a module (null: the main module), from its replacement table when the
// control face set one, else from the table the module exports. Empty strings count as absent,
// as in a Windows string table.
std::optional<std::wstring> findString(HINSTANCE module, UINT id);

}  // namespace win::detail

// The mapping of Windows module names onto shared-library files (the rule is documented in
// win/module.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win::detail {

// The file to hand to dlopen: a path when the name has a directory, else a bare file name for
// the library search. Nothing when the name has no file part or its drive is not mapped.
std::optional<std::string> moduleHostName(std::wstring_view name);

// The file-name part of a host path, folded to lower case: the key by which the control face
// names a module.
std::string moduleKey(std::string_view hostPath);

// The key of a Windows module name, from its file part alone: the control face names a
// module the same whether or not its folder lies on a mapped drive. Nothing without a file
// part.
std::optional<std::string> moduleKeyOfName(std::wstring_view name);

}  // namespace win::detail

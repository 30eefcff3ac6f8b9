// File-name patterns as the directory search reads them.
#pragma once

#include <string_view>

namespace win::detail {

// '*' matches any run of characters, '?' one character; letters compare without regard to case.
// As on Windows, a pattern that ends in ".*" also matches the name without that ending
// ("*.*" matches every name, "a.*" matches "a"), and one that ends in "." matches names
// without a dot ("*." lists the names without an extension).
bool matchesWildcard(std::wstring_view pattern, std::wstring_view name);

bool hasWildcard(std::wstring_view pattern);

}  // namespace win::detail

// Value names of the registry settings: a value name with an optional relative subkey path,
// and the expansion of a leading environment variable in a text read from the registry.
#pragma once

#include <cstddef>
#include <string>

#include <plinthos/export.h>

namespace settings::detail {

// Splits name into its subkey path (empty: none) and its value name (empty after a trailing
// backslash: the subkey's unnamed value). 0, or 3 for a null or empty name, 2 for a name that
// starts with a backslash or holds two backslashes in a row.
int parseValuePath(const wchar_t* name, std::wstring& subkey, std::wstring& valueName);

// "%NAME%rest" (blanks around the whole text ignored) becomes the variable's value followed
// by rest, cut to size - 1 characters. The text stays as it is when the variable is not set,
// is empty, or its value does not fit 259 characters.
void expandLeadingVariable(wchar_t* buffer, std::size_t size);

}  // namespace settings::detail

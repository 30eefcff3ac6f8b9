// Narrow texts of the stand-in are UTF-8 (where Windows would use the ANSI code page), and
// case-insensitive comparisons fold ASCII letters only, as the C locale of Windows' run-time does.
#pragma once

#include <string>
#include <string_view>

namespace win::detail {

// Invalid UTF-8 bytes each become U+FFFD.
std::wstring widen(std::string_view utf8);
// Values that are no Unicode scalar value become U+FFFD.
std::string narrow(std::wstring_view wide);

constexpr wchar_t asciiUpper(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? c - L'a' + L'A' : c;
}
constexpr wchar_t asciiLower(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c;
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b);
bool endsWithNoCase(std::wstring_view text, std::wstring_view suffix);
// Like _wcsicmp: both sides folded to lower case, then compared by code value; -1, 0 or 1.
int compareNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace win::detail

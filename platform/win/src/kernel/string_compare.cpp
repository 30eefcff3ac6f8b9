/*
 * Orders two texts by character code, optionally ignoring ASCII case, and reports the result as a
 * CSTR_ value; the locale has no influence.
 */
#include <win/string_compare.h>

#include <string_view>

#include <win/last_error.h>

#include "kernel/text_encoding.h"

namespace {

std::wstring_view viewOf(LPCWSTR text, int length) {
    // A negative length means the text runs to its terminator; otherwise exactly that many
    // characters count, zeros included.
    return length < 0 ? std::wstring_view(text) : std::wstring_view(text, length);
}

}  // namespace

int CompareStringW(LCID /*locale*/, DWORD flags, LPCWSTR first, int firstLength, LPCWSTR second,
                   int secondLength) {
    constexpr DWORD kInvalidParameter = 87;
    if (!first || !second) {
        SetLastError(kInvalidParameter);
        return 0;
    }
    const std::wstring_view a = viewOf(first, firstLength);
    const std::wstring_view b = viewOf(second, secondLength);
    const int order = (flags & NORM_IGNORECASE) ? win::detail::compareNoCase(a, b)
                                                : (a < b ? -1 : (a == b ? 0 : 1));
    // The CSTR_ values are 1, 2 and 3, which keeps 0 free for failure.
    return order < 0 ? CSTR_LESS_THAN : (order == 0 ? CSTR_EQUAL : CSTR_GREATER_THAN);
}

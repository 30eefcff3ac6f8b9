/*
 * Matches names against '*' and '?' patterns. A pattern is tried as written first, and only then
 * with its ending dropped for the two special dot forms.
 */
#include "kernel/wildcard.h"

#include <cwctype>

namespace win::detail {

namespace {

wchar_t folded(wchar_t c) {
    // Folding follows the C locale in force, unlike the ASCII-only comparisons elsewhere.
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

// Greedy matching with one back-tracking point: the last '*' seen takes one more character
// whenever the rest fails, which is enough for '*' and '?' patterns.
bool matchesPlain(std::wstring_view pattern, std::wstring_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::wstring_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            // The star starts out matching nothing; a newer star replaces the older one as the
            // point to return to.
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == L'?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::wstring_view::npos) {
            // For "a*b" and "abcb" the first 'b' fits too early; the star then swallows "b" and
            // "bc" in turn until the last 'b' matches.
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain.
    while (p < pattern.size() && pattern[p] == L'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

bool matchesWildcard(std::wstring_view pattern, std::wstring_view name) {
    if (matchesPlain(pattern, name)) {
        return true;
    }
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == L".*" &&
        matchesPlain(pattern.substr(0, pattern.size() - 2), name)) {
        return true;
    }
    return pattern.size() >= 2 && pattern.back() == L'.' && name.find(L'.') == name.npos &&
           matchesPlain(pattern.substr(0, pattern.size() - 1), name);
}

bool hasWildcard(std::wstring_view pattern) {
    return pattern.find_first_of(L"*?") != std::wstring_view::npos;
}

}  // namespace win::detail

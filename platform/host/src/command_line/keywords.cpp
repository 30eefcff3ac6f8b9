/*
 * Splits a keyword string into parallel local and global lists and resolves typed text to an index
 * in one of them. That index then picks the answer from the global list, which is why parsing
 * leaves it at least as long as the local one. Comparisons fold case one character at a time.
 */
#include "command_line/keywords.h"

#include <cwctype>

namespace hostsim::detail {

namespace {

std::vector<std::wstring> tokens(const std::wstring& list) {
    std::vector<std::wstring> result;
    std::wstring current;
    for (wchar_t c : list) {
        if (c == L' ' || c == L'\t') {
            if (!current.empty()) {
                result.push_back(current);
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        result.push_back(current);
    }
    return result;
}

wchar_t fold(wchar_t c) {
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

bool equalFolded(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

bool startsFolded(const std::wstring& word, const std::wstring& start) {
    return start.size() <= word.size() && equalFolded(word.substr(0, start.size()), start);
}

// "eXit" gives "X" and "LType" gives "LT". A word without capitals gives an empty string, which
// find skips, so such a word has no short form.
std::wstring capitals(const std::wstring& word) {
    std::wstring result;
    for (wchar_t c : word) {
        if (std::iswupper(static_cast<wint_t>(c))) {
            result += c;
        }
    }
    return result;
}

// The one word that the rules accept, or none.
std::optional<std::size_t> find(const std::vector<std::wstring>& words, const std::wstring& t) {
    // Full words go first, so that a keyword which also begins another stays reachable: with "On"
    // and "Once", "on" picks "On" although it starts both. Of duplicates the first wins.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (equalFolded(words[i], t)) {
            return i;
        }
    }
    std::optional<std::size_t> found;
    int count = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::wstring shortForm = capitals(words[i]);
        if (!shortForm.empty() && equalFolded(shortForm, t)) {
            found = i;
            ++count;
        }
    }
    if (count == 1) {
        return found;
    }
    // A short form shared by several words decides nothing, so the count starts afresh for the
    // start rule. With "Red Round", "r" fits both words under either rule and gives none, while
    // "ro" gives "Round".
    found.reset();
    count = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (startsFolded(words[i], t)) {
            found = i;
            ++count;
        }
    }
    return count == 1 ? found : std::nullopt;
}

}  // namespace

std::wstring trimmed(const std::wstring& text) {
    auto first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) {
        return {};
    }
    auto last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

KeywordList parseKeywordList(const std::wstring& list) {
    KeywordList result;
    std::vector<std::wstring> words = tokens(list);
    std::size_t split = words.size();
    bool lone = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == L"_") {
            split = i;
            lone = true;
            break;
        }
        // tokens() yields no empty words, so front() is valid. The scan goes on after the first
        // underscored token because a lone "_" further along overrides this split.
        if (words[i].front() == L'_' && split == words.size()) {
            split = i;
        }
    }
    result.local.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(split));
    // For "Yes No _Yes No" split is 2 and the loop starts at the token "_Yes"; for "Yes No _ Yes
    // No" it starts one later, past the lone "_".
    for (std::size_t i = split + (lone ? 1 : 0); i < words.size(); ++i) {
        std::wstring word = words[i];
        if (word.size() > 1 && word.front() == L'_') {
            word.erase(0, 1);
        }
        result.global.push_back(word);
    }
    if (split == words.size()) {
        result.global = result.local;
    }
    // A string that begins with its global part has no local words, so the global ones serve for
    // both.
    if (result.local.empty()) {
        result.local = result.global;
    }
    // "Yes No _ Oui" ends with the globals "Oui" and "No". Without this filling, matchKeyword
    // could index past the end of global.
    for (std::size_t i = result.global.size(); i < result.local.size(); ++i) {
        result.global.push_back(result.local[i]);
    }
    return result;
}

std::optional<KeywordMatch> matchKeyword(const KeywordList& list, const std::wstring& typed) {
    std::wstring t = trimmed(typed);
    if (t.empty()) {
        return std::nullopt;
    }
    if (t.front() == L'_') {
        t.erase(0, 1);
        if (t.empty()) {
            return std::nullopt;
        }
        auto index = find(list.global, t);
        if (!index) {
            return std::nullopt;
        }
        return KeywordMatch{*index, list.global[*index]};
    }
    auto index = find(list.local, t);
    if (!index) {
        return std::nullopt;
    }
    return KeywordMatch{*index, list.global[*index]};
}

}  // namespace hostsim::detail

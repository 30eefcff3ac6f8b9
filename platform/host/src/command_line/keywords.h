// Keyword lists of prompts and the matching of typed text against them.
//
// A list is one string of blank-separated keywords: the local keywords, a lone "_", then
// the global keywords in the same order ("Yes No _ Yes No"). Without a lone "_" the list
// splits before the first token that starts with "_", whose "_" is dropped ("Yes No _Yes
// No" is the same list as above). Without any "_" each keyword is its own global keyword.
// A local keyword without a global one at its place stands for itself.
//
// Typed text (blanks around it ignored) matches, without regard to case:
//   1. a local keyword spelled out;
//   2. the capital letters of exactly one local keyword, its short form ("eXit": "x");
//   3. the start of exactly one local keyword ("po" for "Positive"; an ambiguous start
//      matches nothing);
// and text starting with "_" matches a global keyword by the same three rules. The answer
// is the global keyword.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hostsim::detail {

struct KeywordList {
    std::vector<std::wstring> local;
    std::vector<std::wstring> global;  // same length as local, then extra global keywords

    bool empty() const { return local.empty() && global.empty(); }
};

KeywordList parseKeywordList(const std::wstring& list);

struct KeywordMatch {
    std::size_t index;  // position in the list (1-based numbers are index + 1)
    std::wstring global;
};

std::optional<KeywordMatch> matchKeyword(const KeywordList& list, const std::wstring& typed);

// The text without leading and trailing blanks and tabs.
std::wstring trimmed(const std::wstring& text);

}  // namespace hostsim::detail

// Texts and keyword lists of the small prompts: resource ids with their fallbacks.
#pragma once

namespace input::detail {

inline constexpr unsigned kYesNoKeywords = 10001;
inline constexpr const wchar_t* kYesNoKeywordsFallback = L"Yes No _ Yes No";
inline constexpr unsigned kSignKeywords = 40000;
inline constexpr const wchar_t* kSignKeywordsFallback = L"Positive Negative _ P N";

inline constexpr unsigned kYesNoCharPrompt = 20045;  // "%s[是(Y)/否(N)] <%c>: "
inline constexpr unsigned kYesNoRefusedShort = 20046;
inline constexpr unsigned kPickPointPrompt = 20205;
inline constexpr unsigned kYesNoTextPrompt = 20206;  // "%s[是(Y)/否(N)] <%s>: "
inline constexpr unsigned kYesNoRefusedKeyword = 20226;
inline constexpr unsigned kSignPrompt = 20316;
inline constexpr unsigned kYesNoRefusedString = 20319;

}  // namespace input::detail

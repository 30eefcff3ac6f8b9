// Texts and keyword lists of the small prompts: resource ids with their fallbacks.
#pragma once

namespace input::detail {

inline constexpr unsigned kYesNoKeywords = 10001;
// The names after the underscore repeat the order of those before it, so both halves need the same
// number of words. In the sign list below, Positive pairs with P and Negative with N.
inline constexpr const wchar_t* kYesNoKeywordsFallback = L"Yes No _ Yes No";
inline constexpr unsigned kSignKeywords = 40000;
inline constexpr const wchar_t* kSignKeywordsFallback = L"Positive Negative _ P N";

// The closing placeholder takes one character here but a string in kYesNoTextPrompt, so the two
// ids cannot be swapped without changing the argument passed with them.
inline constexpr unsigned kYesNoCharPrompt = 20045;  // "%s[是(Y)/否(N)] <%c>: "
inline constexpr unsigned kYesNoRefusedShort = 20046;
inline constexpr unsigned kPickPointPrompt = 20205;
inline constexpr unsigned kYesNoTextPrompt = 20206;  // "%s[是(Y)/否(N)] <%s>: "
inline constexpr unsigned kYesNoRefusedKeyword = 20226;
inline constexpr unsigned kSignPrompt = 20316;
// 20047 and 20048 are already used by the add and remove prompts in select_set.cpp, so a new text
// cannot simply follow 20046.
inline constexpr unsigned kNoEntity = 20041;
inline constexpr unsigned kNotUniformBlockRef = 20042;
inline constexpr unsigned kNothingPicked = 20043;
inline constexpr unsigned kOpenEntityFailed = 20044;
inline constexpr unsigned kYesNoRefusedString = 20319;

}  // namespace input::detail

namespace input::detail {

inline constexpr unsigned kColourKeywords = 45000;
// Thirteen words on each side of the underscore. The capitals keep similar names apart: T, TR and
// TRU, C and CO, B, BYL and BYB.
inline constexpr const wchar_t* kColourKeywordsFallback =
    L"Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock "
    L"_Red Yellow Green Cyan Blue Magenta White True TRuecolor TRUecolour COlor BYLayer BYBlock";

inline constexpr unsigned kTrueColourPrompt = 20000;
inline constexpr unsigned kTrueColourRefused = 20001;
inline constexpr unsigned kBookPromptWithDefault = 20002;
inline constexpr unsigned kBookPrompt = 20003;
inline constexpr unsigned kBookNotFound = 20004;
inline constexpr unsigned kBookColourPromptWithDefault = 20005;
inline constexpr unsigned kBookColourPrompt = 20006;
inline constexpr unsigned kBookColourNotFound = 20007;
inline constexpr unsigned kColourPrompt = 20008;
inline constexpr unsigned kColourNumberRefused = 20009;
inline constexpr unsigned kColourByLayerBlockRefused = 20010;
inline constexpr unsigned kColourNameRefused = 20011;
// The four Ex ids follow the order of the four before them, each 4 higher: 20008 becomes 20012.
inline constexpr unsigned kColourPromptEx = 20012;
inline constexpr unsigned kColourNumberRefusedEx = 20013;
inline constexpr unsigned kColourByLayerBlockRefusedEx = 20014;
inline constexpr unsigned kColourNameRefusedEx = 20015;

}  // namespace input::detail

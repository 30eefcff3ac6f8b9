// _wsetlocale of Windows' run-time, emulated: the stand-in tracks a locale name per category
// and never changes the real C locale of the process (which stays "C").
//
// Categories: LC_ALL, LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC, LC_TIME (others give null).
// Names (any case): "C"; "" (the user default, Chinese); "chs", "chinese", "chinese-simplified",
// "zh-CN" -> "Chinese (Simplified)_China.936"; "english", "enu", "american", "en-US" ->
// "English_United States.1252"; and those full names themselves. Unknown names give null and
// change nothing. With a null locale the current name is returned; for LC_ALL, when the
// categories differ, it is the composite "LC_COLLATE=...;LC_CTYPE=...;LC_MONETARY=...;
// LC_NUMERIC=...;LC_TIME=...", which LC_ALL also accepts, so any returned name restores its
// state. The returned text stays valid until the next call.
#pragma once

#include <clocale>

wchar_t* _wsetlocale(int category, const wchar_t* locale);

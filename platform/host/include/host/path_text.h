// The host utility library's path texts.
#pragma once

// Splits a path at its last "\\" or "/": folder receives the text up to and including it,
// fileName the rest (the name with its extension). Either buffer may be null; each holds 260
// characters. 5100; -5001 for a null path or a part that does not fit (nothing written).
int moutSplitPath(const wchar_t* path, wchar_t* folder, wchar_t* fileName);

// True for a text that is not null and holds something other than blanks.
bool moutStrValid(const wchar_t* text);

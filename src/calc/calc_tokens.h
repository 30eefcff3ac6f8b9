// Cutting an expression into tokens, and the character tables the calculator reads by.
#pragma once

#include <string_view>
#include <vector>

#include <win/cstring.h>

namespace calc::detail {

// The fifteen single-character tokens; a token's index here is its element type, before
// "*" and "@" are told apart by what precedes them.
extern const CString kTokenChars;
extern const CString kNumberMarks;   // ".", "'" and the double quote
extern const CString kGlobalPrefix;  // "$"
extern const CString kRefusedChars;  // a statement holding one is refused without a reason
extern const CString kIllegalChars;
extern const CString kPiName;

// Whether the character is one of kIllegalChars.
bool isIllegalChar(wchar_t ch);

// The index of a token character in kTokenChars, or -1.
int tokenCharIndex(wchar_t ch);

// A token: a piece of the expression it was cut from.
using Token = std::wstring_view;

// The tokens of an upper-case expression: every token character is a token of its own and
// the text between them another; feet-inch distances and numbers with an exponent, which
// that split cuts at "-" and "+", are joined again; blanks are dropped. scratch holds the
// texts handed to the host.
void tokenize(std::wstring_view expression, std::vector<Token>& tokens, std::wstring& scratch);

}  // namespace calc::detail

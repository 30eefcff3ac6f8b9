#include "calc/calc_tokens.h"

#include <algorithm>

#include <host/units.h>
#include <sdk/resbuf.h>

namespace calc::detail {

const CString kTokenChars = L"<()[],+-/^&*@= ";
const CString kNumberMarks = L".'\"";
const CString kGlobalPrefix = L"$";
const CString kRefusedChars = L"~#%?";
constexpr wchar_t kIllegalText[] = L"!:|\\;>{}";
const CString kIllegalChars = kIllegalText;
const CString kPiName = L"PI";

namespace {

// Digits, capitals and the point, most of what an operand holds, are never illegal.
constexpr bool isOrdinary(wchar_t ch) {
    return (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'Z') || ch == L'.';
}
static_assert(std::ranges::none_of(std::wstring_view(kIllegalText), isOrdinary));

}  // namespace

bool isIllegalChar(wchar_t ch) {
    return !isOrdinary(ch) && std::wstring_view(kIllegalText).find(ch) != std::wstring_view::npos;
}

int tokenCharIndex(wchar_t ch) {
    switch (ch) {
        case L'<':
            return 0;
        case L'(':
            return 1;
        case L')':
            return 2;
        case L'[':
            return 3;
        case L']':
            return 4;
        case L',':
            return 5;
        case L'+':
            return 6;
        case L'-':
            return 7;
        case L'/':
            return 8;
        case L'^':
            return 9;
        case L'&':
            return 10;
        case L'*':
            return 11;
        case L'@':
            return 12;
        case L'=':
            return 13;
        case L' ':
            return 14;
        default:
            return -1;
    }
}

namespace {

// Tokens are pieces of one text, so count + 1 of them from first join into the piece that
// spans them.
Token joined(const std::vector<Token>& tokens, std::size_t first, std::size_t count) {
    const Token& last = tokens[first + count];
    return {tokens[first].data(),
            static_cast<std::size_t>(last.data() + last.size() - tokens[first].data())};
}

bool isDistance(Token text, int unit, std::wstring& scratch) {
    scratch.assign(text);
    double value = 0.0;
    return modbDisToF(scratch.c_str(), unit, &value) == RTNORM;
}

// A feet mark starts a distance such as 5'-6 1/2" that spans up to six more tokens; the
// longest join that reads as a feet-inch distance wins.
void joinFeetInches(std::vector<Token>& tokens, std::wstring& scratch) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token token = tokens[i];
        if (token.find(L'\'') != Token::npos) {
            for (std::size_t count = 6; count >= 2; --count) {
                if (i + count < tokens.size() && isDistance(joined(tokens, i, count), 3, scratch)) {
                    token = joined(tokens, i, count);
                    i += count;
                    break;
                }
            }
        }
        tokens[kept++] = token;
    }
    tokens.resize(kept);
}

// 1.5E+3 is cut into "1.5E", "+" and "3".
void joinExponents(std::vector<Token>& tokens, std::wstring& scratch) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token token = tokens[i];
        if (token.find(L'E') != Token::npos && i + 2 < tokens.size() &&
            isDistance(joined(tokens, i, 2), 1, scratch)) {
            token = joined(tokens, i, 2);
            i += 2;
        }
        tokens[kept++] = token;
    }
    tokens.resize(kept);
}

}  // namespace

void tokenize(std::wstring_view expression, std::vector<Token>& tokens, std::wstring& scratch) {
    tokens.clear();
    std::size_t pending = 0;  // where the text between token characters starts
    for (std::size_t i = 0; i < expression.size(); ++i) {
        if (tokenCharIndex(expression[i]) < 0) {
            continue;
        }
        if (pending < i) {
            tokens.push_back(expression.substr(pending, i - pending));
        }
        tokens.push_back(expression.substr(i, 1));
        pending = i + 1;
    }
    if (pending < expression.size()) {
        tokens.push_back(expression.substr(pending));
    }
    // Each pass only changes tokens holding its character.
    if (expression.find(L'\'') != Token::npos) {
        joinFeetInches(tokens, scratch);
    }
    if (expression.find(L'E') != Token::npos) {
        joinExponents(tokens, scratch);
    }
    if (expression.find(L' ') != Token::npos) {
        std::erase_if(tokens, [](Token token) { return token == L" "; });
    }
}

}  // namespace calc::detail

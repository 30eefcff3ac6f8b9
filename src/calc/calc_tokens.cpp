#include "calc/calc_tokens.h"

#include <host/units.h>
#include <sdk/resbuf.h>

namespace calc::detail {

const CString kTokenChars = L"<()[],+-/^&*@= ";
const CString kNumberMarks = L".'\"";
const CString kGlobalPrefix = L"$";
const CString kRefusedChars = L"~#%?";
const CString kIllegalChars = L"!:|\\;>{}";
const CString kPiName = L"PI";

namespace {

bool isDistance(const CString& text, int unit) {
    double value = 0.0;
    return modbDisToF(text, unit, &value) == RTNORM;
}

CString joined(const std::vector<CString>& tokens, std::size_t first, std::size_t count) {
    CString text;
    for (std::size_t i = first; i <= first + count; ++i) {
        text += tokens[i];
    }
    return text;
}

void replaceByJoined(std::vector<CString>& tokens, std::size_t first, std::size_t count) {
    tokens[first] = joined(tokens, first, count);
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                 tokens.begin() + static_cast<std::ptrdiff_t>(first + count) + 1);
}

// A feet mark starts a distance such as 5'-6 1/2" that spans up to six more tokens; the
// longest join that reads as a feet-inch distance wins.
void joinFeetInches(std::vector<CString>& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Find(L'\'') < 0) {
            continue;
        }
        for (std::size_t count = 6; count >= 2; --count) {
            if (i + count < tokens.size() && isDistance(joined(tokens, i, count), 3)) {
                replaceByJoined(tokens, i, count);
                break;
            }
        }
    }
}

// 1.5E+3 is cut into "1.5E", "+" and "3".
void joinExponents(std::vector<CString>& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Find(L'E') >= 0 && i + 2 < tokens.size() &&
            isDistance(joined(tokens, i, 2), 1)) {
            replaceByJoined(tokens, i, 2);
        }
    }
}

}  // namespace

std::vector<CString> tokenize(const CString& expression) {
    std::vector<CString> tokens;
    CString pending;
    for (int i = 0; i < expression.GetLength(); ++i) {
        const wchar_t ch = expression[i];
        if (kTokenChars.Find(ch) < 0) {
            pending += ch;
            continue;
        }
        if (!pending.IsEmpty()) {
            tokens.push_back(pending);
            pending.Empty();
        }
        tokens.emplace_back(ch);
    }
    if (!pending.IsEmpty()) {
        tokens.push_back(pending);
    }
    joinFeetInches(tokens);
    joinExponents(tokens);
    std::erase_if(tokens, [](const CString& token) { return token == L" "; });
    return tokens;
}

}  // namespace calc::detail

/*
 * Converts typed words to numbers, and numbers and status codes back to text, for the command
 * functions.
 */
#include "arguments.h"

#include <cerrno>
#include <cstdio>
#include <cwchar>

#include <sdk/resbuf.h>

namespace console {

std::wstring join(const std::vector<std::wstring>& args, std::size_t from) {
    std::wstring text;
    for (std::size_t i = from; i < args.size(); ++i) {
        text += (i > from ? L" " : L"") + args[i];
    }
    return text;
}

bool parseInt(const std::wstring& text, long long& value) {
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it, so a leftover ERANGE would reject a
    // good number.
    errno = 0;
    value = std::wcstoll(text.c_str(), &end, 10);
    // Parsing must stop at the terminator: "12" passes, "12x" stops at the x and fails.
    return !text.empty() && end && *end == L'\0' && errno != ERANGE;
}

bool parseReal(const std::wstring& text, double& value) {
    wchar_t* end = nullptr;
    value = std::wcstod(text.c_str(), &end);
    // "inf" and an overflowing "1e999" pass too; parsePoint and parseValue add their own
    // finiteness test.
    return !text.empty() && end && *end == L'\0';
}

std::wstring realText(double value) {
    wchar_t text[64] = {};
    std::swprintf(text, 64, L"%.9g", value == 0.0 ? 0.0 : value);  // no "-0"
    return text;
}

std::wstring statusWord(int status) {
    switch (status) {
        case RTNORM:
            return L"done";
        case RTCAN:
            return L"cancelled";
        case RTNONE:
            return L"no value";
        case RTREJ:
            return L"rejected";
        case RTKWORD:
            return L"a keyword";
        case RTERROR:
            return L"an error";
        default:
            return L"status " + std::to_wstring(status);
    }
}

}  // namespace console

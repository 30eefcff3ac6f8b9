#include "arguments.h"

#include <cwchar>

namespace console {

std::wstring join(const std::vector<std::wstring>& args, std::size_t from) {
    std::wstring text;
    for (std::size_t i = from; i < args.size(); ++i) {
        text += (i > from ? L" " : L"") + args[i];
    }
    return text;
}

bool parseInt(const std::wstring& text, long& value) {
    wchar_t* end = nullptr;
    value = std::wcstol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == L'\0';
}

bool parseReal(const std::wstring& text, double& value) {
    wchar_t* end = nullptr;
    value = std::wcstod(text.c_str(), &end);
    return !text.empty() && end && *end == L'\0';
}

}  // namespace console

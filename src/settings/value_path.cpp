/*
 * Splits a registry value name at its last backslash and expands an environment variable in a
 * text, in place. The two functions share no state: the registry getters and setters split a name
 * before they touch a key, and the text getter expands what it has read or its default. Expansion
 * works on a copy and writes the buffer only once the final text is known, so an early return
 * leaves it unchanged, outer blanks included.
 */
#include "settings/value_path.h"

#include <cwchar>

#include <win/environment.h>

namespace settings::detail {

int parseValuePath(const wchar_t* name, std::wstring& subkey, std::wstring& valueName) {
    if (name == nullptr || *name == L'\0') {
        return 3;
    }
    const std::wstring text(name);
    if (text.front() == L'\\' || text.find(L"\\\\") != std::wstring::npos) {
        return 2;
    }
    // "A\B\c" gives the subkey "A\B" and the value "c"; "A\" gives "A" and an empty value name.
    const std::size_t last = text.rfind(L'\\');
    if (last == std::wstring::npos) {
        subkey.clear();
        valueName = text;
    } else {
        subkey = text.substr(0, last);
        valueName = text.substr(last + 1);
    }
    return 0;
}

namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

void expandLeadingVariable(wchar_t* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return;
    }
    std::wstring text(buffer);
    const std::size_t begin = text.find_first_not_of(L" \t\r\n");
    if (begin == std::wstring::npos) {
        return;
    }
    std::size_t end = text.size();
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    text = text.substr(begin, end - begin);

    const std::size_t first = text.find(L'%');
    const std::size_t last = text.rfind(L'%');
    if (first == std::wstring::npos || first == last) {
        return;
    }
    // The name runs to the last '%', with '%' trimmed from both of its ends.
    std::wstring name = text.substr(0, last + 1);
    const std::size_t nameBegin = name.find_first_not_of(L'%');
    const std::size_t nameEnd = name.find_last_not_of(L'%');
    name = nameBegin == std::wstring::npos ? std::wstring()
                                           : name.substr(nameBegin, nameEnd - nameBegin + 1);
    const std::wstring rest = text.substr(last + 1);
    // "%%" leaves no name to look up.
    if (name.empty()) {
        return;
    }

    constexpr DWORD kValueRoom = 260;
    wchar_t value[kValueRoom] = {};
    const DWORD length = GetEnvironmentVariableW(name.c_str(), value, kValueRoom);
    // 0: not set (or empty); kValueRoom or more: the size it would need, nothing written.
    if (length == 0 || length >= kValueRoom) {
        return;
    }
    const std::wstring expanded = std::wstring(value, length) + rest;
    // One character is kept back for the terminator, so a size of 1 gives an empty text.
    const std::size_t kept = expanded.size() < size - 1 ? expanded.size() : size - 1;
    std::wmemcpy(buffer, expanded.c_str(), kept);
    buffer[kept] = L'\0';
}

}  // namespace settings::detail

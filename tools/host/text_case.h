// Case folding of command and variable names typed at the console.
#pragma once

#include <cwctype>
#include <string>

namespace console {

inline std::wstring upper(std::wstring text) {
    for (auto& c : text) {
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return text;
}

}  // namespace console

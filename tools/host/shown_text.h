// Text as the console shows it: control characters other than line ends and tabs appear in
// caret notation ("^[" for Esc), so nothing typed or printed can drive the terminal.
#pragma once

#include <string>
#include <string_view>

namespace console {

inline std::string shownText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F) {
            out += '^';
            out += static_cast<char>(byte ^ 0x40);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace console

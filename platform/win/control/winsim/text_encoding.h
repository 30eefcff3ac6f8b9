// UTF-8, the narrow encoding of the stand-ins, for tests and tools that talk to a terminal or
// a file: the same conversion the win layer uses for its narrow texts.
#pragma once

#include <string>
#include <string_view>

namespace winsim {

// Invalid UTF-8 bytes each become U+FFFD.
std::wstring widen(std::string_view utf8);
// Values that are no Unicode scalar value become U+FFFD.
std::string narrow(std::wstring_view wide);

}  // namespace winsim

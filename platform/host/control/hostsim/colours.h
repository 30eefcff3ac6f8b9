// Control face of the host's colour names: the colour books it can resolve, and failures.
#pragma once

#include <cstdint>
#include <string>

#include <winsim/call_log.h>

namespace hostsim {

// A colour of a book the host resolves with mocmGetColorFromColorBookName.
void addBookColour(const std::wstring& book, const std::wstring& colour, std::uint8_t red,
                   std::uint8_t green, std::uint8_t blue);

// The next call of the named colour function ("mocmGetColorFromRGBName", ...) returns code
// and leaves the colour as it was.
void failColourFunction(const std::string& function, int code);

// One record per call: "<text> -> <result>" ("<book>|<colour> -> <result>" for books).
winsim::CallLog& colourLog();

// No book colours, no failures, the log empty.
void resetColours();

}  // namespace hostsim

// The sized form of the degrees-minutes-seconds formatting.
#pragma once

#include <cstddef>

#include <plinthos/export.h>

namespace wyutads::detail {

// dmsAngleF2S into a buffer of `size` characters; the text is cut to size - 1 characters.
// -5001 also for a null text or a size of 0.
int dmsAngleF2S(double radians, int precision, wchar_t* text, std::size_t size);

}  // namespace wyutads::detail

// The text of a real in a calculator result.
#pragma once

#include <cstddef>

namespace calc::detail {

// The room of a result real's text: the host writes at most 256 characters with the
// terminator, and the scientific form may add one.
constexpr std::size_t kRealRoom = 257;

// Nine significant digits at most in the given linear unit, trailing zeros dropped; below
// 1e-4 and from 1e9 on in scientific form with a three-digit exponent ("1.5e+010"). DIMZIN
// is 8 for the conversion and restored after it. Writes the text with its terminator; its
// length, or nothing written (false) when the host cannot write the value.
bool formatResultReal(double value, int unit, wchar_t (&text)[kRealRoom], std::size_t& length);

}  // namespace calc::detail

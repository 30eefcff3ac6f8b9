// The text of a real in a calculator result.
#pragma once

#include <win/cstring.h>

namespace calc::detail {

// Nine significant digits at most in the given linear unit, trailing zeros dropped; below
// 1e-4 and from 1e9 on in scientific form with a three-digit exponent ("1.5e+010"). DIMZIN
// is 8 for the conversion and restored after it. False when the host cannot write the value.
bool formatResultReal(double value, int unit, CString& text);

}  // namespace calc::detail

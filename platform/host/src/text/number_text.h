// Short texts of numbers and points for transcripts and logs.
#pragma once

#include <string>

namespace hostsim::text {

// Up to ten significant digits, no trailing zeros ("%.10g"); -0 shows as 0.
std::wstring number(double value);
// "x,y,z".
std::wstring point(const double* p);

}  // namespace hostsim::text

/*
 * Turns doubles into short text through a stack buffer and joins three of them for a point.
 */
#include "text/number_text.h"

#include <cwchar>

namespace hostsim::text {

std::wstring number(double value) {
    if (value == 0.0) {
        value = 0.0;  // drops the sign of -0
    }
    // Ample for this format: "-1.234567891e-300" takes 17 characters.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.10g", value);
    return buffer;
}

std::wstring point(const double* p) {
    return number(p[0]) + L"," + number(p[1]) + L"," + number(p[2]);
}

}  // namespace hostsim::text

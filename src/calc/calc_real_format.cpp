#include "calc/calc_real_format.h"

#include <cmath>
#include <cwchar>

#include <host/units.h>
#include <plinthos/system_variables.h>

namespace calc::detail {

namespace {

// DIMZIN 8 (no trailing zeros) for the life of the scope; the value read before (0 when it
// cannot be read) is written back on every way out.
class DimzinScope {
  public:
    DimzinScope() {
        if (wyutads::getVar(L"DIMZIN", m_saved) != RTNORM) {
            m_saved = 0;
        }
        wyutads::setVar(L"DIMZIN", static_cast<short>(8));
    }
    ~DimzinScope() { wyutads::setVar(L"DIMZIN", m_saved); }
    DimzinScope(const DimzinScope&) = delete;
    DimzinScope& operator=(const DimzinScope&) = delete;

  private:
    short m_saved = 0;
};

using RealText = wchar_t[kRealRoom];

constexpr int kHostRoom = 256;

bool decimal(double value, int unit, RealText& text) {
    if (modbRToS(value, 2, 9, text, kHostRoom) != RTNORM) {
        return false;
    }
    // As many decimals as keep nine digits (a minus sign counted as one).
    const wchar_t* point = std::wcschr(text, L'.');
    const int position = point ? static_cast<int>(point - text) : -1;
    int precision = 9 - position + (value < 0 ? 1 : 0);
    if (precision < 0) {
        precision = 0;
    }
    return modbRToS(value, unit, precision, text, kHostRoom) == RTNORM;
}

void lowerAscii(wchar_t* text) {
    for (; *text; ++text) {
        if (*text >= L'A' && *text <= L'Z') {
            *text = static_cast<wchar_t>(*text - L'A' + L'a');
        }
    }
}

bool scientific(double value, RealText& text) {
    if (modbRToS(value, 1, 9, text, kHostRoom) != RTNORM) {
        return false;
    }
    std::size_t length = std::wcslen(text);
    wchar_t* const e = std::wmemchr(text, L'E', length);
    if (!e) {
        lowerAscii(text);
        return true;
    }
    // Exponents get three digits: a sign and two digits means |exponent| < 100, so the
    // missing digit is always a zero (no logarithm of the value is needed for it).
    if (text + length - e - 1 == 3) {
        std::wmemmove(e + 3, e + 2, static_cast<std::size_t>(text + length + 1 - (e + 2)));
        e[2] = L'0';
        ++length;
    }
    // Zeros before "E", then the point they leave last.
    wchar_t* kept = e;
    while (kept > text && kept[-1] == L'0') {
        --kept;
    }
    if (kept > text && kept[-1] == L'.') {
        --kept;
    }
    std::wmemmove(kept, e, static_cast<std::size_t>(text + length + 1 - e));
    lowerAscii(text);
    return true;
}

}  // namespace

bool formatResultReal(double value, int unit, wchar_t (&text)[kRealRoom], std::size_t& length) {
    if (!std::isfinite(value)) {
        return false;
    }
    DimzinScope dimzin;
    const double magnitude = std::fabs(value);
    const bool written = value == 0.0 || (magnitude >= 1e-4 && magnitude < 1e9)
                             ? decimal(value, unit, text)
                             : scientific(value, text);
    if (!written) {
        return false;
    }
    length = std::wcslen(text);
    return true;
}

}  // namespace calc::detail

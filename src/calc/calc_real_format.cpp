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

bool decimal(double value, int unit, CString& text) {
    wchar_t t[256] = {};
    if (modbRToS(value, 2, 9, t, 256) != RTNORM) {
        return false;
    }
    // As many decimals as keep nine digits (a minus sign counted as one).
    const wchar_t* point = std::wcschr(t, L'.');
    const int position = point ? static_cast<int>(point - t) : -1;
    int precision = 9 - position + (value < 0 ? 1 : 0);
    if (precision < 0) {
        precision = 0;
    }
    if (modbRToS(value, unit, precision, t, 256) != RTNORM) {
        return false;
    }
    text = t;
    return true;
}

bool scientific(double value, CString& text) {
    wchar_t t[256] = {};
    if (modbRToS(value, 1, 9, t, 256) != RTNORM) {
        return false;
    }
    text = t;
    const int e = text.Find(L'E');
    if (e < 0) {
        text.MakeLower();
        return true;
    }
    // Exponents get three digits: a sign and two digits means |exponent| < 100, so the
    // missing digit is always a zero (no logarithm of the value is needed for it).
    if (text.GetLength() - e - 1 == 3) {
        text.Insert(e + 2, L'0');
    }
    int at = e - 1;
    while (at >= 0 && text[at] == L'0') {
        text.Delete(at--);
    }
    if (at >= 0 && text[at] == L'.') {
        text.Delete(at);
    }
    text.MakeLower();
    return true;
}

}  // namespace

bool formatResultReal(double value, int unit, CString& text) {
    if (!std::isfinite(value)) {
        return false;
    }
    DimzinScope dimzin;
    const double magnitude = std::fabs(value);
    if (value == 0.0 || (magnitude >= 1e-4 && magnitude < 1e9)) {
        return decimal(value, unit, text);
    }
    return scientific(value, text);
}

}  // namespace calc::detail

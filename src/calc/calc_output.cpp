#include <utility>

#include <plinthos/calculator.h>

#include "calc/calc_real_format.h"
#include "calc/calc_texts.h"

namespace {

using namespace calc::detail;

bool startsWithDigit(const wchar_t* text) {
    return text && text[0] >= L'0' && text[0] <= L'9';
}

}  // namespace

bool CMoCalcEngine::execute(const CString& statement, CString& text) {
    resbuf* value = nullptr;
    if (getResult(statement, value)) {
        if (value->restype == RTREAL) {
            CString real;
            if (formatResultReal(value->resval.rreal, m_outputUnit, real)) {
                real += L'\n';
                text = std::move(real);
                return true;
            }
        } else if (value->restype == RT3DPOINT) {
            CString x, y, z;
            if (formatResultReal(value->resval.rpoint[0], m_outputUnit, x) &&
                formatResultReal(value->resval.rpoint[1], m_outputUnit, y) &&
                formatResultReal(value->resval.rpoint[2], m_outputUnit, z)) {
                text.Format(L"%s,%s,%s\n", x.GetString(), y.GetString(), z.GetString());
                return true;
            }
        }
        // A text only names something (a system variable, a unit) that has no value here;
        // any other type has no text at all.
        if (value->restype == RTSTR && !startsWithDigit(value->resval.rstring)) {
            m_errStr = formatted(kLispNoValue, value->resval.rstring);
        } else if (value->restype == RTREAL || value->restype == RT3DPOINT) {
            m_errStr = calc::detail::text(kOverflow);
        } else {
            m_errStr = calc::detail::text(kSyntaxError);
        }
    }
    if (m_errStr.IsEmpty()) {
        return false;
    }
    text = formatted(kErrorFrame, m_errStr);
    return false;
}

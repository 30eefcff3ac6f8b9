#include <plinthos/calculator.h>

#include <cwchar>

#include "calc/calc_context.h"
#include "calc/calc_real_format.h"
#include "calc/calc_texts.h"

namespace {

using namespace calc::detail;

bool startsWithDigit(const wchar_t* text) {
    return text && text[0] >= L'0' && text[0] <= L'9';
}

// The result text of a real or a vector: the coordinates as result reals joined by ",", and a
// line end; false when one of them cannot be written.
bool writeResult(const Value& value, int unit, CString& text) {
    const int count = value.isDouble() ? 1 : 3;
    wchar_t line[3 * kRealRoom];
    std::size_t length = 0;
    for (int i = 0; i < count; ++i) {
        wchar_t real[kRealRoom];
        std::size_t size = 0;
        if (!formatResultReal(value.c[i], unit, real, size)) {
            return false;
        }
        if (i > 0) {
            line[length++] = L',';
        }
        std::wmemcpy(line + length, real, size);
        length += size;
    }
    line[length++] = L'\n';
    line[length] = L'\0';
    text = line;
    return true;
}

}  // namespace

// As getResult, without making a result buffer that no one is handed.
bool CMoCalcEngine::execute(const CString& statement, CString& text) {
    if (EngineAccess::evaluate(*this, statement)) {
        const Value& value = m_list->value;
        if (value.isRealOrVector()) {
            if (writeResult(value, m_outputUnit, text)) {
                return true;
            }
            m_errStr = calc::detail::text(kOverflow);
        } else if (value.buffer->restype == RTSTR &&
                   !startsWithDigit(value.buffer->resval.rstring)) {
            // A text only names something (a system variable, a unit) that has no value
            // here; any other type has no text at all.
            m_errStr = formatted(kLispNoValue, value.buffer->resval.rstring);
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

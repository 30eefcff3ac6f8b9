/*
 * Reads a host system variable into a node that lives as long as its HostVariable, and writes one
 * from a node on the stack. Text has to be copied out while the HostVariable exists, because its
 * destructor releases the string.
 */
#include "settings/host_variable.h"

#include <cwchar>

#include <host/system_variables.h>

namespace wyutads::detail {

// m_node is declared before m_status, so it is already cleared when moedGetVar fills it.
HostVariable::HostVariable(const wchar_t* name) : m_status(moedGetVar(name, &m_node)) {}

HostVariable::~HostVariable() {
    if (m_node.restype == RTSTR) {
        releaseHostString(m_node.resval.rstring);
    }
}

void releaseHostString(wchar_t*& text) {
    if (text == nullptr) {
        return;
    }
    if (resbuf* holder = odutNewRb(RTSTR)) {
        holder->resval.rstring = text;
        odutRelRb(holder);
    }
    text = nullptr;
}

int writeVariable(const wchar_t* name, short type, const ads_u_val& value) {
    resbuf node{};
    node.restype = type;
    node.resval = value;
    return moedSetVar(name, &node);
}

int getVarText(const wchar_t* name, wchar_t* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return RTERROR;
    }
    bool fits = false;
    const int status = readVariable(
        name,
        [&](const ads_u_val& v, short) {
            const wchar_t* text = v.rstring != nullptr ? v.rstring : L"";
            const std::size_t length = std::wcslen(text);
            // The terminator needs a place too: "abc" has length 3 and fits from size 4 on.
            fits = length < size;
            if (fits) {
                std::wmemcpy(buffer, text, length + 1);
            }
        },
        RTSTR);
    return status == RTNORM && fits ? RTNORM : RTERROR;
}

int getVarS(const wchar_t* name, wchar_t* buffer, std::size_t size, bool flag) {
    if (!flag || name == nullptr || *name == L'\0') {
        return RTERROR;
    }
    return getVarText(name, buffer, size);
}

}  // namespace wyutads::detail

// Free text, strings in the host's special input mode, option matching and printing.
#include <algorithm>
#include <cwchar>

#include <host/command_line.h>
#include <host/jig.h>
#include <host/service.h>
#include <plinthos/prompts.h>
#include <plinthos/system_variables.h>

#include "settings/host_variable.h"

namespace {

// Null when any link of the host's chain is absent; SpecialStringInput then does nothing and the
// prompt runs in the normal mode.
CWyCommandLine* hostCommandLine() {
    CWySystem* system = CWySystem::instance();
    CWyCommandManager* commands = system ? system->commandManager() : nullptr;
    return commands ? commands->commandLine() : nullptr;
}

// The special string-input mode for the life of the scope.
class SpecialStringInput {
  public:
    SpecialStringInput() : m_line(hostCommandLine()) {
        if (m_line) {
            m_line->setSpecialStringInput(true);
        }
    }
    ~SpecialStringInput() {
        if (m_line) {
            // The mode is switched off, not put back to an earlier state, so an inner scope would
            // end it for an outer one.
            m_line->setSpecialStringInput(false);
        }
    }
    SpecialStringInput(const SpecialStringInput&) = delete;
    SpecialStringInput& operator=(const SpecialStringInput&) = delete;

  private:
    CWyCommandLine* m_line;
};

}  // namespace

int momdGetStringSpecial(int flag, const wchar_t* prompt, wchar_t* result) {
    // The local lives until moedGetString has returned, which keeps the mode on for the whole
    // prompt.
    SpecialStringInput mode;
    // The caller's buffer must have room for 133 wide characters.
    return moedGetString(flag, prompt, result, 133);
}

int momdGetStringBSpedial(int flag, const wchar_t* prompt, wchar_t* result, int length) {
    SpecialStringInput mode;
    return moedGetString(flag, prompt, result, length);
}

int CCommonFun::moGetOtherInput(wchar_t (&text)[2049]) {
    MoEdJig jig;
    // Any jig status other than kNormal, a cancel included, comes back as RTERROR.
    return jig.acquireString(text) == MoEdJig::kNormal ? RTNORM : RTERROR;
}

int CCommonFun::IsValidInput(const OdString& text, const OdArray<OdString>& options) {
    if (text == L"_" || options.size() == 0) {
        return -1;
    }
    const int length = text.getLength();
    for (OdArray<OdString>::size_type i = 0; i < options.size(); ++i) {
        const int n = std::min(length, options[i].getLength());
        // The text must be a prefix of the option, whatever the case, and the first match wins.
        // With options Line and LType, "l" gives 0, "lt" gives 1 and "Lines" gives -1, since n is
        // 4 but length is 5. An empty text matches option 0.
        if (n == length && wcsncasecmp(text.c_str(), options[i].c_str(), n) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CCommonFun::moedPromptEx(const wchar_t* text) {
    const int status = moutPrintf(L"%s", text ? text : L"");
    moedTerminalLsp(0);
    return status;
}

int CCommonFun::moedIsPickFailed() {
    const wyutads::detail::HostVariable error(L"ERRNO");
    // The type is tested before rint is read, because the value is a union.
    return error.read() && error.type() == RTSHORT && error.value().rint == 7 ? 1 : 0;
}

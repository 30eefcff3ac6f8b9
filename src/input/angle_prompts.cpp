// Angle prompts: positive or negative, raw, and angles that keep the sign of a typed value.
#include <cmath>
#include <cwchar>
#include <numbers>

#include <host/command_line.h>
#include <host/jig.h>
#include <host/system_variables.h>
#include <host/units.h>
#include <plinthos/prompts.h>
#include <plinthos/system_variables.h>

#include "frame/res_string.h"
#include "frame/two_pi.h"
#include "input/input_texts.h"

using namespace input::detail;

namespace {

// ANGBASE 0 for the life of the scope, written back on every way out (0 when it could not
// be read).
class AngbaseZero {
  public:
    AngbaseZero() {
        if (CCommonFun::moedGetVarEx(L"ANGBASE", m_saved) != RTNORM) {
            m_saved = 0.0;
        }
        write(0.0);
    }
    ~AngbaseZero() { write(m_saved); }
    AngbaseZero(const AngbaseZero&) = delete;
    AngbaseZero& operator=(const AngbaseZero&) = delete;

  private:
    static void write(double value) {
        resbuf rb{};
        rb.restype = RTREAL;
        rb.resval.rreal = value;
        moedSetVar(L"ANGBASE", &rb);
    }

    double m_saved = 0.0;
};

// The angle prompt; a typed angle is read again as typed, so its sign survives.
int negativeAngle(const double* basePoint, const wchar_t* prompt, double* angle, bool* typed) {
    CMoEdFunEx listener;
    const int status = moedGetAngle(basePoint, prompt, angle);
    if (typed) {
        *typed = listener.hasInputString();
    }
    if (status != RTNORM || !listener.hasInputString()) {
        return status;
    }
    AngbaseZero angbase;
    // A text the raw conversion cannot read keeps the host's angle.
    double reread = 0.0;
    if (modbRawAngToF(listener.getInputString(), -1, &reread) == RTNORM && angle) {
        *angle = reread;
    }
    return RTNORM;
}

int rawAngle(const wchar_t* prompt, const wchar_t* keywords, double& angle) {
    wchar_t shown[260] = {};
    if (prompt) {
        std::wcsncat(shown, prompt, 259);
    }
    moedInitGet(0, keywords);
    return moedGetRawAngle(nullptr, shown, &angle);
}

}  // namespace

int moexGetAngle(const double* basePoint, const wchar_t* prompt, double* angle) {
    CResString keywords(kSignKeywords, kSignKeywordsFallback);
    int status = moedInitGet(0, keywords.LoadKeywords());
    if (status != RTNORM) {
        return status;
    }
    CResString choice(kSignPrompt, L"\n[正角度(P)/负角度(N)]<P>: ");
    wchar_t answer[255] = {};
    status = moedGetKword(choice.Load(), answer, 255);
    if (status != RTNORM && status != RTNONE) {
        return status;
    }
    const bool positive = status == RTNONE || wcscasecmp(answer, L"P") == 0;
    status = moedGetAngle(basePoint, prompt, angle);
    if (status != RTNORM) {
        return status;
    }
    if (!positive && angle) {
        *angle = -*angle;
    }
    return RTNORM;
}

int wyutads::getAngle(const wchar_t* prompt, const wchar_t* keywords, double& angle) {
    return rawAngle(prompt, keywords, angle);
}

int wyutads::getAngle(const wchar_t* prompt, double& angle) {
    return rawAngle(prompt, nullptr, angle);
}

int CCommonFun::moGetNegAngle(const double* basePoint, const wchar_t* prompt, double* angle) {
    return negativeAngle(basePoint, prompt, angle, nullptr);
}

int CCommonFun::moGetNegAngleEX(const double* basePoint, const wchar_t* prompt, double* angle,
                                bool& typed) {
    return negativeAngle(basePoint, prompt, angle, &typed);
}

double CCommonFun::getNegAngle(int mode, double angle, double* sign) {
    MoEdJig jig;
    wchar_t text[2049] = {};
    if (jig.acquireString(text) != MoEdJig::kNormal || text[0] == L'\0' ||
        std::wcscmp(text, L"\n") == 0) {
        return angle;
    }
    double value = 0.0;
    // A text that reads as an infinite angle counts as unreadable: it has no place in a turn.
    if (modbRawAngToF(text, 0, &value) != RTNORM || !std::isfinite(value) || !(value < 0.0)) {
        return angle;
    }
    switch (mode) {
        case 1:
            // fmod, not repeated subtraction: 2 pi is lost against the magnitude of a large
            // angle, and subtracting it would never end.
            value = std::fmod(std::fabs(value), frame::kTwoPi);
            if (sign) {
                *sign = -1.0;
            }
            return value;
        case 2:
            return value + frame::kTwoPi;
        default:
            return value;
    }
}

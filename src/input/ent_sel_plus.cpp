// moedEntSelPlus: a single pick that also takes a Box window and the caller's words.
#include <plinthos/entity_picks.h>

#include <cwctype>
#include <string>

#include <host/command_line.h>
#include <host/units.h>
#include <plinthos/system_variables.h>

#include "input/selection_chain.h"

namespace {

constexpr std::size_t kModeBound = 259;
// Marks a typed Box inside this class; pickLoop replaces it with the outcome of boxPick.
constexpr int kBoxCode = RTKWORD;

// Takes the whole word in any case: "BOX" matches, "_box" does not. Null counts as empty and gives
// false.
bool isBox(const wchar_t* text) {
    const std::wstring box = L"box";
    std::wstring lower;
    for (const wchar_t* p = text; p && *p; ++p) {
        lower += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*p)));
    }
    return lower == box;
}

// The pick behind one call of moedEntSelPlus. The typed-text callback of the host reaches it
// through the active instance; a pick started inside another (from a callback) keeps the
// outer one and gives it back when it ends.
class entSelPlus {
  public:
    explicit entSelPlus(int (*filter)(const wchar_t*)) : m_filter(filter), m_outer(s_active) {
        s_active = this;
    }
    virtual ~entSelPlus() {
        m_filter = nullptr;
        s_active = m_outer;
    }
    entSelPlus(const entSelPlus&) = delete;
    entSelPlus& operator=(const entSelPlus&) = delete;

    int pickLoop(const wchar_t* prompt, const wchar_t* modeSuffix, const wchar_t* message,
                 ads_name set, const wchar_t* keywords);

    static resbuf* inputCallback(const wchar_t* text);

  private:
    int boxPick(ads_name set);

    // Set by the callback and cleared by pickLoop. While it is set, m_code and not the status of
    // moedSSGet tells how the request ended.
    bool m_handled = false;
    int m_code = RTNONE;
    int (*m_filter)(const wchar_t*) = nullptr;
    entSelPlus* m_outer;

    static entSelPlus* s_active;
};

entSelPlus* entSelPlus::s_active = nullptr;

// Sorts typed text into three outcomes: Box, accepted (RTNONE) or rejected (RTREJ). The outcome
// travels through the active instance, because the callback has no other way to reach pickLoop;
// the returned node carries no answer.
resbuf* entSelPlus::inputCallback(const wchar_t* text) {
    resbuf* result = odutNewRb(RTENAME);
    entSelPlus* active = s_active;
    if (!active) {
        return result;
    }
    active->m_handled = true;
    short units = 2;
    wyutads::getVar(L"LUNITS", units);
    double value = 0.0;
    if (isBox(text)) {
        active->m_code = kBoxCode;
    } else if ((active->m_filter && active->m_filter(text) != 0) ||
               (text && modbDisToF(text, units, &value) == RTNORM)) {
        active->m_code = RTNONE;
    } else {
        active->m_code = RTREJ;
    }
    return result;
}

// Asks for two corners and selects what the box between them gives. Any failure other than a
// cancel starts again from the first corner, even if only the second was bad.
int entSelPlus::boxPick(ads_name set) {
    for (;;) {
        ads_point first = {0, 0, 0};
        ads_point second = {0, 0, 0};
        moedInitGet(8, nullptr);
        int status = moedGetPoint(nullptr, L"\n指定第一个角点: ", first);
        // The second corner is asked for only after a good first one, so the checks below serve
        // both questions through one status.
        if (status == RTNORM) {
            moedInitGet(8, nullptr);
            status = moedGetCorner(first, L"指定对角点: ", second);
        }
        if (status == RTCAN) {
            return RTCAN;
        }
        if (status == RTNONE) {
            moutPrintf(L"%s", L"窗口说明无效。\n");
            continue;
        }
        if (status != RTNORM) {
            continue;
        }
        return moedSSGet(L"_B", first, second, nullptr, set);
    }
}

int entSelPlus::pickLoop(const wchar_t* prompt, const wchar_t* modeSuffix, const wchar_t* message,
                         ads_name set, const wchar_t* keywords) {
    std::wstring mode = L":S:?:$:K:N-P-B";
    if (modeSuffix) {
        mode += modeSuffix;
    }
    if (mode.size() > kModeBound) {
        // The caller's suffix comes last, so it is the part that gets cut when the mode string
        // grows past the bound.
        mode.resize(kModeBound);
    }
    const wchar_t* prompts[2] = {prompt ? prompt : L"", L""};
    const wchar_t* list = keywords && keywords[0] ? keywords : L"Box _Box";
    int status = RTNORM;
    {
        // The inner block sets how long the swap lives: it covers each repeated request and the
        // box pick.
        input::detail::CallbackSwap swap(&entSelPlus::inputCallback, &entSelPlus::inputCallback);
        for (;;) {
            status = moedSSGet(mode.c_str(), prompts, list, nullptr, set);
            if (m_handled) {
                status = m_code;
                m_handled = false;
                if (status == kBoxCode) {
                    // The result of the box selection replaces the code, so an RTREJ from it would
                    // repeat the question like rejected text.
                    status = boxPick(set);
                }
            }
            if (status != RTREJ) {
                break;
            }
            moutPrintf(L"%s", message && message[0]
                                  ? message
                                  : L"\n*无效选择*\n需要点或窗口(W)/上一个(L)/窗交(C)/框(BOX)/"
                                    L"全部(ALL)/栏选(F)/圈围(WP)/圈交(CP)/编组(G)");
            // When this reports RTNORM the pick gives up with RTREJ and does not ask again.
            if (moedTerminalLsp(0) == RTNORM) {
                return RTREJ;
            }
        }
    }
    // A selection that fails is reported to the caller as RTNONE, the same as accepted text.
    return status == RTERROR ? RTNONE : status;
}

}  // namespace

int moedEntSelPlus(const wchar_t* prompt, const wchar_t* modeSuffix, const wchar_t* message,
                   ads_name set, const wchar_t* keywords, int (*filter)(const wchar_t*)) {
    // Constructing it makes it the active pick, and leaving the function restores the outer one.
    entSelPlus pick(filter);
    return pick.pickLoop(prompt, modeSuffix, message, set, keywords);
}

// Without caller's words the default list "Box _Box" applies, and without a filter only Box and
// distances are accepted as typed text.
int moedEntSelPlus(const wchar_t* prompt, const wchar_t* modeSuffix, const wchar_t* message,
                   ads_name set) {
    return moedEntSelPlus(prompt, modeSuffix, message, set, nullptr, nullptr);
}

// moedSSGet: one selection on the command line.
//
// The host itself answers only the implied selection ("I": the pickfirst set); every other
// mode takes a scripted answer: a selection (the members selected), a pick (one member),
// Enter (ends a selection; -5001 with ERRNO 52 when nothing was selected), text typed for
// the keyword (":K") or other-input (":?") callback, or a status.
#include <cwctype>

#include <sdk/dwg_data_type.h>

#include "command_line/session.h"
#include "coordinates/ucs_transform.h"
#include "hostsim/selection_sets.h"
#include "hostsim/system_variables.h"
#include "input_context/input_notifications.h"
#include "selection/selection_registry.h"
#include "text/number_text.h"

namespace hostsim::detail {

namespace {

constexpr short kErrnoNothingSelected = 0;
constexpr short kErrnoEmptyAnswer = 52;

// The flags are independent of the method and of each other.
struct Mode {
    std::wstring method;    // "A", "B", ..., or empty for an interactive selection
    bool prompts = false;   // ":$"
    bool keywords = false;  // ":K"
    bool other = false;     // ":?"
    bool single = false;    // ":S"
};

// For "_x:S" the underscore is skipped, the letters up to the colon give "X", and the search for
// ":S" sets single. For ":S" the word is empty and the selection is interactive.
Mode parseMode(const std::wstring& text) {
    Mode mode;
    std::size_t i = 0;
    if (i < text.size() && text[i] == L'_') {
        ++i;
    }
    std::wstring word;
    while (i < text.size() && std::iswalpha(static_cast<wint_t>(text[i]))) {
        word += static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i])));
        ++i;
    }
    static const wchar_t* const fixed[] = {L"A", L"B", L"C", L"W", L"CP", L"WP",
                                           L"F", L"X", L"L", L"P", L"I"};
    for (const wchar_t* f : fixed) {
        // The whole word must match, so "CP" is not taken for "C", and an unknown word leaves the
        // method empty.
        if (word == f) {
            mode.method = word;
        }
    }
    // The flags are found anywhere in the text, in any order, but in upper case only, unlike the
    // method.
    mode.prompts = text.find(L":$") != std::wstring::npos;
    mode.keywords = text.find(L":K") != std::wstring::npos;
    mode.other = text.find(L":?") != std::wstring::npos;
    mode.single = text.find(L":S") != std::wstring::npos;
    return mode;
}

std::wstring pointText(const void* p) {
    return p ? L"(" + text::point(static_cast<const double*>(p)) + L")" : L"null";
}

std::wstring chainText(const resbuf* chain) {
    std::wstring result;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        // Points are written with their coordinates, any other node as its type code in brackets.
        result += rb->restype == RT3DPOINT || rb->restype == RTPOINT
                      ? L"(" + text::point(rb->resval.rpoint) + L")"
                      : L"[" + std::to_wstring(rb->restype) + L"]";
    }
    return result.empty() ? L"null" : result;
}

// A filter as "(code value)..." by the value kind of each group code.
std::wstring filterText(const resbuf* filter) {
    if (!filter) {
        return L"null";
    }
    std::wstring result;
    for (const resbuf* rb = filter; rb; rb = rb->rbnext) {
        std::wstring value;
        // RTDXF0 stands for group code 0 in a chain, where 0 would end the list.
        int code = rb->restype == RTDXF0 ? 0 : rb->restype;
        // The group code decides which member of the value union is read. Code 8 is text, so a
        // node with 8 and "WALLS" becomes "(8 WALLS)".
        switch (oddbGroupCodeToType(code)) {
            case OdDb::kDwgText:
            case OdDb::kDwgHandle:
                value = rb->resval.rstring ? rb->resval.rstring : L"";
                break;
            case OdDb::kDwgReal:
                value = text::number(rb->resval.rreal);
                break;
            case OdDb::kDwg3Real:
                value = text::point(rb->resval.rpoint);
                break;
            case OdDb::kDwgInt8:
            case OdDb::kDwgInt16:
                value = std::to_wstring(rb->resval.rint);
                break;
            case OdDb::kDwgInt32:
                value = std::to_wstring(rb->resval.rlong);
                break;
            default:
                // Kinds without a case above are marked instead of being read through the wrong
                // member.
                value = L"?";
        }
        result += L"(" + std::to_wstring(code) + L" " + value + L")";
    }
    return result;
}

std::wstring argumentsText(const std::wstring& text, const Mode& mode, const void* p1,
                           const void* p2, const resbuf* filter) {
    std::wstring result = L"mode=\"" + text + L"\"";
    // What p1 points to depends on the mode: two prompt strings with ":$", a chain of points for
    // CP, WP and F, and otherwise a single point. The prompts are tested first because the untyped
    // pointer itself cannot tell.
    if (mode.prompts && p1) {
        auto prompts = static_cast<const wchar_t* const*>(p1);
        result += L" prompts=\"" + std::wstring(prompts[0] ? prompts[0] : L"") + L"\"/\"" +
                  std::wstring(prompts[1] ? prompts[1] : L"") + L"\"";
    } else if (mode.method == L"CP" || mode.method == L"WP" || mode.method == L"F") {
        result += L" points=" + chainText(static_cast<const resbuf*>(p1));
    } else if (p1) {
        result += L" p1=" + pointText(p1);
    }
    // With ":K" p2 is the keyword list and must not be read as coordinates.
    if (mode.keywords && p2) {
        result += L" keywords=\"" + std::wstring(static_cast<const wchar_t*>(p2)) + L"\"";
    } else if (p2 && !mode.keywords) {
        result += L" p2=" + pointText(p2);
    }
    result += L" filter=" + filterText(filter);
    return result;
}

// Members named by the nodes a callback returned.
void addFromChain(const resbuf* chain, std::vector<SelectedObject>& members) {
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        // A name with both halves zero refers to no entity and is skipped.
        if (rb->restype == RTENAME && (rb->resval.rlname[0] || rb->resval.rlname[1])) {
            members.push_back(windowed({rb->resval.rlname[0], rb->resval.rlname[1]}, 0));
        } else if (rb->restype == RTPICKS) {
            // A returned selection set contributes its members, not itself; a set that is not
            // registered adds nothing.
            if (const auto* record = findSet(rb->resval.rlname)) {
                members.insert(members.end(), record->members.begin(), record->members.end());
            }
        }
    }
}

void notifyPicks(const Answer& answer, const std::vector<SelectedObject>& members) {
    for (const auto& member : members) {
        // The pick point is passed on unchanged, so it must already be in world coordinates.
        // Members that were not picked this way cause no event.
        if (member.picked && member.method == 1) {
            notifyPointInputEnded(RTNORM, member.pickPoint.data(), L"");
        }
    }
    for (const auto& window : answer.windows) {
        double first[3];
        double second[3];
        ucsToWorld(window[0].data(), first);
        ucsToWorld(window[1].data(), second);
        // A window is reported as two inputs, in the order in which its corners are given: the
        // first corner as a point, then both corners together.
        notifyPointInputEnded(RTNORM, first, L"");
        notifyCornerInputEnded(RTNORM, first, second);
    }
}

// Carries one selection from its first answer to its result. Members gather in m_selected over one
// or more answers, and both run() and implied() leave through end(), which makes the set and
// finishes the session.
class SelectionInput {
  public:
    SelectionInput(const char* function, const wchar_t* prompt, const Mode& mode, const void* p2,
                   ads_name set)
        : m_session(function, prompt), m_mode(mode), m_p2(p2), m_set(set) {}

    InputSession& session() { return m_session; }

    int run();
    int implied();

  private:
    int end(int status, const std::wstring& echo = {});
    int typed(const Answer& answer, bool& done);

    InputSession m_session;
    Mode m_mode;
    // Borrowed from the caller, as is m_set, so both must stay valid until the selection has
    // ended.
    const void* m_p2;
    // The caller's ads_name, held as a pointer to its two halves; written only when a set is made.
    std::int64_t* m_set;
    std::vector<SelectedObject> m_selected;
};

int SelectionInput::end(int status, const std::wstring& echo) {
    // A selection without members is not a success: ERRNO is set and RTNORM becomes RTERROR, so no
    // empty set is made.
    if (status == RTNORM && m_selected.empty()) {
        setVariable(L"ERRNO", kErrnoNothingSelected);
        status = RTERROR;
    }
    if (status == RTNORM) {
        // The members also become the current selection. On failure the earlier one stays, since
        // this is reached only with RTNORM.
        selectionState().current = m_selected;
        Name name = makeSet(m_selected, m_session.function());
        m_set[0] = name[0];
        m_set[1] = name[1];
        std::wstring& d = m_session.record().detail;
        d += L" set=" + nameText(name.data()) + L" members=" + std::to_wstring(m_selected.size());
    }
    return m_session.finish(status, echo);
}

int SelectionInput::implied() {
    // Takes no answer from the session. An empty pickfirst set ends as RTERROR through the check
    // in end().
    m_selected = selectionState().pickfirst;
    return end(RTNORM);
}

// Typed text: Enter ends the selection; otherwise a callback takes it.
int SelectionInput::typed(const Answer& answer, bool& done) {
    // Tells run() whether the returned status is final. It is cleared on the two paths that go on
    // asking: refused text, and a callback without ":S".
    done = true;
    const std::wstring& text = answer.text;
    if (text.find_first_not_of(L" \t") == std::wstring::npos) {
        if (m_selected.empty()) {
            // Passing RTERROR directly skips the empty check in end(), which would overwrite this
            // ERRNO value.
            setVariable(L"ERRNO", kErrnoEmptyAnswer);
            return end(RTERROR, text);
        }
        return end(RTNORM, text);
    }
    auto& state = selectionState();
    MoEdSSInputCallback callback = nullptr;
    std::wstring handed = text;
    // Needs the ":K" flag, a keyword list and a registered callback; if one is missing, the text
    // can still go to the other-input callback.
    if (m_mode.keywords && m_p2 && state.keywordCallback) {
        auto list = parseKeywordList(static_cast<const wchar_t*>(m_p2));
        if (auto match = matchKeyword(list, text)) {
            callback = state.keywordCallback;
            // The callback receives the keyword's global form, not the text as typed.
            handed = match->global;
        }
    }
    // Also takes text that matched no keyword, and gets it unchanged.
    if (!callback && m_mode.other && state.otherCallback) {
        callback = state.otherCallback;
    }
    if (!callback) {
        // The text is dropped and run() takes the next answer; members gathered so far are kept.
        m_session.refuse(L"\n*Invalid selection*");
        done = false;
        return 0;
    }
    m_session.record().detail += L" callback=\"" + handed + L"\"";
    resbuf* result = callback(handed.c_str());
    addFromChain(result, m_selected);
    // The callback hands over its chain. It is released here, after the members have been copied
    // out, so the callback must not keep or reuse it.
    odutRelRb(result);
    // With ":S" one callback ends the selection, even if it added nothing; end() then turns the
    // result into RTERROR.
    if (m_mode.single) {
        return end(RTNORM, text);
    }
    done = false;
    return 0;
}

// Only typed text can lead to another round; the other kinds of answer return at once.
int SelectionInput::run() {
    for (;;) {
        auto taken = m_session.next();
        if (!taken) {
            // When no answer is left, members already gathered are discarded and the selection
            // counts as cancelled.
            return end(RTCAN);
        }
        const Answer& answer = *taken;
        switch (answer.kind) {
            case Answer::Kind::selection:
                notifyPicks(answer, answer.members);
                // Appended, because callbacks may have added members in earlier rounds.
                m_selected.insert(m_selected.end(), answer.members.begin(), answer.members.end());
                return end(RTNORM);
            case Answer::Kind::pick: {
                SelectedObject member;
                member.name = answer.entity;
                // The answer gives the position in UCS coordinates, while notifyPicks() passes
                // pick points on as world coordinates.
                ucsToWorld(answer.position.data(), member.pickPoint.data());
                std::vector<SelectedObject> one{member};
                notifyPicks(answer, one);
                m_selected.push_back(member);
                return end(RTNORM);
            }
            case Answer::Kind::typed: {
                bool done = false;
                int status = typed(answer, done);
                if (done) {
                    return status;
                }
                continue;
            }
            case Answer::Kind::status:
                // A status of RTNORM says nothing about what was selected, so it falls through and
                // is recorded as a failure.
                if (answer.status != RTNORM) {
                    return end(answer.status, echoOf(answer));
                }
                [[fallthrough]];
            default:
                recordFailure(m_session.function() +
                              " cannot take this answer: " + utf8(echoOf(answer)));
                return end(RTCAN);
        }
    }
}

}  // namespace

int runSelection(const char* function, const wchar_t* mode, const void* p1, const void* p2,
                 const resbuf* filter, ads_name set, const std::wstring& extra) {
    std::wstring modeText = mode ? mode : L"";
    Mode parsed = parseMode(modeText);
    const wchar_t* prompt = L"";
    // The caller's own prompt takes precedence over the default, even with a fixed method. A fixed
    // method without ":$" keeps the empty prompt.
    if (parsed.prompts && p1) {
        prompt = static_cast<const wchar_t* const*>(p1)[0];
    } else if (parsed.method.empty()) {
        prompt = L"\nSelect objects: ";
    }
    SelectionInput input(function, prompt, parsed, p2, set);
    std::wstring arguments = argumentsText(modeText, parsed, p1, p2, filter) + extra;
    // Must be set before the run, since typed() and end() append the callback, set and member
    // texts to it.
    input.session().record().detail = arguments;
    // Without a place for the set's name the session finishes with RTERROR before any answer is
    // taken. The implied method skips the answer loop.
    int status = set ? (parsed.method == L"I" ? input.implied() : input.run())
                     : input.session().finish(RTERROR);
    // Logs the arguments and status for failed calls too; the set and member details remain in the
    // session record.
    selectionLog().add(function, arguments + L" -> " + std::to_wstring(status));
    return status;
}

}  // namespace hostsim::detail

int moedSSGet(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
              ads_name set) {
    return hostsim::detail::runSelection("moedSSGet", mode, p1, p2, filter, set, L"");
}

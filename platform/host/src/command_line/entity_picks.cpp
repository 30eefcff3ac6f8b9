// moedEntSel and moedNEntSelP.
#include <host/command_line.h>
#include <host/entity_pick.h>

#include "command_line/session.h"
#include "coordinates/ucs_transform.h"
#include "hostsim/system_variables.h"
#include "input_context/input_notifications.h"
#include "text/number_text.h"

using hostsim::Answer;
using hostsim::detail::InputSession;

namespace {

constexpr short kErrnoEmptyAnswer = 52;

std::wstring nameText(const hostsim::Name& name) {
    return L"(" + std::to_wstring(name[0]) + L"," + std::to_wstring(name[1]) + L")";
}

// The common pick loop; on 5100 *picked holds the pick answer.
int pickLoop(InputSession& session, std::optional<Answer>& picked) {
    // Only text that is neither blank nor a keyword goes round again. The other paths finish the
    // session once and return its status, so the callers must not finish it again.
    for (;;) {
        auto taken = session.next();
        if (!taken) {
            hostsim::detail::notifyPointInputEnded(RTCAN, nullptr, L"");
            return session.finish(RTCAN);
        }
        if (taken->kind == Answer::Kind::pick) {
            // taken is moved from here, so the rest of the branch reads picked. The answer's
            // position is in UCS coordinates: the notification gets it converted to world, while
            // the record and the caller keep the UCS values.
            picked = std::move(taken);
            double world[3];
            hostsim::detail::ucsToWorld(picked->position.data(), world);
            hostsim::detail::notifyPointInputEnded(RTNORM, world, L"");
            session.record().detail = L"entity=" + nameText(picked->entity) + L" point=(" +
                                      hostsim::text::point(picked->position.data()) + L")";
            return session.finish(RTNORM);
        }
        if (taken->kind == Answer::Kind::typed) {
            const std::wstring& text = taken->text;
            // Blank text ends the input with RTERROR. ERRNO has to be set before finish(), which
            // copies it into the record.
            if (text.find_first_not_of(L" \t") == std::wstring::npos) {
                hostsim::setVariable(L"ERRNO", kErrnoEmptyAnswer);
                hostsim::detail::notifyPointInputEnded(RTNONE, nullptr, L"");
                return session.finish(RTERROR, text);
            }
            std::optional<std::wstring> keyword;
            // A listed keyword comes before arbitrary text: with "Ja Nein _ Yes No" the text "j"
            // yields "Yes" even when arbitrary input is allowed. Text accepted as arbitrary is
            // passed on as typed, blanks included.
            if (auto match = hostsim::detail::matchKeyword(session.keywords(), text)) {
                keyword = match->global;
            } else if (session.controls() & MoInputControl::kArbitrary) {
                keyword = text;
            }
            if (keyword) {
                hostsim::detail::notifyPointInputEnded(RTKWORD, nullptr, text);
                return session.finishKeyword(*keyword, text);
            }
            session.refuse(L"\n*Not an object pick*");
            continue;
        }
        // A status answer of RTNORM brings no pick with it, so it falls through to the recorded
        // failure below.
        if (taken->kind == Answer::Kind::status && taken->status != RTNORM) {
            hostsim::detail::notifyPointInputEnded(taken->status, nullptr, L"");
            // A scripted RTKWORD goes through finishKeyword so that moedGetInput can fetch its
            // text afterwards.
            if (taken->status == RTKWORD) {
                return session.finishKeyword(taken->text, taken->text);
            }
            return session.finish(taken->status, hostsim::detail::echoOf(*taken));
        }
        hostsim::recordFailure(session.function() + " cannot take this answer: " +
                               hostsim::utf8(hostsim::detail::echoOf(*taken)));
        return session.finish(RTCAN);
    }
}

}  // namespace

int moedEntSel(const wchar_t* prompt, ads_name name, ads_point point) {
    InputSession session("moedEntSel", prompt);
    std::optional<Answer> picked;
    int status = pickLoop(session, picked);
    // name and point are written on RTNORM alone; with another status they keep what the caller
    // had in them.
    if (status == RTNORM) {
        name[0] = picked->entity[0];
        name[1] = picked->entity[1];
        for (int i = 0; i < 3; ++i) {
            point[i] = picked->position[i];
        }
    }
    return status;
}

int moedNEntSelP(const wchar_t* prompt, ads_name name, ads_point point, int pickFlag,
                 ads_matrix transform, resbuf** containers) {
    InputSession session("moedNEntSelP", prompt);
    // With pickFlag set, point is an input: it is read here for the record and is not overwritten
    // after the pick.
    if (pickFlag) {
        session.record().detail = L"at=(" + hostsim::text::point(point) + L") ";
    }
    std::optional<Answer> picked;
    int status = pickLoop(session, picked);
    if (status != RTNORM) {
        return status;
    }
    name[0] = picked->entity[0];
    name[1] = picked->entity[1];
    if (!pickFlag) {
        for (int i = 0; i < 3; ++i) {
            point[i] = picked->position[i];
        }
    }
    if (transform) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                transform[r][c] = picked->transform[r][c];
            }
        }
    }
    if (containers) {
        *containers = nullptr;
        // tail is the address of the link to fill next: first the caller's pointer, then the
        // rbnext of the newest node. The list so keeps the order of picked->containers with no
        // special case for its head, and stays null when there are none. Nothing here holds on to
        // the nodes; the caller reaches them through containers.
        resbuf** tail = containers;
        for (const auto& container : picked->containers) {
            resbuf* node = odutNewRb(RTENAME);
            if (!node) {
                break;
            }
            node->resval.rlname[0] = container[0];
            node->resval.rlname[1] = container[1];
            *tail = node;
            tail = &node->rbnext;
        }
    }
    return status;
}

// The text inputs (moedGetKword, moedGetString, moedGetInput) and command-line output.
#include <cstdarg>

#include <host/command_line.h>
#include <win/format.h>

#include "command_line/session.h"

using hostsim::Answer;
using hostsim::detail::InputSession;

namespace {

// An answer that is no text: passes statuses on; a value is a script fault.
int statusOnly(InputSession& session, const Answer& answer) {
    // A status of RTNORM without a value counts as a script fault too, since there is nothing to
    // hand to the caller.
    if (answer.kind == Answer::Kind::status && answer.status != RTNORM) {
        if (answer.status == RTKWORD) {
            return session.finishKeyword(answer.text, answer.text);
        }
        return session.finish(answer.status, hostsim::detail::echoOf(answer));
    }
    hostsim::recordFailure(session.function() + " cannot take this answer: " +
                           hostsim::utf8(hostsim::detail::echoOf(answer)));
    return session.finish(RTCAN);
}

}  // namespace

int moedGetKword(const wchar_t* prompt, wchar_t* answer, int length) {
    InputSession session("moedGetKword", prompt, length);
    for (;;) {
        auto taken = session.next();
        if (!taken) {
            return session.finish(RTCAN);
        }
        if (taken->kind != Answer::Kind::typed) {
            return statusOnly(session, *taken);
        }
        const std::wstring& text = taken->text;
        // Blank text is settled before keyword matching. With kNoEmpty it is refused and the
        // prompt comes again; otherwise it ends the input with RTNONE and leaves the caller's
        // buffer alone.
        if (text.find_first_not_of(L" \t") == std::wstring::npos) {
            if (session.controls() & MoInputControl::kNoEmpty) {
                session.refuse(L"\n*An answer is required*");
                continue;
            }
            return session.finish(RTNONE, text);
        }
        if (auto keyword = hostsim::detail::matchKeyword(session.keywords(), text)) {
            // The buffer gets the global keyword while the echo keeps what was typed: with "eXit",
            // typing "x" delivers "eXit" and shows "x". Delivery comes before finish(), which
            // copies the record.
            session.deliverText(keyword->global, answer, length);
            return session.finish(RTNORM, text);
        }
        if (session.controls() & MoInputControl::kArbitrary) {
            // Arbitrary text is not written to answer. The caller gets RTKWORD and has to fetch
            // the text with moedGetInput.
            return session.finishKeyword(text, text);
        }
        session.refuse(L"\n*Not an option of this prompt*");
    }
}

int moedGetString(int flag, const wchar_t* prompt, wchar_t* answer, int length) {
    InputSession session("moedGetString", prompt, length);
    session.record().detail = L"flag=" + std::to_wstring(flag);
    // One answer decides, with no loop: empty text is a valid string here, and text is not
    // compared with keywords even if moedInitGet supplied some.
    auto taken = session.next();
    if (!taken) {
        return session.finish(RTCAN);
    }
    if (taken->kind != Answer::Kind::typed) {
        return statusOnly(session, *taken);
    }
    session.deliverText(taken->text, answer, length);
    return session.finish(RTNORM, taken->text);
}

int moedGetInput(wchar_t* answer, int length) {
    // This reads the state directly instead of opening an InputSession, whose constructor would
    // clear inputText and use up the pending moedInitGet. The text is not consumed, so a repeated
    // call returns it again. The call shows in the transcript but not in inputs().
    auto& state = hostsim::detail::commandLine();
    hostsim::InputRecord record;
    record.function = "moedGetInput";
    record.length = length;
    if (state.inputText) {
        // Text that does not fit still returns RTNORM; the shortening shows only in the record.
        // With length 3, "abc" reaches the caller as "ab" and cut is set.
        bool fitted = hostsim::detail::copyText(*state.inputText, answer, length);
        record.cut = !fitted;
        record.text = fitted ? *state.inputText : std::wstring(answer && length > 0 ? answer : L"");
        record.status = RTNORM;
    } else {
        record.status = RTERROR;
    }
    hostsim::TranscriptEntry entry{hostsim::TranscriptEntry::Kind::answer, record.function, L"",
                                   record};
    hostsim::detail::addEntry(std::move(entry));
    return record.status;
}

int moutPrintf(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The arguments are formatted at once, while args is valid, and the entry keeps finished text.
    // A null format gives an empty print entry, so the call still leaves its trace.
    std::wstring text = format ? win::vformat(format, args) : std::wstring();
    va_end(args);
    hostsim::detail::printText("moutPrintf", text);
    return RTNORM;
}

int moedPrompt(const wchar_t* text) {
    hostsim::detail::printText("moedPrompt", text ? text : L"");
    return RTNORM;
}

int moedEatCommandThroat() {
    // Nothing is discarded from the answer queue; the call is only noted in its place among the
    // other entries.
    hostsim::TranscriptEntry entry{
        hostsim::TranscriptEntry::Kind::eatThroat, "moedEatCommandThroat", L"", {}};
    hostsim::detail::addEntry(std::move(entry));
    return RTNORM;
}

/*
 * Replaces the host's alerts, text screen and dialog switch with records. Alerts and text screen
 * requests go to the shared transcript, while the dialog state and its log are kept here, so
 * resetScreen() clears only the latter two.
 */
#include <host/screen.h>

#include <string>

#include <sdk/resbuf.h>

#include "command_line/session.h"
#include "hostsim/screen.h"

namespace hostsim {

namespace {

struct ScreenState {
    int dialogState = 0;
    winsim::CallLog log;
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

}  // namespace

int dialogState() {
    return state().dialogState;
}

void setDialogState(int value) {
    state().dialogState = value;
}

winsim::CallLog& dialogLog() {
    return state().log;
}

void resetScreen() {
    state().dialogState = 0;
    state().log.clear();
}

}  // namespace hostsim

using hostsim::TranscriptEntry;

int moedAlert(const wchar_t* text) {
    // A null text is recorded as an empty one.
    hostsim::detail::addEntry(
        TranscriptEntry{TranscriptEntry::Kind::alert, "moedAlert", text ? text : L"", {}});
    return RTNORM;
}

int moedTextScr() {
    hostsim::detail::addEntry(
        TranscriptEntry{TranscriptEntry::Kind::textScreen, "moedTextScr", L"", {}});
    return RTNORM;
}

int moedInitDialog(int useDialog) {
    auto& s = hostsim::state();
    // Read before the overwrite because the caller gets the old value: with state 0,
    // moedInitDialog(1) logs "1 -> 0" and returns 0.
    const int previous = s.dialogState;
    s.dialogState = useDialog;
    s.log.add("moedInitDialog", std::to_wstring(useDialog) + L" -> " + std::to_wstring(previous));
    return previous;
}

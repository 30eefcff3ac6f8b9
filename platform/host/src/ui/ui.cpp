/*
 * Replaces the host's message box and DPI queries with preset answers. Setters, queries and the
 * call log share one state, which resetUi returns to its defaults.
 */
#include <host/ui.h>

#include <string>

#include "hostsim/ui.h"

namespace hostsim {

namespace {
struct UiState {
    winsim::CallLog log;
    int messageBoxAnswer = IDOK;
    int imageDpiX = 96;
    int imageDpiY = 96;
    int ctrlDpiPercent = 100;
};

UiState& state() {
    static UiState s;
    return s;
}
}  // namespace

winsim::CallLog& uiLog() {
    return state().log;
}
void setMessageBoxAnswer(int button) {
    state().messageBoxAnswer = button;
}
void setImageDpi(int x, int y) {
    state().imageDpiX = x;
    state().imageDpiY = y;
}
void setCtrlDpiPercent(int percent) {
    state().ctrlDpiPercent = percent;
}
void resetUi() {
    // These values repeat the initializers of UiState; keep the two in step.
    auto& s = state();
    s.ctrlDpiPercent = 100;
    s.log.clear();
    s.messageBoxAnswer = IDOK;
    s.imageDpiX = 96;
    s.imageDpiY = 96;
}

}  // namespace hostsim

void InitMoUiDLL() {
    hostsim::state().log.add("InitMoUiDLL");
}

// Shows nothing and returns the preset button whatever type asks for. Null texts are logged as
// empty.
int MoUiMessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    auto& s = hostsim::state();
    s.log.add("MoUiMessageBox", std::wstring(text ? text : L"") + L" | " +
                                    std::wstring(caption ? caption : L"") + L" | " +
                                    std::to_wstring(type));
    return s.messageBoxAnswer;
}

int NyUiGetImageDPICx() {
    hostsim::state().log.add("NyUiGetImageDPICx");
    return hostsim::state().imageDpiX;
}

int NyUiGetImageDPICy() {
    hostsim::state().log.add("NyUiGetImageDPICy");
    return hostsim::state().imageDpiY;
}

int NyUiGetCtrlDPISize(int size) {
    // Multiplies before dividing to keep the fraction until the end: 15 at 150 percent gives 2250
    // / 100 = 22. This query is not logged.
    return size * hostsim::state().ctrlDpiPercent / 100;
}

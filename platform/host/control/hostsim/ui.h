// Control face of the host's user-interface module.
#pragma once

#include <winsim/call_log.h>

namespace hostsim {

// InitMoUiDLL, MoUiMessageBox ("text | caption | type"), NyUiGetImageDPICx/Cy.
winsim::CallLog& uiLog();
// The button the next message boxes report.
void setMessageBoxAnswer(int button);
void setImageDpi(int x, int y);
// Percent that NyUiGetCtrlDPISize scales by (100 until set; 150 for a 144-DPI screen).
void setCtrlDpiPercent(int percent);
void resetUi();

}  // namespace hostsim

// Control face of the host's screens and boxes (host/screen.h). moedAlert and moedTextScr
// leave transcript entries ("alert", "textscreen").
#pragma once

#include <winsim/call_log.h>

namespace hostsim {

// The state that moedInitDialog reports and replaces (0 after a reset).
int dialogState();
void setDialogState(int state);
// "moedInitDialog" with the value given and " -> " the value returned.
winsim::CallLog& dialogLog();

void resetScreen();

}  // namespace hostsim

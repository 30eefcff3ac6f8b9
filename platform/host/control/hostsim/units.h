// Control face of the unit conversions: every call with its arguments and the DIMZIN value
// it saw, e.g. "value=1.5 unit=2 precision=4 size=32 dimzin=8 -> 5100 \"1.5\"".
#pragma once

#include <winsim/call_log.h>

namespace hostsim {

winsim::CallLog& unitsLog();
void resetUnits();

}  // namespace hostsim

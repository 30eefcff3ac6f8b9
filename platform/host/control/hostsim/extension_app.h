// Control face of the extension-module kit: which handlers ran, in order.
#pragma once

#include <winsim/call_log.h>

namespace hostsim {

// One record per base handler reached: call "handler", text "<slot> message <code>".
winsim::CallLog& extensionKitLog();

}  // namespace hostsim

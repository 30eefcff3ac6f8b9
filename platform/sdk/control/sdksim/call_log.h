// The record of calls into the SDK's module services: class registration ("newOdRxClass"
// "<name> parent <parent>", "deleteOdRxClass" "<name>", "odrxBuildClassHierarchy"), the
// dynamic linker ("unlockApplication" and "registerAppMDIAware" with the packet as %p), and
// the command stack ("addCommand" "<group> <global> <local> flags <n>", "removeCmd"
// "<group> <global>").
#pragma once

#include <winsim/call_log.h>

namespace sdksim {

winsim::CallLog& callLog();

}  // namespace sdksim

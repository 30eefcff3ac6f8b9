/*
 * Provides the shared call log and puts the simulated SDK's global state back to its start.
 */
#include "sdksim/reset.h"
#include "sdksim/call_log.h"
#include "sdksim/command_stack.h"
#include "sdksim/database.h"
#include "sdksim/editor.h"
#include "sdksim/resbuf_counter.h"
#include "sdksim/rx_registry.h"
#include "sdksim/subentities.h"

#include "../rx/builtin_classes.h"

namespace sdksim {

winsim::CallLog& callLog() {
    // Never destroyed: calls may be recorded from static destructors.
    static auto* log = new winsim::CallLog;
    return *log;
}

void reset() {
    clearSysRegistry();
    // Runs after clearSysRegistry, which would otherwise wipe what this puts back.
    sdk::detail::restoreBuiltinClasses();
    clearCommands();
    resetResbufCounter();
    resetDatabase();
    resetSubentities();
    resetEditor();
    // Last, so calls recorded by the earlier steps are dropped too.
    callLog().clear();
}

}  // namespace sdksim

// Whether a script, a LISP expression or another extension module drives the running
// command, and ending a LISP expression's pending input.
#include <host/command_line.h>
#include <host/service.h>
#include <plinthos/system_variables.h>

#include "settings/host_variable.h"

namespace {

// Bits of CMDACTIVE.
constexpr short kScriptRuns = 4;
constexpr short kLispActive = 32;
constexpr short kModuleCommand = 64;

// CMDACTIVE as a 16-bit value, when it reads with 5100.
bool commandActive(short& bits, bool requireShort) {
    const wyutads::detail::HostVariable variable(L"CMDACTIVE");
    if (!variable.read() || (requireShort && variable.type() != RTSHORT)) {
        return false;
    }
    bits = variable.value().rint;
    return true;
}

bool callContextSaysLispOrModule() {
    CWySystem* system = CWySystem::instance();
    CWyCommandManager* manager = system != nullptr ? system->commandManager() : nullptr;
    if (manager == nullptr) {
        return false;
    }
    CWyCommandContext* context = manager->currentContext();
    if (context == nullptr) {
        context = manager->defaultContext();
    }
    CWyCallContext* call = context != nullptr ? context->callContext() : nullptr;
    return call != nullptr && call->isCalledFromLispOrModule();
}

}  // namespace

namespace wyutads {

bool isCalledByScript() {
    short bits = 0;
    return commandActive(bits, false) && (bits & kScriptRuns) != 0;
}

bool isCalledLispOrMrx() {
    if (callContextSaysLispOrModule()) {
        return true;
    }
    short bits = 0;
    return commandActive(bits, false) && (bits & (kModuleCommand | kLispActive | kScriptRuns)) != 0;
}

}  // namespace wyutads

int moedTerminalLsp(int) {
    short bits = 0;
    if (!commandActive(bits, true) || (bits & kLispActive) == 0) {
        return RTERROR;
    }
    return moedEatCommandThroat();
}

int odedTerminalLsp(int unused) {
    return moedTerminalLsp(unused);
}

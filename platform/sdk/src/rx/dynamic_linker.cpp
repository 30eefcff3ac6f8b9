/*
 * Answers both linker calls by writing the packet pointer as text to the call log and returning
 * true; the packet is not dereferenced.
 */
#include <sdk/dynamic_linker.h>

#include <sdk/rx_class.h>
#include <win/format.h>

#include "sdksim/call_log.h"

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdRxDynamicLinker, OdRxObject)

bool OdRxDynamicLinker::unlockApplication(void* appPacket) const {
    sdksim::callLog().add("unlockApplication", win::format(L"%p", appPacket));
    return true;
}

bool OdRxDynamicLinker::registerAppMDIAware(void* appPacket) const {
    sdksim::callLog().add("registerAppMDIAware", win::format(L"%p", appPacket));
    return true;
}

// The local static makes the linker on first use, and later calls return the same pointer.
OdRxDynamicLinker* odrxDynamicLinker() {
    // Never destroyed: modules may talk to it from static destructors.
    static auto* linker = new OdRxDynamicLinker;
    return linker;
}

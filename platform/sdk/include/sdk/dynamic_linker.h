// The SDK's dynamic linker, as far as extension modules talk to it: a module identifies
// itself by the packet the host gave its entry point.
#pragma once

#include <sdk/rx_object.h>

class OdRxDynamicLinker : public OdRxObject {
    RX_DECLARE_MEMBERS(OdRxDynamicLinker);

  public:
    // The module may be unloaded while the host runs; true.
    bool unlockApplication(void* appPacket) const;
    // The module works with several open drawings; true.
    bool registerAppMDIAware(void* appPacket) const;
};

// The process's linker; never null.
OdRxDynamicLinker* odrxDynamicLinker();

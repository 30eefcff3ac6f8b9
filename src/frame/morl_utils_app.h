// The library's application object: the host's extension-module messages land here.
#pragma once

#include <host/extension_app.h>
#include <plinthos/export.h>

class PLINTHOS_INTERNAL CMORLUtilsApp : public MoRxMrxApp {
  public:
    CMORLUtilsApp();

    int onModuleLoaded(void* packet) override;
    int onModuleUnloaded(void* packet) override;
    void registerServerComponents() override {}
};

// The one application object that morxEntryPoint drives.
PLINTHOS_INTERNAL CMORLUtilsApp& theMorlUtilsApp();

// This library's registration sections, all empty.
PLINTHOS_INTERNAL const MoRxSections& morlUtilsSections();

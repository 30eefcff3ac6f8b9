// The library's application object: the host's extension-module messages land here.
#pragma once

#include <host/extension_app.h>
#include <plinthos/export.h>

class CMORLUtilsApp : public MoRxMrxApp {
  public:
    CMORLUtilsApp();

    int onModuleLoaded(void* packet) override;
    int onModuleUnloaded(void* packet) override;
    void registerServerComponents() override {}
};

// The one application object that morxEntryPoint drives.
CMORLUtilsApp& theMorlUtilsApp();

// This library's registration sections, all empty.
const MoRxSections& morlUtilsSections();

/*
 * Handles process attach and detach for the library. Attach stores the instance, registers the MFC
 * extension module and starts the UI library; detach ends the registration and frees the resource
 * library. Thread notifications are ignored.
 */
#include <plinthos/module_frame.h>

#include <host/ui.h>
#include <win/extension_module.h>

#include "frame/module_state.h"

HINSTANCE frame::g_moduleInstance = nullptr;

namespace {

int g_attached = 0;
AFX_EXTENSION_MODULE g_extensionModule = {};

void attach(HINSTANCE instance) {
    frame::g_moduleInstance = instance;
    if (g_attached == 0) {
        g_attached = AfxInitExtensionModule(g_extensionModule, instance);
        if (g_attached) {
            // Enters the library into the resource chain; the chain owns the record.
            new CDynLinkLibrary(g_extensionModule, FALSE);
        }
    }
    InitMoUiDLL();
}

void detach() {
    // Termination is paired with a successful initialization; after a failed one it is skipped.
    if (g_attached) {
        AfxTermExtensionModule(g_extensionModule, FALSE);
        g_attached = 0;
    }
    frame::releaseResourceModule();
}

}  // namespace

BOOL DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        attach(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        detach();
    }
    return TRUE;
}

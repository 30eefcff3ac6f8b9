#include "frame/morl_utils_app.h"

#include <plinthos/module_frame.h>

#include "frame/module_state.h"

namespace {

// The library registers no classes, commands, script or calculator functions: each
// section is one null slot between its markers.
MoRxClassEntry* const g_classes[1] = {};
MoRxCommandEntry* const g_commands[1] = {};
MoRxScriptEntry* const g_scripts[1] = {};
MoRxCalcEntry* const g_calculator[1] = {};

const MoRxSections g_sections = {
    {g_classes, g_classes + 1},
    {g_commands, g_commands + 1},
    {g_scripts, g_scripts + 1},
    {g_calculator, g_calculator + 1},
};

CMORLUtilsApp g_app;

using Handler = int (MoRxMdbApp::*)(void*);

// Slot order of the handlers: message codes 1 to 15, then 0.
constexpr Handler kHandlers[16] = {
    &MoRxMdbApp::onModuleLoaded,     &MoRxMdbApp::onModuleUnloaded, &MoRxMdbApp::onDocumentLoaded,
    &MoRxMdbApp::onDocumentUnloaded, &MoRxMdbApp::onScriptFunction, &MoRxMdbApp::onMessage6,
    &MoRxMdbApp::onMessage7,         &MoRxMdbApp::onMessage8,       &MoRxMdbApp::onMessage9,
    &MoRxMdbApp::onMessage10,        &MoRxMdbApp::onMessage11,      &MoRxMdbApp::onMessage12,
    &MoRxMdbApp::onMessage13,        &MoRxMdbApp::onMessage14,      &MoRxMdbApp::onMessage15,
    &MoRxMdbApp::onMessage0,
};

}  // namespace

CMORLUtilsApp::CMORLUtilsApp() : MoRxMrxApp(g_sections, &frame::g_moduleInstance) {}

int CMORLUtilsApp::onModuleLoaded(void* packet) {
    return MoRxMrxApp::onModuleLoaded(packet);
}

int CMORLUtilsApp::onModuleUnloaded(void* packet) {
    return MoRxMrxApp::onModuleUnloaded(packet);
}

CMORLUtilsApp& theMorlUtilsApp() {
    return g_app;
}

const MoRxSections& morlUtilsSections() {
    return g_sections;
}

int morxEntryPoint(int message, void* packet) {
    // Compared unsigned, so negative codes fall outside the table too.
    const unsigned code = static_cast<unsigned>(message);
    if (code > 15) {
        return 0;
    }
    const unsigned slot = code == 0 ? 15 : code - 1;
    return (g_app.*kHandlers[slot])(packet);
}

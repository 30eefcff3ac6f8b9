/*
 * Returns the simulated host to its starting state by calling the reset functions of its modules
 * one after another. Several of these modules keep static state that lasts as long as the process,
 * so a module whose reset is not called here carries its values over into the next run.
 */
#include "hostsim/reset.h"

#include "hostsim/colours.h"
#include "hostsim/coordinates.h"
#include "hostsim/database_helpers.h"
#include "hostsim/display.h"
#include "hostsim/documents.h"
#include "hostsim/environment_values.h"
#include "hostsim/extension_app.h"
#include "hostsim/graphics_views.h"
#include "hostsim/osnap_regen.h"
#include "hostsim/product.h"
#include "hostsim/profiles.h"
#include "hostsim/screen.h"
#include "hostsim/script_functions.h"
#include "hostsim/script_symbols.h"
#include "hostsim/scripted_command_line.h"
#include "hostsim/selection_sets.h"
#include "hostsim/service.h"
#include "hostsim/symbol_names.h"
#include "hostsim/system_variables.h"
#include "hostsim/ui.h"
#include "hostsim/units.h"
#include "hostsim/views.h"

namespace hostsim {

void resetAll() {
    resetCommandLine();
    resetSystemVariables();
    resetUnits();
    resetSelection();
    resetCoordinates();
    resetDocuments();
    resetService();
    resetProfiles();
    resetProduct();
    resetUi();
    resetScriptFunctions();
    // Releases the stored value chains, so pointers obtained earlier from symbol() must not be
    // used afterwards.
    resetSymbols();
    extensionKitLog().clear();
    resetOsnapRegen();
    resetDatabaseHelpers();
    resetColours();
    resetEnvValues();
    resetScreen();
    resetViews();
    resetGraphicsViews();
    resetSymbolNames();
    resetDisplay();
}

}  // namespace hostsim

// One reset of every stand-in layer and one end-of-test audit that gathers what each layer
// recorded, for fixtures that cannot derive from SdkTest.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Puts the win, sdk and host stand-ins back in their first state: environment, locale,
// registry, resources, extension modules, loader failures, drive map and COM; the SDK's classes,
// commands, result-buffer count and database; every facility of the host.
void resetAllLayers();

// One line per fault the layers recorded since the last reset: objects left open, database
// misuse, result buffers leaked or released twice, registry handles left open, COM objects and
// BSTRs never given back, and the host's failures (answers never taken, selection sets never
// freed, ...). Empty when all is well.
std::vector<std::string> endOfTestFaults();

}  // namespace testsupport

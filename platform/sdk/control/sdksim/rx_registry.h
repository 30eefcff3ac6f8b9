// Control of the SDK's system registry.
#pragma once

namespace sdksim {

// While absent, odrxSysRegistry() answers null (the class dictionary stays usable).
void setSysRegistryAbsent(bool absent);

// Removes every entry a test stored in the system registry and makes it present again.
void clearSysRegistry();

}  // namespace sdksim

// Bringing back the SDK's own classes after a test unregistered one of them.
#pragma once

namespace sdk::detail {

// Runs the initialiser of every built-in class registered so far (each skips a class that
// is still registered).
void restoreBuiltinClasses();

}  // namespace sdk::detail

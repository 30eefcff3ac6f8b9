// Process-wide state of the module frame.
#pragma once

#include <win/types.h>

namespace frame {

// The library's own instance, stored on process attach.
extern HINSTANCE g_moduleInstance;

// Called on process detach: frees the resource library when it was loaded.
void releaseResourceModule();

}  // namespace frame

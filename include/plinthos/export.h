// Visibility of the library's symbols: the exported families are visible, everything else
// is hidden.
#pragma once

#define PLINTHOS_API __attribute__((visibility("default")))
#define PLINTHOS_C_API extern "C" __attribute__((visibility("default")))

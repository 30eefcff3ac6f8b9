// Visibility of the library's symbols: the exported families are visible, everything else
// is hidden. PLINTHOS_INTERNAL marks internals that the white-box tests reach; they are
// visible only in builds made with PLINTHOS_EXPOSE_INTERNALS.
#pragma once

#define PLINTHOS_API __attribute__((visibility("default")))
#define PLINTHOS_C_API extern "C" __attribute__((visibility("default")))

#if defined(PLINTHOS_EXPOSE_INTERNALS)
#define PLINTHOS_INTERNAL __attribute__((visibility("default")))
#else
#define PLINTHOS_INTERNAL
#endif

// Visibility of the library's exported families: everything else stays hidden.
#pragma once

#define PLINTHOS_API __attribute__((visibility("default")))
#define PLINTHOS_C_API extern "C" __attribute__((visibility("default")))

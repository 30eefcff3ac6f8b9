// Control of the emulated run-time locale (win/locale.h).
#pragma once

#include <clocale>
#include <string>

namespace winsim::locale {

// The name _wsetlocale(category, nullptr) would give; empty for an unknown category.
std::wstring current(int category = LC_ALL);
// Every category back to "C".
void reset();

}  // namespace winsim::locale

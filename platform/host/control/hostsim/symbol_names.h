// Control face of the host's reserved names (host/symbol_names.h).
//
// After a reset the table holds, at indices 0 to 6: ByLayer (随层), ByBlock (随块), Continuous
// (连续), Standard (标准), Normal (普通), Model (模型) and Layout (布局); the other indices
// up to 24 are empty.
#pragma once

#include <optional>
#include <string>

namespace hostsim {

// The name at index, with its localized form (none: the host gives no text for it).
void setReservedString(int index, const std::wstring& name, std::optional<std::wstring> localized);
void clearReservedString(int index);

void resetSymbolNames();

}  // namespace hostsim

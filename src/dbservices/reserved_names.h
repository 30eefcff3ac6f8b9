// The host's table of reserved names, as the name functions search it.
#pragma once

#include <host/symbol_names.h>

namespace wyutads::detail {

// The host keeps its reserved names at these indices.
inline constexpr int kReservedNameCount = 25;

// The first index at which name is reserved; -1 when it is at none.
inline int reservedIndex(const wchar_t* name) {
    for (int index = 0; index < kReservedNameCount; ++index) {
        if (modbIsReservedString(name, index)) {
            return index;
        }
    }
    return -1;
}

// The localized form of a reserved name (the host's text), or null.
inline const wchar_t* localizedReserved(const wchar_t* name) {
    const int index = reservedIndex(name);
    return index < 0 ? nullptr : modbGetReservedString(index, true);
}

}  // namespace wyutads::detail

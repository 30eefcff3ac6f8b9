// The stepping rules shared by the database's id iterators: a position in a list of ids
// that moves forward or backward, passing over erased ids when asked.
#pragma once

#include <vector>

#include <sdk/db_object_id.h>

namespace sdk::detail {

// Moves at (which may stand one past either end) to the nearest id at or beyond it, in the
// direction given, that is not erased (when skipErased).
inline void skipIds(const std::vector<OdDbObjectId>& ids, long long& at, bool backwards,
                    bool skipErased) {
    const auto size = static_cast<long long>(ids.size());
    while (skipErased && at >= 0 && at < size && ids[static_cast<std::size_t>(at)].isErased()) {
        at += backwards ? -1 : 1;
    }
}

inline bool walkDone(const std::vector<OdDbObjectId>& ids, long long at) {
    return at < 0 || at >= static_cast<long long>(ids.size());
}

inline void walkStart(const std::vector<OdDbObjectId>& ids, long long& at, bool atEnd,
                      bool skipErased) {
    at = atEnd ? static_cast<long long>(ids.size()) - 1 : 0;
    skipIds(ids, at, atEnd, skipErased);
}

inline void walkStep(const std::vector<OdDbObjectId>& ids, long long& at, bool backwards,
                     bool skipErased) {
    if (walkDone(ids, at)) {
        return;
    }
    at += backwards ? -1 : 1;
    skipIds(ids, at, backwards, skipErased);
}

}  // namespace sdk::detail

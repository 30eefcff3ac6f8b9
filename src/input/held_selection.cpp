/*
 * Keeps a host selection set and a mirror of its members' object ids in step. Callers own both and
 * pass them in, and a name with both parts zero means no set is held. Each selection frees the old
 * set, asks the host for a new one and rebuilds the mirror from it, so selectCorners and
 * selectPoints only convert their points before going through selectFixed. Member queries check
 * for a held set first and answer false or 0 without one.
 */
#include "input/held_selection.h"

#include <sdk/db_entity_name.h>

#include "input/selection_chain.h"

namespace input::detail {

bool holdsSet(const ads_name set) {
    return set[0] != 0 || set[1] != 0;
}

void freeSet(ads_name set) {
    if (holdsSet(set)) {
        moedSSFree(set);
        // Zeroing the name makes a second call harmless: selectPoints frees the set, then
        // selectFixed calls freeSet again and finds nothing to free.
        set[0] = set[1] = 0;
    }
}

bool makeEmptySet(ads_name set) {
    freeSet(set);
    if (moedSSAdd(nullptr, nullptr, set) != RTNORM) {
        set[0] = set[1] = 0;
        return false;
    }
    return true;
}

void refreshMirror(const ads_name set, OdDbObjectIdArray& mirror) {
    mirror.clear();
    const std::int32_t count = setLength(set);
    mirror.reserve(count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name entity;
        OdDbObjectId id;
        // A member without a name or an object id is skipped, so the mirror can be shorter than
        // the set and an index into one need not fit the other.
        if (moedSSName(set, i, entity) == RTNORM && oddbGetObjectId(id, entity) == eOk) {
            mirror.push_back(id);
        }
    }
}

std::int32_t setLength(const ads_name set) {
    std::int32_t count = 0;
    if (!holdsSet(set) || moedSSLength(set, &count) != RTNORM) {
        return 0;
    }
    return count;
}

bool memberName(const ads_name set, std::int32_t index, ads_name name) {
    return holdsSet(set) && index >= 0 && moedSSName(set, index, name) == RTNORM;
}

bool isMember(const ads_name set, const ads_name entity) {
    return holdsSet(set) && moedSSMemb(entity, set) == RTNORM;
}

bool isMember(const ads_name set, const OdDbObjectId& id) {
    ads_name name;
    return oddbGetAdsName(name, id) == eOk && isMember(set, name);
}

bool mirrorAt(const OdDbObjectIdArray& mirror, std::int32_t index, OdDbObjectId& id) {
    if (index < 0 || index >= static_cast<std::int32_t>(mirror.size())) {
        return false;
    }
    id = mirror[index];
    return true;
}

bool memberPickPoint(const ads_name set, std::int32_t index, OdGePoint3d& point) {
    if (!holdsSet(set) || index < 0) {
        return false;
    }
    // The chain must stay alive until pointOf has read the node, because the node points into it.
    // The caller's point is unchanged on failure.
    ChainPtr chain = memberChain(set, index);
    const resbuf* node = firstPoint(chain.get());
    if (!node) {
        return false;
    }
    point = pointOf(node);
    return true;
}

bool memberMarker16(const ads_name set, std::int32_t index, int& marker) {
    if (!holdsSet(set) || index < 0) {
        return false;
    }
    ChainPtr chain = memberChain(set, index);
    return markerOf(nodeAt(chain.get(), 3), false, marker);
}

int selectFixed(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
                ads_name set, OdDbObjectIdArray& mirror) {
    freeSet(set);
    const int status = moedSSGet(mode, p1, p2, filter, set);
    refreshMirror(set, mirror);
    return status;
}

int selectCorners(const wchar_t* mode, const OdGePoint3d& p1, const OdGePoint3d& p2,
                  const resbuf* filter, ads_name set, OdDbObjectIdArray& mirror) {
    ads_point a, b;
    toAds(p1, a);
    toAds(p2, b);
    return selectFixed(mode, a, b, filter, set, mirror);
}

bool selectPoints(const wchar_t* mode, const OdGePoint3dArray& points, const resbuf* filter,
                  ads_name set, OdDbObjectIdArray& mirror, int& status) {
    freeSet(set);
    ChainPtr chain = pointsToResBuf(points);
    // Without a chain status is left as the caller set it, and the mirror is emptied to match the
    // freed set.
    if (!chain) {
        refreshMirror(set, mirror);
        return false;
    }
    status = selectFixed(mode, chain.get(), nullptr, filter, set, mirror);
    return true;
}

// second counts only together with single: both give "+L+.:S", single alone "+.:S", and second
// alone adds nothing.
void appendSingle(CString& mode, bool single, bool second) {
    if (single) {
        if (second) {
            mode += L"+L";
        }
        mode += L"+.:S";
    }
}

void appendOptions(CString& mode, std::initializer_list<std::pair<bool, const wchar_t*>> options) {
    for (const auto& [on, text] : options) {
        if (on) {
            mode += text;
        }
    }
}

}  // namespace input::detail

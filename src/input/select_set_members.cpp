// RxSelectSet: what the host and its set pool know of each member.
#include <plinthos/select_set.h>

#include <host/selection_service.h>
#include <plinthos/views.h>
#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_open.h>

#include "input/held_selection.h"
#include "input/selection_chain.h"

using input::detail::ChainPtr;
using input::detail::firstPoint;
using input::detail::markerOf;
using input::detail::memberChain;
using input::detail::memberMarker16;
using input::detail::memberPickPoint;
using input::detail::mirrorAt;
using input::detail::nodeAt;
using input::detail::pointOf;
using input::detail::vectorOf;

// Answers questions about single members by index, drawing on three sources: the id mirror m_ids,
// the result chains the host returns for the set name, and the set's entry in the pool. Ids,
// opening and highlighting use the mirror, pick data and markers come from the chains, and
// selection modes, pick arrays and nested paths come from the pool entry. getEntitySubPaths joins
// the first two, so an index has to mean the same member in both. The set itself is not changed
// here.
bool RxSelectSet::objectIdAt(std::int32_t index, OdDbObjectId& id) const {
    return mirrorAt(m_ids, index, id);
}

// On a bad index the pointer comes back null with eInvalidIndex. An entity opened here stays open,
// and closing it is up to the caller.
OdResult RxSelectSet::getEntityAt(std::int32_t index, OdDbEntity*& entity,
                                  OdDb::OpenMode mode) const {
    entity = nullptr;
    OdDbObjectId id;
    if (!objectIdAt(index, id)) {
        return eInvalidIndex;
    }
    return oddbOpenOdDbEntity(entity, id, mode);
}

// A set that is not held gives an empty array, even if the mirror still has ids.
void RxSelectSet::asIdArray(OdDbObjectIdArray& ids) const {
    ids.clear();
    if (isInited()) {
        ids = m_ids;
    }
}

bool RxSelectSet::pickPointAt(std::int32_t index, OdGePoint3d& point) const {
    return memberPickPoint(m_name, index, point);
}

// A failed chain lookup returns its status and leaves direction alone. From then on direction is
// at least +Z: RTNONE means there was no pick point, RTNORM that there was one.
int RxSelectSet::pickDirAt(std::int32_t index, OdGeVector3d& direction) const {
    int status = RTERROR;
    ChainPtr chain = memberChain(m_name, index, &status);
    if (status != RTNORM) {
        return status;
    }
    direction = OdGeVector3d(0, 0, 1);
    const resbuf* node = firstPoint(chain.get());
    if (!node) {
        return RTNONE;
    }
    // The direction is the node right behind the pick point, and counts only if it is a 3D point
    // too.
    if (node->rbnext && node->rbnext->restype == RT3DPOINT) {
        direction = vectorOf(node->rbnext);
    }
    return RTNORM;
}

// Stricter than pickDirAt: a pick point that ends the chain is a failure here. If some other node
// type follows it, the direction falls back to +Z. Both outputs stay untouched on false.
bool RxSelectSet::pickPointAndDirAt(std::int32_t index, OdGePoint3d& point,
                                    OdGeVector3d& direction) const {
    if (!isInited() || index < 0) {
        return false;
    }
    ChainPtr chain = memberChain(m_name, index);
    const resbuf* node = firstPoint(chain.get());
    if (!node || !node->rbnext) {
        return false;
    }
    point = pointOf(node);
    direction = node->rbnext->restype == RT3DPOINT ? vectorOf(node->rbnext) : OdGeVector3d(0, 0, 1);
    return true;
}

// Limited to 16 bits; a marker such as 70000 is above the 65535 they can hold and needs
// gsMarkAtEx.
bool RxSelectSet::gsMarkAt(std::int32_t index, int& marker) const {
    return memberMarker16(m_name, index, marker);
}

bool RxSelectSet::gsMarkAtEx(std::int32_t index, int& marker) const {
    if (!isInited() || index < 0) {
        return false;
    }
    resbuf* raw = nullptr;
    const int result = moedSSNameXEx(&raw, m_name, index, 2);
    // The chain takes ownership before the result is tested, so the buffers are released on
    // failure as well.
    ChainPtr chain(raw);
    return result == RTNORM && markerOf(nodeAt(chain.get(), 3), true, marker);
}

int RxSelectSet::getSelEntMode(std::int32_t index, int& mode) const {
    CWySelectSetEntry* entry = isInited() && index >= 0 ? zOdSSPool()->find(m_name) : nullptr;
    // The range is checked against the pool entry's own length, not against the mirror.
    if (!entry || index >= entry->length()) {
        return RTERROR;
    }
    bool nested = false;
    return entry->selectionMethod(index, mode, nested);
}

int RxSelectSet::pickPointArrayAt(std::int32_t index, OdGePoint3dArray& points,
                                  OdGeVector3dArray& directions) const {
    CWySelectSetEntry* entry = isInited() && index >= 0 ? zOdSSPool()->find(m_name) : nullptr;
    if (!entry || index >= entry->length()) {
        return RTERROR;
    }
    return entry->pickPoints(index, points, directions);
}

// Appends to paths without clearing it. RTNONE means the lookup worked but the marker leads to no
// path, while RTERROR covers a missing marker, pick point, view matrix, id or entity.
int RxSelectSet::getEntitySubPaths(std::int32_t index, OdDb::SubentType subentType,
                                   OdDbFullSubentPathArray& paths) const {
    // A marker may exceed 16 bits; read all of it, or the paths would be another
    // sub-entity's.
    int marker = 0;
    OdGePoint3d pickPoint;
    OdGeMatrix3d toDisplay;
    OdDbObjectId id;
    if (!gsMarkAtEx(index, marker) || !pickPointAt(index, pickPoint) ||
        !wyutads::getCurViewWcs2DcsMatrix(toDisplay) || !objectIdAt(index, id)) {
        return RTERROR;
    }
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
    if (entity.openStatus() != eOk) {
        return RTERROR;
    }
    // Results are gathered locally, so a failed query leaves the caller's paths unchanged.
    OdDbFullSubentPathArray found;
    if (entity->getSubentPathsAtGsMarker(subentType, marker, pickPoint, toDisplay, found) != eOk) {
        return RTERROR;
    }
    if (found.isEmpty()) {
        return RTNONE;
    }
    for (const OdDbFullSubentPath& path : found) {
        paths.push_back(path);
    }
    return RTNORM;
}

// Rebuilds the nested path and block transform from the host's chain. path must come in empty,
// because the names are appended and both the size test and id read the whole array.
bool RxSelectSet::getSubEntityAt(std::int32_t index, OdDbObjectId& id, OdGeMatrix3d& transform,
                                 OdDbObjectIdArray& path) const {
    if (!isInited() || index < 0) {
        return false;
    }
    ChainPtr chain = memberChain(m_name, index);
    bool haveTransform = false;
    const resbuf* run[4] = {};
    int runLength = 0;
    for (const resbuf* node = chain.get(); node; node = node->rbnext) {
        if (node->restype == RTENAME) {
            OdDbObjectId nodeId;
            if (oddbGetObjectId(nodeId, node->resval.rlname) != eOk) {
                return false;
            }
            path.push_back(nodeId);
        }
        if (node->restype != RT3DPOINT) {
            // Four points in a row make a matrix. A shorter run, such as a point with its
            // direction, is dropped as soon as another node type follows.
            runLength = 0;
            continue;
        }
        run[runLength++] = node;
        if (runLength == 4) {
            // The first three points are the axes and the fourth is the origin: (1,0,0), (0,1,0),
            // (0,0,1), (5,0,0) gives a shift of 5 along X.
            transform.setCoordSystem(pointOf(run[3]), vectorOf(run[0]), vectorOf(run[1]),
                                     vectorOf(run[2]));
            haveTransform = true;
            runLength = 0;
        }
    }
    // A single name is a member that is not nested, so there is no sub-entity to report.
    if (path.size() < 2) {
        return false;
    }
    id = path[0];
    return haveTransform;
}

// Leaves out repeats, comparing each member with the last one kept of its own kind. Plain members
// A, A, B, A give A, B, A, but A, a nested member, A gives A just once, as the nested one does not
// reset previousId.
void RxSelectSet::AsInfoArray(OdArray<RxSelectObjInfo>& infos) const {
    infos.clear();
    CWySelectSetEntry* entry = isInited() ? zOdSSPool()->find(m_name) : nullptr;
    if (!entry) {
        return;
    }
    const int count = entry->length();
    infos.reserve(count);
    OdDbObjectId previousId;
    // Null until a nested member has been kept; afterwards it points to the local copy, not into
    // the growing array.
    const RxSelectObjInfo* previousNested = nullptr;
    RxSelectObjInfo lastNested;
    for (int i = 0; i < count; ++i) {
        RxSelectObjInfo info;
        if (!entry->isNested(i)) {
            OdDbObjectId id;
            if (entry->objectId(i, id) != RTNORM || id == previousId) {
                continue;
            }
            previousId = id;
            info.path.push_back(id);
            infos.push_back(info);
            continue;
        }
        if (entry->nestedPath(i, info.path, info.transform) != RTNORM || info.path.isEmpty()) {
            continue;
        }
        if (previousNested && info.transform == previousNested->transform &&
            info.path == previousNested->path) {
            continue;
        }
        infos.push_back(info);
        lastNested = info;
        previousNested = &lastNested;
    }
}

// Matches the last id of the path only: with path [E, B1, B2], asking for B2 finds the member and
// asking for B1 does not. Repeats are kept, unlike in AsInfoArray.
void RxSelectSet::GetBlockRefInfo(const OdDbObjectId& blockRefId,
                                  OdArray<RxSelectObjInfo>& infos) const {
    infos.clear();
    CWySelectSetEntry* entry = isInited() ? zOdSSPool()->find(m_name) : nullptr;
    if (!entry) {
        return;
    }
    for (int i = 0; i < entry->length(); ++i) {
        RxSelectObjInfo info;
        if (entry->isNested(i) && entry->nestedPath(i, info.path, info.transform) == RTNORM &&
            info.path.size() >= 2 && info.path.last() == blockRefId) {
            infos.push_back(info);
        }
    }
}

void RxSelectSet::hilight(bool on, std::int32_t index) const {
    const std::int32_t count = static_cast<std::int32_t>(m_ids.size());
    if (index >= count) {
        return;
    }
    // A negative index means all members. With five members, index 2 covers 2 up to 3, index -1
    // covers 0 up to 5, and index 5 has already returned.
    const std::int32_t first = index < 0 ? 0 : index;
    const std::int32_t end = index < 0 ? count : index + 1;
    for (std::int32_t i = first; i < end; ++i) {
        OdDbObjectPointer<OdDbEntity> entity(m_ids[i], OdDb::kForRead);
        if (entity.openStatus() != eOk) {
            continue;
        }
        if (on) {
            entity->highlight();
        } else {
            entity->unhighlight();
        }
    }
}

// Groups: the groups of an entity, new groups, anonymous group names and the copying of
// groups onto cloned entities.
#include <map>
#include <string>

#include <plinthos/groups_dictionaries.h>
#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_group.h>
#include <sdk/db_open.h>

#include "dbservices/current_drawing.h"

namespace wyutads {

namespace {

// The limit is exclusive: 99999 is the highest number tried.
constexpr int kCounterLimit = 100000;
constexpr const wchar_t* kCloneGroupPrefix = L"*A";

// prefix followed by n in decimal ("%s%d").
std::wstring numberedName(const wchar_t* prefix, int n) {
    return std::wstring(prefix ? prefix : L"") + std::to_wstring(n);
}

// The first n after `after` (from 0 for a negative one) and below kCounterLimit whose name
// the group dictionary does not hold; -1 when every one is taken.
int firstFreeNumber(const OdDbDictionary& groups, const wchar_t* prefix, int after) {
    if (after >= kCounterLimit - 1) {
        return -1;  // no number is left below the limit (and after + 1 could overflow)
    }
    for (int n = after < 0 ? 0 : after + 1; n < kCounterLimit; ++n) {
        if (!groups.has(OdString(numberedName(prefix, n).c_str()))) {
            return n;
        }
    }
    return -1;
}

}  // namespace

// An entity's groups are found among its persistent reactors; a reactor that does not open as a
// group is passed over. Ids are appended to groupIds, and allGroups false leaves out groups that
// are not selectable.
OdResult getEntityGroup(const OdDbObjectId& entityId, OdArray<OdDbObjectId>& groupIds,
                        OdDbDatabase* /*db*/, bool allGroups) {
    try {
        OdDbObjectIdArray reactorIds;
        {
            // The reactor ids are copied out and the entity is closed at the end of this block,
            // before any group is opened.
            OdDbObjectPointer<OdDbObject> entity(entityId, OdDb::kForRead);
            if (!entity) {
                return eInvalidInput;
            }
            reactorIds = entity->getPersistentReactors();
        }
        for (const OdDbObjectId& reactorId : reactorIds) {
            OdDbObjectPointer<OdDbGroup> group(reactorId, OdDb::kForRead);
            if (group && (allGroups || group->isSelectable())) {
                groupIds.append(reactorId);
            }
        }
        return eOk;
    } catch (const OdError&) {
        return eInvalidInput;
    }
}

// RTERROR covers both a missing group dictionary and a refused entry. The dictionary is opened by
// raw pointer, so it has to be closed by hand on each path after this open.
int createGroups(const wchar_t* name, const OdArray<OdDbObjectId>& ids, OdDbDatabase* db) {
    db = detail::drawingOrCurrent(db);
    OdDbDictionary* groups = nullptr;
    if (!db || db->getGroupDictionary(groups, OdDb::kForWrite) != eOk) {
        return RTERROR;
    }
    const OdString key(name);
    auto* group = new OdDbGroup;
    group->setName(key);
    group->setSelectable(true);
    for (const OdDbObjectId& id : ids) {
        group->append(id);
    }
    OdDbObjectId groupId;
    // Once setAt succeeds the database owns the group, and it is closed rather than deleted. After
    // a failure it still belongs to this function and must be deleted.
    const OdResult stored = groups->setAt(key, group, groupId);
    if (stored == eOk) {
        group->close();
    } else {
        delete group;
    }
    groups->close();
    return stored == eOk ? RTNORM : RTERROR;
}

// A null database gives false here; unlike createGroups, there is no fallback to the current
// drawing.
bool existGroups(OdDbDatabase* db) {
    OdDbDictionary* groups = nullptr;
    if (!db || db->getGroupDictionary(groups, OdDb::kForRead) != eOk) {
        return false;
    }
    const bool any = groups->numEntries() > 0;
    groups->close();
    return any;
}

// On entry counter is the last number used, on success the number just found. With prefix "*A",
// counter 3 and "*A4" taken, the name becomes "*A5" and counter 5. RTREJ means that no number is
// left, and name and counter stay unchanged. The name is not reserved: a second call with the old
// counter finds it again until a group is stored under it.
int getNextAnonymousGroupName(const wchar_t* prefix, wchar_t* name, int& counter,
                              OdDbDatabase* db) {
    db = detail::drawingOrCurrent(db);
    OdDbDictionary* groups = nullptr;
    if (!name || !db || db->getGroupDictionary(groups, OdDb::kForRead) != eOk) {
        return RTERROR;
    }
    const int n = firstFreeNumber(*groups, prefix, counter);
    groups->close();
    if (n < 0) {
        return RTREJ;
    }
    const std::wstring text = numberedName(prefix, n);
    // The buffer's size is not passed in, so the caller must provide room for the prefix, up to
    // five digits and the closing null.
    text.copy(name, text.size());
    name[text.size()] = L'\0';
    counter = n;
    return RTNORM;
}

// The two arrays are paired by index, cloneIds[i] being the clone of sourceIds[i]. True means that
// at least one source belongs to a selectable group, even if no group was then copied.
bool cloneObjGroup(OdDbDatabase* db, const OdArray<OdDbObjectId>& sourceIds,
                   const OdArray<OdDbObjectId>& cloneIds) {
    if (sourceIds.size() != cloneIds.size() || !db || !existGroups(db)) {
        return false;
    }
    // The clones of each group's members, groups in id order.
    std::map<OdDbObjectId, OdArray<OdDbObjectId>> clonesByGroup;
    for (unsigned int i = 0; i < sourceIds.size(); ++i) {
        OdArray<OdDbObjectId> groupIds;
        getEntityGroup(sourceIds[i], groupIds, db, false);
        for (const OdDbObjectId& groupId : groupIds) {
            // An entity in several groups adds its clone to each of them, so every list grows in
            // source order.
            clonesByGroup[groupId].append(cloneIds[i]);
        }
    }
    if (clonesByGroup.empty()) {
        return false;
    }
    // The search starts after the counter, so the first name tried is "*A1".
    int counter = 0;
    for (const auto& [groupId, clones] : clonesByGroup) {
        unsigned int members = 0;
        {
            OdDbObjectPointer<OdDbGroup> group(groupId, OdDb::kForRead);
            if (!group) {
                continue;
            }
            // Only the count is needed, so the group is closed again before the dictionary is
            // opened.
            members = group->numEntities();
        }
        // Only a group all of whose members were cloned is copied.
        if (members != clones.size()) {
            continue;
        }
        OdDbDictionary* groups = nullptr;
        if (db->getGroupDictionary(groups, OdDb::kForRead) != eOk) {
            continue;
        }
        const int n = firstFreeNumber(*groups, kCloneGroupPrefix, counter);
        // The read access must end here, because createGroups opens the same dictionary for write.
        groups->close();
        if (n < 0) {
            continue;
        }
        // The next group's search starts after this number, which saves testing the lower ones
        // again.
        counter = n;
        createGroups(numberedName(kCloneGroupPrefix, n).c_str(), clones, db);
    }
    return true;
}

}  // namespace wyutads

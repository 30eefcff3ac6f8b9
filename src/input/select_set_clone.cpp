// RxSelectSet: transforming and deep cloning the members, with the clip entities of layout
// viewports, draw order, groups and the reference-edit working set.
#include <plinthos/select_set.h>

#include <algorithm>
#include <map>
#include <memory>

#include <host/documents.h>
#include <host/refedit.h>
#include <host/selection_service.h>
#include <plinthos/groups_dictionaries.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_group.h>
#include <sdk/db_id_mapping.h>
#include <sdk/db_open.h>
#include <sdk/db_sortents_table.h>
#include <sdk/db_transaction.h>
#include <sdk/db_viewport.h>

namespace {

// Moves the members of a selection set, or clones them into an owner and carries their groups and
// the reference-edit working set along. transformBy works on m_ids and can let sortAssocObjs
// reorder it first, while addAssocViewportToSSget is a separate step that widens the set.
// deepClone picks a source order, clones, builds a source-to-clone map for cloneObjGroup, then
// moves the clones and passes them to the working set. The layout steps depend on the current
// document's database and do nothing when no document is open.
OdDbDatabase* currentDatabase() {
    MoApDocument* document = moDocManagerPtr()->curDocument();
    return document ? document->database() : nullptr;
}

bool contains(const OdDbObjectIdArray& ids, const OdDbObjectId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The clip entity of a viewport with its non-rectangular clip on; null otherwise.
OdDbObjectId clipEntityOf(const OdDbObjectId& id) {
    OdDbObjectPointer<OdDbViewport> viewport(id, OdDb::kForRead);
    if (viewport.openStatus() != eOk || !viewport->isNonRectClipOn()) {
        return OdDbObjectId();
    }
    return viewport->nonRectClipEntityId();
}

// The viewport has a clip entity set (on or off).
bool hasClipEntity(const OdDbObjectId& id) {
    OdDbObjectPointer<OdDbViewport> viewport(id, OdDb::kForRead);
    return viewport.openStatus() == eOk && !viewport->nonRectClipEntityId().isNull();
}

}  // namespace

// Splits the ids into clip entities and the rest, keeping the order of the rest. With ids [V, C,
// L], where C is the clip of viewport V, clipsFirst gives [C, V, L] and otherwise [V, L, C]. Ids
// stay as they are outside paper space or when no clip is among them.
void RxSelectSet::sortAssocObjs(OdDbObjectIdArray& ids, bool clipsFirst) {
    OdDbDatabase* db = currentDatabase();
    if (!db || db->currentSpaceId() != db->getPaperSpaceId()) {
        return;
    }
    OdDbObjectIdArray clips;
    for (auto it = ids.size(); it-- > 0;) {
        OdDbObjectPointer<OdDbViewport> viewport(ids[it], OdDb::kForRead);
        if (viewport.openStatus() != eOk) {
            continue;
        }
        const OdDbObjectId clip = viewport->nonRectClipEntityId();
        // A clip counts whether it is switched on or off, but it must be in ids itself, so the
        // sort never brings in a new id. The second search keeps a clip shared by two viewports
        // from being listed twice.
        if (!clip.isNull() && contains(ids, clip) && !contains(clips, clip)) {
            clips.push_back(clip);
        }
    }
    if (clips.isEmpty()) {
        return;
    }
    OdDbObjectIdArray rest;
    for (const OdDbObjectId& id : ids) {
        if (!contains(clips, id)) {
            rest.push_back(id);
        }
    }
    OdDbObjectIdArray sorted = clipsFirst ? clips : rest;
    for (const OdDbObjectId& id : clipsFirst ? rest : clips) {
        sorted.push_back(id);
    }
    ids = sorted;
}

// Accepts only uniformly scaled, orthogonal and invertible matrices; others leave all members
// unmoved. With sortAssoc the new order is written into m_ids and stays there after the call.
void RxSelectSet::transformBy(const OdGeMatrix3d& matrix, bool sortAssoc) {
    if (!isInited() || !matrix.isUniScaledOrtho() || matrix.isSingular()) {
        return;
    }
    if (sortAssoc) {
        sortAssocObjs(m_ids, true);
    }
    // The walk runs from the end, so after the clips-first sort each viewport is moved before the
    // clip entity it depends on.
    for (auto i = m_ids.size(); i-- > 0;) {
        // Without the sort, a clipped viewport would move away from its clip entity's order.
        if (!sortAssoc && hasClipEntity(m_ids[i])) {
            continue;
        }
        // Each entity is open for write during its own pass alone. One that cannot be opened is
        // skipped and the others still move.
        OdDbObjectPointer<OdDbEntity> entity(m_ids[i], OdDb::kForWrite);
        if (entity.openStatus() == eOk) {
            entity->transformBy(matrix);
        }
    }
}

// Looks from the layout side: it goes through the entities of paper space and adds each viewport
// whose active clip is already a member. A viewport with its clip switched off is not added.
void RxSelectSet::addAssocViewportToSSget() {
    OdDbDatabase* db = currentDatabase();
    if (!isInited() || !db) {
        return;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> layout(db->getPaperSpaceId(), OdDb::kForRead);
    if (layout.openStatus() != eOk) {
        return;
    }
    for (const OdDbObjectId& id : layout->entityIds()) {
        const OdDbObjectId clip = clipEntityOf(id);
        if (!clip.isNull() && member(clip)) {
            add(id);
        }
    }
}

int RxSelectSet::cloneObjGroup(OdDbDatabase* sourceDb, OdDbDatabase* targetDb,
                               const std::map<OdDbObjectId, OdDbObjectId>& clones) {
    if (!wyutads::existGroups(sourceDb)) {
        return 5100;
    }
    // The source members of each group, in the order the map gives them.
    std::vector<std::pair<OdDbObjectId, OdDbObjectIdArray>> groups;
    // A source that belongs to several groups is filed under each of them.
    for (const auto& [source, clone] : clones) {
        OdArray<OdDbObjectId> groupIds;
        wyutads::getEntityGroup(source, groupIds, sourceDb, false);
        for (const OdDbObjectId& group : groupIds) {
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&](const auto& g) { return g.first == group; });
            if (it == groups.end()) {
                groups.emplace_back(group, OdDbObjectIdArray());
                it = groups.end() - 1;
            }
            it->second.push_back(source);
        }
    }
    int counter = 0;
    for (const auto& [group, sources] : groups) {
        OdDbObjectPointer<OdDbGroup> source(group, OdDb::kForRead);
        // A group of three with two cloned members has sizes 3 and 2 and is skipped, so no partial
        // copy of a group appears.
        if (source.openStatus() != eOk || source->numEntities() != sources.size()) {
            continue;  // only groups cloned whole are copied
        }
        source.close();
        OdDbObjectIdArray ids;
        for (const OdDbObjectId& id : sources) {
            // The lookup cannot fail, because the sources were taken from the keys of this same
            // map.
            ids.push_back(clones.at(id));
        }
        wchar_t name[16] = L"*A";
        if (wyutads::getNextAnonymousGroupName(L"*A", name, counter, targetDb) == 5100) {
            wyutads::createGroups(name, ids, targetDb);
        }
    }
    return 5100;
}

// Returns true only if at least one clone was made. newIds keeps its old content when the call
// fails before or during cloning, and is refilled after that.
bool RxSelectSet::deepClone(const OdDbObjectId& ownerId, OdDbObjectIdArray& newIds,
                            OdDbIdMapping& mapping, const OdGeMatrix3d& transform) {
    if (!isInited() || !ownerId.isValid()) {
        return false;
    }
    OdDbObjectIdArray objects;
    {
        // The inner scope ends the read access to the owner before the clone call has to add
        // objects to it.
        OdDbObjectPointer<OdDbObject> owner(ownerId, OdDb::kForRead);
        if (owner.openStatus() != eOk) {
            return false;
        }
        auto* record = dynamic_cast<OdDbBlockTableRecord*>(owner.get());
        OdDbSortentsTable* table = nullptr;
        // When the owner is a block with a draw-order table, the members are put in relative draw
        // order before cloning. Otherwise the ids come from the pool entry.
        if (record && record->getSortentsTable(table, OdDb::kForRead, false) == eOk) {
            objects = m_ids;
            table->getRelativeDrawOrder(objects);
            table->close();
        } else if (CWySelectSetEntry* entry = zOdSSPool()->find(m_name)) {
            // Members are taken from last to first, so a set of A, B, C is handed over as C, B, A.
            for (int i = entry->length(); i-- > 0;) {
                OdDbObjectId id;
                if (entry->objectId(i, id) == 5100) {
                    objects.push_back(id);
                }
            }
        }
    }
    if (oddbDeepCloneObjects(objects, ownerId, mapping) != eOk) {
        return false;
    }
    newIds.clear();
    std::map<OdDbObjectId, OdDbObjectId> clones;
    for (const OdDbIdPair& pair : mapping.pairs()) {
        // The mapping can hold pairs that are not new objects under a translated owner. Those are
        // neither reported, grouped nor moved.
        if (pair.isCloned() && pair.isOwnerXlated()) {
            newIds.push_back(pair.value());
            clones[pair.key()] = pair.value();
        }
    }
    OdDbDatabase* db = ownerId.database();
    cloneObjGroup(db, db, clones);
    if (!transform.isEqualTo(OdGeMatrix3d::kIdentity) && !newIds.isEmpty()) {
        OdDbTransactionManager* transactions = newIds[0].database()->transactionManager();
        // One transaction covers the moves of all clones, and ending it commits them together
        // before the working set sees the clones.
        transactions->startTransaction();
        for (const OdDbObjectId& id : newIds) {
            OdDbObject* object = nullptr;
            if (transactions->getObject(object, id, OdDb::kForWrite) == eOk) {
                if (auto* entity = dynamic_cast<OdDbEntity*>(object)) {
                    entity->transformBy(transform);
                }
            }
        }
        transactions->endTransaction();
    }
    MoEdRefeditOpt(db).addWorkSets(newIds);
    return !newIds.isEmpty();
}

// For callers that do not need the id mapping; it lives just for this call.
bool RxSelectSet::deepClone(const OdDbObjectId& ownerId, OdDbObjectIdArray& newIds,
                            const OdGeMatrix3d& transform) {
    OdDbIdMapping mapping;
    return deepClone(ownerId, newIds, mapping, transform);
}

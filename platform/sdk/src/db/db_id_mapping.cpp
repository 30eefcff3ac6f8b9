/*
 * Copies entities into a block table record and notes each source id with the id of its copy in a
 * mapping. The database method first checks that the owner and the ids are its own, then hands
 * over to the free function, which clones one entity at a time. There is no rollback: after a
 * failure, the copies already appended stay in the block and their pairs stay in the mapping.
 */
#include <sdk/db_id_mapping.h>

#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_open.h>

// A key occurs once, so if an id is cloned twice the mapping points to the later copy.
void OdDbIdMapping::assign(const OdDbIdPair& pair) {
    for (OdDbIdPair& existing : m_pairs) {
        if (existing.key() == pair.key()) {
            existing = pair;
            return;
        }
    }
    m_pairs.push_back(pair);
}

bool OdDbIdMapping::compute(OdDbIdPair& pair) const {
    for (const OdDbIdPair& existing : m_pairs) {
        if (existing.key() == pair.key()) {
            pair = existing;
            return true;
        }
    }
    return false;
}

OdResult oddbDeepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                              OdDbIdMapping& mapping) {
    if (ids.isEmpty() || owner.isNull()) {
        return eInvalidInput;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> record(owner, OdDb::kForWrite);
    if (record.openStatus() != eOk) {
        // An owner that exists but isn't a block table record is reported as bad input; other open
        // failures pass through unchanged.
        return record.openStatus() == eNotThatKindOfClass ? eInvalidInput : record.openStatus();
    }
    for (const OdDbObjectId& id : ids) {
        OdRxObjectPtr copy;
        {
            OdDbObjectPointer<OdDbEntity> source(id, OdDb::kForRead);
            if (source.openStatus() != eOk) {
                return source.openStatus();
            }
            copy = source->clone();
        }
        if (copy.isNull() || !copy->isKindOf(OdDbEntity::desc())) {
            return eNotApplicable;
        }
        // The smart pointer gives up ownership here, so a failed append has to delete the clone by
        // hand.
        auto* clone = static_cast<OdDbEntity*>(copy.detach());
        OdDbObjectId cloneId;
        const OdResult result = record->appendOdDbEntity(cloneId, clone);
        if (result != eOk) {
            delete clone;
            return result;
        }
        // A newly added object is open for write; without this close it would stay so after the
        // function returns.
        clone->close();
        mapping.assign(OdDbIdPair(id, cloneId, true, true));
    }
    return eOk;
}

OdResult OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& ids, const OdDbObjectId& owner,
                                        OdDbIdMapping& mapping) {
    if (owner.database() != this) {
        return eWrongDatabase;
    }
    for (const OdDbObjectId& id : ids) {
        if (id.database() != this) {
            return eWrongDatabase;
        }
    }
    return oddbDeepCloneObjects(ids, owner, mapping);
}

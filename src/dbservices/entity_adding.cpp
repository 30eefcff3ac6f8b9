// Adding entities and block records to a drawing, and block names.
#include <plinthos/entity_services.h>

#include <climits>
#include <cwchar>
#include <string>

#include <host/documents.h>
#include <plinthos/units.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_open.h>
#include <sdk/resbuf.h>
#include <win/format.h>

#include "dbservices/current_drawing.h"

namespace wyutads::detail {

namespace {

// The target record of postToDb: the named block, or the current space.
OdDbObjectId targetBlock(OdDbDatabase* db, const wchar_t* blockName) {
    // A null or empty name means the current space. For a named block, a table that does not open
    // gives a null id, which the caller treats as no target.
    if (!blockName || !*blockName) {
        return db->currentSpaceId();
    }
    OdDbObjectPointer<OdDbBlockTable> table(db->getBlockTableId(), OdDb::kForRead);
    return table ? table->getAt(blockName) : OdDbObjectId();
}

// Gives up an entity the caller handed over: deleted, and the caller's pointer cleared.
void dispose(OdDbEntity*& entity) {
    delete entity;
    entity = nullptr;
}

}  // namespace

// Appends the entity to the target block and returns its id. With closeEntity set, the function
// takes the entity over: it is closed once it is in the drawing and deleted when there is no
// target or the append fails. Without it, the caller keeps the open entity and has to close or
// delete it.
OdDbObjectId postEntity(OdDbEntity*& entity, const wchar_t* blockName, OdDbDatabase* db,
                        bool closeEntity) {
    if (!entity) {
        return OdDbObjectId();
    }
    // An entity with a valid id is already in a database and must not be appended again. Its
    // present id is returned, and blockName and db are ignored.
    if (entity->objectId().isValid()) {
        const OdDbObjectId id = entity->objectId();
        if (closeEntity) {
            entity->close();
            entity = nullptr;
        }
        return id;
    }
    if (!moDocManagerPtr()->curDocument()) {
        if (closeEntity) {
            dispose(entity);
        }
        return OdDbObjectId();
    }
    db = drawingOrCurrent(db);
    const OdDbObjectId blockId = db ? targetBlock(db, blockName) : OdDbObjectId();
    if (!blockId.isValid()) {
        if (closeEntity) {
            dispose(entity);
        }
        return OdDbObjectId();
    }
    OdDbObjectPointer<OdDbBlockTableRecord> block(blockId, OdDb::kForWrite);
    if (!block) {
        return OdDbObjectId();  // the entity stays as it was handed in
    }
    OdDbObjectId id;
    // Decides how the entity may be let go: after a successful append the database owns it, so it
    // may only be closed; after a failed one it still has no owner and is deleted.
    const bool appended = block->appendOdDbEntity(id, entity) == eOk;
    if (closeEntity) {
        if (appended) {
            entity->close();
            entity = nullptr;
        } else {
            dispose(entity);
        }
    }
    return id;
}

}  // namespace wyutads::detail

namespace wyutads {

OdDbObjectId postToDb(OdDbEntity*& entity, const wchar_t* blockName, OdDbDatabase* db,
                      bool closeEntity) {
    return detail::postEntity(entity, blockName, db, closeEntity);
}

}  // namespace wyutads

OdDbObjectId CwyMoxDBManger::postToDb(OdDbEntity*& entity, const wchar_t* blockName,
                                      OdDbDatabase* db, bool closeEntity) {
    return wyutads::detail::postEntity(entity, blockName, db, closeEntity);
}

// Posts with closeEntity set, so the entity pointer is normally null afterwards. A null id is the
// only sign of failure and becomes RTERROR.
int CwyMoxDBManger::moxdbAddEntityToDb(OdDbObjectId& id, OdDbEntity*& entity, wchar_t* blockName,
                                       OdDbDatabase* db) {
    id = postToDb(entity, blockName, db, true);
    return id.isNull() ? RTERROR : RTNORM;
}

int CwyMoxDBManger::moxdbRToS(const double& value, const int& unit, int precision, wchar_t* buffer,
                              std::size_t size) {
    // The callee takes an int, so a larger size is capped first: 3000000000 becomes 2147483647
    // instead of turning negative in the cast.
    const int room = size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    return wyutads::moxdbRToS(value, unit, precision, buffer, room);
}

namespace CCommonFun {

// Works on the host's working database, not on the current document's as the functions around it
// do. On any failure id is unchanged and the caller still owns the entity; on success the entity
// is closed, so it must be reopened through id before further use.
int addToCurrentSpace(OdDbObjectId& id, OdDbEntity* entity) {
    if (!entity) {
        return RTNONE;
    }
    OdDbDatabase* db = oddbHostApplicationServices()->workingDatabase();
    const OdDbObjectId spaceId = db ? db->currentSpaceId() : OdDbObjectId();
    if (!spaceId.isValid()) {
        return RTERROR;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> space(spaceId, OdDb::kForWrite);
    OdDbObjectId appended;
    if (!space || space->appendOdDbEntity(appended, entity) != eOk) {
        return RTERROR;
    }
    id = appended;
    entity->close();
    return RTNORM;
}

}  // namespace CCommonFun

// Takes the record over in every case: closed on success, deleted on failure, so the caller must
// not use the pointer afterwards. Returns 1 or 0, and id is set only on success.
int moAddRecordToBlockTable(OdDbBlockTableRecord* record, OdDbObjectId& id) {
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    OdDbObjectPointer<OdDbBlockTable> table;
    // With no record or no drawing the table stays unopened, so the single test below covers those
    // cases too. Deleting a null record there does nothing.
    if (record && db) {
        table.open(db->getBlockTableId(), OdDb::kForWrite);
    }
    OdDbObjectId added;
    if (!table || table->add(added, record) != eOk) {
        // One rule on every failure: the record handed in is gone.
        delete record;
        return 0;
    }
    id = added;
    record->close();
    return 1;
}

// The id is null when there is no current drawing or the block table does not open.
OdDbObjectId moGetBlockTableRecordId(const CString& name) {
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (!db) {
        return OdDbObjectId();
    }
    OdDbObjectPointer<OdDbBlockTable> table(db->getBlockTableId(), OdDb::kForRead);
    return table ? table->getAt(OdString(name.GetString())) : OdDbObjectId();
}

// Asks only whether the name is still free in the current drawing's block table; its characters
// are not examined. Without a drawing, a name or a readable table there is nothing to clash with,
// and the answer is true.
bool isValidBTRName(const wchar_t* name) {
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (!db || !name) {
        return true;
    }
    OdDbObjectPointer<OdDbBlockTable> table(db->getBlockTableId(), OdDb::kForRead);
    return !table || !table->has(name);
}

bool getValidBTRName(const wchar_t* prefix, wchar_t* name) {
    // An empty prefix counts as success, but name is not written, so the caller must have set it
    // beforehand.
    if (!prefix || !*prefix) {
        return true;
    }
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (!db || !name) {
        return false;
    }
    OdDbObjectPointer<OdDbBlockTable> table(db->getBlockTableId(), OdDb::kForRead);
    if (!table) {
        return false;
    }
    // The table has finitely many records, so some candidate is free; the digits only grow,
    // so the first candidate too long for the buffer ends the search.
    for (int n = 0; n >= 0; ++n) {
        // Numbers are tried from 0 upwards: with Part0 and Part1 in the table, the prefix Part
        // gives Part2.
        const std::wstring candidate = win::format(L"%s%d", prefix, n);
        // A length equal to the bound is refused as well, because the terminating zero needs the
        // last place.
        if (candidate.size() >= kBlockNameBound) {
            return false;
        }
        if (!table->has(candidate.c_str())) {
            // wcsncpy fills the rest with zeros up to the bound, so name must have room for
            // kBlockNameBound characters however short the result is.
            std::wcsncpy(name, candidate.c_str(), kBlockNameBound);
            return true;
        }
    }
    return false;
}

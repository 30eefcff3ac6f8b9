// Spaces and block records: the current space, paper space, walks over a record's entities.
#include <plinthos/entity_services.h>
#include <plinthos/system_variables.h>

#include <host/database_helpers.h>
#include <host/documents.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_open.h>
#include <sdk/db_viewport.h>

#include "dbservices/current_document.h"
#include "dbservices/current_drawing.h"

namespace {

// TILEMODE as a 16-bit value read with 5100.
bool readTilemode(short& tilemode) {
    return wyutads::getVar(L"TILEMODE", tilemode) == RTNORM;
}

}  // namespace

// Compares addresses. The first test keeps a null db from matching when there is no current
// drawing.
bool isCurrentDocDatabase(const OdDbDatabase* db) {
    const OdDbDatabase* current = wyutads::detail::currentDrawing();
    return current && current == db;
}

namespace wyutads {

// In a layout the space is the owner of the current viewport, and the id is null when that
// viewport cannot be opened. With TILEMODE 1, or unreadable, the drawing's own current space is
// used.
OdDbObjectId getCurrentSpaceId() {
    short tilemode = 0;
    if (readTilemode(tilemode) && tilemode != 1) {
        OdDbObjectPointer<OdDbViewport> viewport(moedGetCurViewportObjectId(), OdDb::kForRead);
        return viewport ? viewport->ownerId() : OdDbObjectId();
    }
    OdDbDatabase* db = detail::currentDrawing();
    return db ? db->currentSpaceId() : OdDbObjectId();
}

// TILEMODE is read first, so 1 gives a null id even when a db is passed in.
OdDbObjectId getCurrentPSpaceId(const OdDbDatabase* db) {
    short tilemode = 0;
    if (readTilemode(tilemode) && tilemode == 1) {
        return OdDbObjectId();
    }
    const OdDbDatabase* drawing = db ? db : detail::currentDrawing();
    return drawing ? drawing->getPaperSpaceId() : OdDbObjectId();
}

int getBlockTableRecordEntitysCount(const OdDbObjectId& id) {
    // Tested on the id, so an object of another class gives 0 without being opened.
    const OdRxClass* cls = id.objectClass();
    if (!cls || !cls->isDerivedFrom(OdDbBlockTableRecord::desc())) {
        return 0;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> record(id, OdDb::kForRead);
    // Starts at the end and steps backwards, skipping erased entities; step needs the same flags
    // to keep that direction.
    OdDbObjectIteratorPtr it = record ? record->newIterator(false, true) : nullptr;
    int count = 0;
    for (; !it.isNull() && !it->done(); it->step(false, true)) {
        ++count;
    }
    return count;
}

OdResult travelBlockTableRecord(const OdDbObjectId& id, TravelBlockTableRecordFunc callback,
                                void* data) {
    if (!callback) {
        return eOk;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> record(id, OdDb::kForRead);
    if (!record) {
        return record.openStatus();
    }
    // The record stays open for read throughout the walk, so the callback runs while it is held.
    return travelBlockTableRecord(record.get(), callback, data);
}

// Visits entities from last to first until the callback returns non-zero. An early stop also gives
// eOk, so a caller that needs to know must record it through data.
OdResult travelBlockTableRecord(OdDbBlockTableRecord* record, TravelBlockTableRecordFunc callback,
                                void* data) {
    if (!callback) {
        return eOk;
    }
    OdDbObjectIteratorPtr it = record ? record->newIterator(false, true) : nullptr;
    if (it.isNull()) {
        return eOutOfMemory;  // 6: no iterator
    }
    for (; !it->done(); it->step(false, true)) {
        const OdDbObjectId entityId = it->objectId();
        if (!entityId.isNull() && callback(entityId, data)) {
            break;
        }
    }
    return eOk;
}

int isObjInCurrentSpace(const OdDbObjectId& id) {
    OdDbDatabase* db = detail::currentDrawing();
    OdDbObjectPointer<OdDbEntity> entity(id, OdDb::kForRead);
    // The direct owner is compared: an entity inside a block definition gives 0 even if that block
    // is inserted in the current space.
    return entity && db && entity->ownerId() == db->currentSpaceId() ? 1 : 0;
}

bool isModelSpace() {
    short value = 0;
    if (getVar(L"TILEMODE", value) == RTNORM && value != 0) {
        return true;
    }
    // In a layout, CVPORT 1 is paper space itself, so another number, such as 2, means work inside
    // a viewport and counts as model space. If neither variable can be read the answer is false.
    return getVar(L"CVPORT", value) == RTNORM && value != 1;
}

}  // namespace wyutads

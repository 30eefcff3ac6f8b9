// Layers: lookups, states, locking, and the entities on a layer.
#include <plinthos/entity_services.h>

#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_open.h>
#include <sdk/resbuf.h>

#include "dbservices/current_drawing.h"

// A null id means that the entity could not be opened.
OdDbObjectId LayerTools::getEntityLayerId(const OdDbObjectId& entityId) {
    OdDbObjectPointer<OdDbEntity> entity(entityId, OdDb::kForRead);
    return entity ? entity->layerId() : OdDbObjectId();
}

// Every block table record is walked, so entities inside block definitions are found as well as
// those in the layouts. Ids are appended, and true says that the walk ran, not that anything was
// found.
bool LayerTools::getEntsOnLayer(const OdDbObjectId& layerId, OdArray<OdDbObjectId>& ids) {
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    OdDbObjectPointer<OdDbBlockTable> table;
    if (db) {
        table.open(db->getBlockTableId(), OdDb::kForRead);
    }
    // With no current drawing the table stays unopened, the iterator is null and the result is
    // false.
    OdDbSymbolTableIteratorPtr records = table ? table->newIterator(false, true) : nullptr;
    if (records.isNull()) {
        return false;
    }
    // Both iterators start at the end and step backwards, skipping erased items. The start and
    // step directions must agree, or the walk would stop after one item.
    for (; !records->done(); records->step(false, true)) {
        OdDbObjectPointer<OdDbBlockTableRecord> record(records->getRecordId(), OdDb::kForRead);
        OdDbObjectIteratorPtr entities = record ? record->newIterator(false, true) : nullptr;
        for (; !entities.isNull() && !entities->done(); entities->step(false, true)) {
            OdDbObjectPointer<OdDbEntity> entity(entities->objectId(), OdDb::kForRead);
            if (entity && entity->layerId() == layerId) {
                ids.append(entity->objectId());
            }
        }
    }
    return true;
}

// A layer that cannot be opened reads as 0, the same as an unlocked one.
int LayerTools::isLayerLocked(const OdDbObjectId& layerId) {
    OdDbObjectPointer<OdDbLayerTableRecord> layer(layerId, OdDb::kForRead);
    return layer && layer->isLocked() ? 1 : 0;
}

// The result tells whether the layer could be opened and set, not whether its state changed:
// locking a locked layer also gives 1.
int LayerTools::lockOrUnlockLayer(const OdDbObjectId& layerId, bool lock) {
    OdDbObjectPointer<OdDbLayerTableRecord> layer(layerId, OdDb::kForWrite);
    if (!layer) {
        return 0;
    }
    layer->setIsLocked(lock);
    return 1;
}

namespace CCommonFun {

// Pairs with lockCurLayer: the caller keeps wasLocked and hands it back after drawing. It is
// cleared first and set to 1 only after the unlock, so a failed call leaves nothing to restore.
int unLockCurLayer(int& wasLocked) {
    wasLocked = 0;
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (!db) {
        return RTERROR;
    }
    // The layer is opened for read and upgraded only if locked, so an unlocked one is not opened
    // for write.
    OdDbObjectPointer<OdDbLayerTableRecord> layer(db->getCLAYER(), OdDb::kForRead);
    if (!layer) {
        return RTERROR;
    }
    if (layer->isLocked()) {
        // A locked layer that cannot be opened for write stays locked: say so, so the
        // caller does not draw on it.
        if (layer->upgradeOpen() != eOk) {
            return RTERROR;
        }
        layer->setIsLocked(false);
        wasLocked = 1;
    }
    return RTNORM;
}

// RTREJ means that there was nothing to restore. The layer locked is the one current at this call,
// so the current layer must not change between the two calls, or a different one is locked.
int lockCurLayer(const int& wasLocked) {
    if (wasLocked == 0) {
        return RTREJ;
    }
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    OdDbObjectPointer<OdDbLayerTableRecord> layer;
    if (db) {
        layer.open(db->getCLAYER(), OdDb::kForWrite);
    }
    if (!layer) {
        return RTERROR;
    }
    layer->setIsLocked(true);
    return RTNORM;
}

}  // namespace CCommonFun

namespace wyutads {

// A null or empty name, no current drawing and an unreadable layer table all give a null id.
OdDbObjectId layerName2Id(const wchar_t* name) {
    OdDbDatabase* db = detail::currentDrawing();
    if (!name || !*name || !db) {
        return OdDbObjectId();
    }
    OdDbObjectPointer<OdDbLayerTable> table(db->getLayerTableId(), OdDb::kForRead);
    return table ? table->getAt(name) : OdDbObjectId();
}

int isLayerFrozened(const OdDbObjectId& layerId) {
    OdDbObjectPointer<OdDbLayerTableRecord> layer(layerId, OdDb::kForRead);
    return layer && layer->isFrozen() ? 1 : 0;
}

// An unknown name reads as not frozen, the same as a layer that cannot be opened.
int isLayerFrozened(const wchar_t* layerName) {
    const OdDbObjectId id = layerName2Id(layerName);
    return id.isNull() ? 0 : isLayerFrozened(id);
}

}  // namespace wyutads

bool moIsEntityInHiddenedLayer(const std::int64_t name[2]) {
    OdDbObjectId id;
    if (!name || oddbGetObjectId(id, name) != eOk) {
        return false;
    }
    // If the entity cannot be read, the null layer id opens nothing and the result is false.
    const OdDbObjectId layerId = LayerTools::getEntityLayerId(id);
    OdDbObjectPointer<OdDbLayerTableRecord> layer(layerId, OdDb::kForRead);
    return layer && layer->isHidden();
}

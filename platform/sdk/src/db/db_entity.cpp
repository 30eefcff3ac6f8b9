/*
 * Keeps the properties shared by entities, such as layer, colour index, visibility and
 * highlighting, and gives default answers to the geometry calls. The layer is held as an id:
 * setting it by name looks the name up in the layer table and then passes through the overload
 * that checks the id, while layer() goes the other way and reads the name from the record. Setters
 * need the entity open for write, but highlighting needs it open for reading only.
 */
#include <sdk/db_entity.h>

#include <sdk/db_database.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_layer_table.h>
#include <sdk/db_open.h>
#include <sdk/rx_class.h>

#include "object_access.h"

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbEntity, OdDbObject)

namespace {

// The layer table record behind the id, read without an open of its own: entities are read
// while their layer may be open elsewhere.
const OdDbLayerTableRecord* layerRecord(const OdDbObjectId& id) {
    const OdDbObject* object = id.stub() ? id.stub()->object() : nullptr;
    return object && object->isKindOf(OdDbLayerTableRecord::desc())
               ? static_cast<const OdDbLayerTableRecord*>(object)
               : nullptr;
}

}  // namespace

OdDbEntity::OdDbEntity() = default;
OdDbEntity::~OdDbEntity() = default;

OdDbObjectId OdDbEntity::blockId() const {
    return ownerId();
}

OdDbObjectId OdDbEntity::layerId() const {
    assertReadEnabled();
    return m_layerId;
}

OdString OdDbEntity::layer() const {
    assertReadEnabled();
    const sdk::detail::NotifyOpen record(m_layerId, true);
    const auto* layer = record.as<OdDbLayerTableRecord>();
    // The name is fetched while the record is still held; if the id leads to no layer record, the
    // result is an empty string.
    return layer ? layer->getName() : OdString();
}

OdResult OdDbEntity::setLayer(const OdDbObjectId& layerId) {
    assertWriteEnabled();
    const OdDbDatabase* db = database();
    // An entity outside a database has nothing to compare with, so a layer from any database is
    // accepted until then.
    if (!layerRecord(layerId) || (db && layerId.database() != db)) {
        return eInvalidInput;
    }
    m_layerId = layerId;
    return eOk;
}

OdResult OdDbEntity::setLayer(const OdString& layerName) {
    // An entity not yet in a database looks the name up in the working database instead.
    OdDbDatabase* db = database() ? database() : oddbHostApplicationServices()->workingDatabase();
    if (!db) {
        return eNoDatabase;
    }
    OdDbObjectId id;
    // The table is held for this statement only, so it is let go before the id is applied below.
    if (const sdk::detail::NotifyOpen table(db->getLayerTableId());
        const auto* layers = table.as<OdDbLayerTable>()) {
        id = layers->getAt(layerName);
    }
    return id.isNull() ? eKeyNotFound : setLayer(id);
}

int OdDbEntity::colorIndex() const {
    assertReadEnabled();
    return m_colorIndex;
}

OdResult OdDbEntity::setColorIndex(int index) {
    // Accepts 0 to 257; 258 is refused before assertWriteEnabled runs, so a bad index neither
    // marks the entity modified nor sends a notification.
    if (index < 0 || index > 257) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_colorIndex = index;
    return eOk;
}

OdDb::Visibility OdDbEntity::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

OdResult OdDbEntity::setVisibility(OdDb::Visibility visibility, bool doSubents) {
    assertWriteEnabled();
    m_visibility = visibility;
    // The hook runs after the entity's own value is set; the version here does nothing.
    if (doSubents) {
        subSetVisibility(visibility);
    }
    return eOk;
}

void OdDbEntity::subSetVisibility(OdDb::Visibility /*visibility*/) {}

OdResult OdDbEntity::highlight() {
    assertReadEnabled();
    // Set without assertWriteEnabled, so highlighting doesn't count as a modification and sends no
    // notification.
    m_highlighted = true;
    return eOk;
}

OdResult OdDbEntity::unhighlight() {
    assertReadEnabled();
    m_highlighted = false;
    return eOk;
}

// A null db stands for the working database. If there is none either, the call returns without
// changing the layer or checking for write access.
void OdDbEntity::setDatabaseDefaults(OdDbDatabase* db) {
    if (!db) {
        db = oddbHostApplicationServices()->workingDatabase();
    }
    if (db) {
        assertWriteEnabled();
        m_layerId = db->getCLAYER();
    }
}

// With no geometry at this level there are no extents to report, and the argument is left
// untouched.
OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& /*extents*/) const {
    assertReadEnabled();
    return eInvalidExtents;
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d& /*transform*/) {
    return eNotApplicable;
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray& /*entities*/) const {
    return eNotApplicable;
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* /*other*/, OdDb::Intersect /*mode*/,
                                   OdGePoint3dArray& /*points*/, OdGsMarker /*thisMarker*/,
                                   OdGsMarker /*otherMarker*/) const {
    return eNotApplicable;
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* /*other*/, OdDb::Intersect /*mode*/,
                                   const OdGePlane& /*projectionPlane*/,
                                   OdGePoint3dArray& /*points*/, OdGsMarker /*thisMarker*/,
                                   OdGsMarker /*otherMarker*/) const {
    return eNotApplicable;
}

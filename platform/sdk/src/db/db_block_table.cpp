/*
 * Keeps the entity ids of a block in the order they were appended and hands them out as a list or
 * through iterators. Appending passes the entity to the database, which gives it an id, and then
 * notes that id here. Whether a block is a layout or anonymous is worked out from its name, while
 * its origin and layout id are plain stored values behind the open-mode checks.
 */
#include <sdk/db_block_table.h>

#include <algorithm>

#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/rx_class.h>

#include "block_draw_order.h"
#include "failure_plan.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbBlockTable, OdDbSymbolTable)

namespace sdk::detail {

// Handle order, for a build without the sort table; the sort table's definition takes its
// place when it is linked in.
[[gnu::weak]] void sortInDrawOrder(const OdDbBlockTableRecord& /*record*/,
                                   std::vector<OdDbObjectId>& ids) {
    std::stable_sort(ids.begin(), ids.end());
}

}  // namespace sdk::detail

OdDbBlockTableRecord::OdDbBlockTableRecord() = default;
OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;

// Nothing is changed until all checks have passed, and on failure the id stays null and the entity
// still belongs to the caller.
OdResult OdDbBlockTableRecord::appendOdDbEntity(OdDbObjectId& id, OdDbEntity* entity) {
    id.setNull();
    if (!isDatabaseResident()) {
        return eNotInDatabase;
    }
    if (!isWriteEnabled()) {
        return eNotOpenForWrite;
    }
    if (!entity) {
        return eNullEntityPointer;
    }
    if (entity->isDatabaseResident()) {
        return eAlreadyInDb;
    }
    // Asked after the real checks, so a genuine error takes precedence over a planned one.
    if (const OdResult injected =
            sdk::detail::injectedFailure(sdksim::DbOperation::append, objectId())) {
        return injected;
    }
    assertWriteEnabled();
    // Done before the entity is added, because adding it notifies listeners, who should find the
    // defaults in place.
    if (entity->layerId().isNull()) {
        entity->setDatabaseDefaults(database());
    }
    // The append notification goes out inside this call, so a listener looking at the record at
    // that moment does not find the new id in its list yet.
    id = database()->addOdDbObject(entity, objectId());
    m_entities.push_back(id);
    return eOk;
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
    OdDbObjectId id;
    if (const OdResult result = appendOdDbEntity(id, entity)) {
        throw OdError(result);
    }
    return id;
}

// The iterator works on its own copy of the ids, so entities appended later do not show up in it.
// Unsorted means append order. A planned failure gives a null pointer.
OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atEnd, bool skipErased,
                                                        bool sorted) const {
    assertReadEnabled();
    if (sdk::detail::injectedFailure(sdksim::DbOperation::iterator, objectId()) != eOk) {
        return OdDbObjectIteratorPtr();
    }
    std::vector<OdDbObjectId> ids = m_entities;
    if (sorted) {
        sdk::detail::sortInDrawOrder(*this, ids);
    }
    OdDbObjectIteratorPtr iterator(new OdDbObjectIterator(std::move(ids)), kOdRxObjAttach);
    iterator->start(atEnd, skipErased);
    return iterator;
}

const std::vector<OdDbObjectId>& OdDbBlockTableRecord::entityIds() const {
    assertReadEnabled();
    return m_entities;
}

// Paper space is compared by its first 12 characters, so names with a suffix, as further layouts
// have, count too. Letter case is ignored.
bool OdDbBlockTableRecord::isLayout() const {
    const OdString name = getName();
    return name.iCompare(ODDB_MODEL_SPACE) == 0 || name.left(12).iCompare(ODDB_PAPER_SPACE) == 0;
}

bool OdDbBlockTableRecord::isAnonymous() const {
    // Layout names also start with an asterisk and must be ruled out first.
    return !isLayout() && getName().getAt(0) == L'*';
}

OdGePoint3d OdDbBlockTableRecord::origin() const {
    assertReadEnabled();
    return m_origin;
}

OdResult OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin) {
    assertWriteEnabled();
    m_origin = origin;
    return eOk;
}

OdDbBlockTable::OdDbBlockTable() = default;
OdDbBlockTable::~OdDbBlockTable() = default;

OdRxClass* OdDbBlockTable::recordClass() const {
    return OdDbBlockTableRecord::desc();
}

OdDbObjectId OdDbBlockTableRecord::getLayoutId() const {
    assertReadEnabled();
    return m_layoutId;
}

OdResult OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& layoutId) {
    assertWriteEnabled();
    m_layoutId = layoutId;
    return eOk;
}

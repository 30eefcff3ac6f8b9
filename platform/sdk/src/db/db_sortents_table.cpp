#include <sdk/db_sortents_table.h>

#include <algorithm>
#include <limits>

#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_entity.h>
#include <sdk/db_open.h>
#include <sdk/rx_class.h>

#include "block_draw_order.h"
#include "object_access.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbSortentsTable, OdDbObject)

namespace {

double handleKey(const OdDbObjectId& id) {
    return static_cast<double>(static_cast<std::uint64_t>(id.getHandle()));
}

// By key, then by handle, so entities whose keys tie keep the order they were made in.
template <class KeyOf>
void stableSortByKey(std::vector<OdDbObjectId>& ids, KeyOf keyOf) {
    std::stable_sort(ids.begin(), ids.end(), [&](const OdDbObjectId& a, const OdDbObjectId& b) {
        const double ka = keyOf(a);
        const double kb = keyOf(b);
        if (ka != kb) {
            return ka < kb;
        }
        return a.getHandle() < b.getHandle();
    });
}

// The dictionary is read on the database's own behalf: as it stands when someone holds it
// open, else through an open that no failure plan takes and that ends here.
OdDbObjectId findInDictionary(const OdDbObjectId& dictionaryId, const OdChar* key) {
    OdDbObject* object = dictionaryId.stub() ? dictionaryId.stub()->object() : nullptr;
    auto* dictionary = object ? OdDbDictionary::cast(object).get() : nullptr;
    if (!dictionary) {
        return OdDbObjectId();
    }
    OdDbObjectId id;
    if (dictionary->isReadEnabled()) {
        dictionary->getAt(key, id);
    } else if (sdk::detail::ObjectAccess::open(dictionary, OdDb::kForRead, false) == eOk) {
        dictionary->getAt(key, id);
        dictionary->close();
    }
    return id;
}

// The record's sort table (not opened); null when it has none. The record is open.
OdDbSortentsTable* sortentsTableOf(const OdDbBlockTableRecord& record) {
    const OdDbObjectId tableId = findInDictionary(record.extensionDictionary(), ODDB_SORTENTS_KEY);
    OdDbObject* object = tableId.stub() ? tableId.stub()->object() : nullptr;
    return object ? OdDbSortentsTable::cast(object).get() : nullptr;
}

}  // namespace

OdDbSortentsTable::OdDbSortentsTable() = default;
OdDbSortentsTable::~OdDbSortentsTable() = default;

OdDbObjectId OdDbSortentsTable::blockId() const {
    assertReadEnabled();
    return m_blockId;
}

double OdDbSortentsTable::sortKey(const OdDbObjectId& id) const {
    const auto it = m_keys.find(id);
    return it != m_keys.end() ? it->second : handleKey(id);
}

bool OdDbSortentsTable::isOwnEntity(const OdDbObjectId& id) const {
    const OdDbObject* object = id.stub() ? id.stub()->object() : nullptr;
    return object && object->isKindOf(OdDbEntity::desc()) && !m_blockId.isNull() &&
           object->ownerId() == m_blockId;
}

bool OdDbSortentsTable::allOwnEntities(const OdDbObjectIdArray& ids) const {
    return std::all_of(ids.begin(), ids.end(),
                       [this](const OdDbObjectId& id) { return isOwnEntity(id); });
}

OdResult OdDbSortentsTable::getRelativeDrawOrder(OdDbObjectIdArray& ids,
                                                 bool /*honorSortentsMask*/) const {
    assertReadEnabled();
    if (!allOwnEntities(ids)) {
        return eInvalidInput;
    }
    std::vector<OdDbObjectId> ordered(ids.begin(), ids.end());
    stableSortByKey(ordered, [this](const OdDbObjectId& id) { return sortKey(id); });
    std::copy(ordered.begin(), ordered.end(), ids.begin());
    return eOk;
}

OdResult OdDbSortentsTable::getFullDrawOrder(OdDbObjectIdArray& ids,
                                             bool /*honorSortentsMask*/) const {
    assertReadEnabled();
    ids.clear();
    // The record is read as it stands when its caller holds it open already.
    OdDbObject* held = m_blockId.stub() ? m_blockId.stub()->object() : nullptr;
    OdDbObjectPointer<OdDbBlockTableRecord> opened;
    const OdDbBlockTableRecord* record = nullptr;
    if (held && held->isReadEnabled()) {
        record = OdDbBlockTableRecord::cast(held).get();
    } else if (const OdResult result = opened.open(m_blockId, OdDb::kForRead)) {
        return result;
    } else {
        record = opened.get();
    }
    if (!record) {
        return eNotThatKindOfClass;
    }
    std::vector<OdDbObjectId> ordered;
    for (const OdDbObjectId& id : record->entityIds()) {
        if (!id.isErased()) {
            ordered.push_back(id);
        }
    }
    stableSortByKey(ordered, [this](const OdDbObjectId& id) { return sortKey(id); });
    for (const OdDbObjectId& id : ordered) {
        ids.append(id);
    }
    return eOk;
}

void OdDbSortentsTable::keyRange(double& lowest, double& highest) const {
    // Keys not held are handles: at least 1 and below the next handle the database gives.
    lowest = 1.0;
    highest = database()
                  ? static_cast<double>(static_cast<std::uint64_t>(database()->handseed())) - 1.0
                  : 0.0;
    for (const auto& [id, key] : m_keys) {
        lowest = std::min(lowest, key);
        highest = std::max(highest, key);
    }
}

OdResult OdDbSortentsTable::moveToBottom(const OdDbObjectIdArray& ids) {
    return moveTo(ids, false);
}

OdResult OdDbSortentsTable::moveToTop(const OdDbObjectIdArray& ids) {
    return moveTo(ids, true);
}

OdResult OdDbSortentsTable::moveTo(const OdDbObjectIdArray& ids, bool top) {
    assertWriteEnabled();
    if (!allOwnEntities(ids)) {
        return eInvalidInput;
    }
    double lowest = 0.0;
    double highest = 0.0;
    keyRange(lowest, highest);
    // To the top: between the top key and the next handle, so entities made later are still
    // drawn on top (each move halves what is left of that gap at most). To the bottom: whole
    // steps below the lowest key.
    const double ceiling =
        database() ? static_cast<double>(static_cast<std::uint64_t>(database()->handseed()))
                   : highest + 1.0;
    const double count = static_cast<double>(ids.size());
    const double step = top ? (ceiling - highest) / (count + 1.0) : 1.0;
    double key = top ? highest : lowest - count - 1.0;
    for (const OdDbObjectId& id : ids) {
        key += step;
        m_keys[id] = key;
    }
    return eOk;
}

OdResult OdDbSortentsTable::swapOrder(const OdDbObjectId& first, const OdDbObjectId& second) {
    assertWriteEnabled();
    if (!isOwnEntity(first) || !isOwnEntity(second)) {
        return eInvalidInput;
    }
    const double a = sortKey(first);
    const double b = sortKey(second);
    m_keys[first] = b;
    m_keys[second] = a;
    return eOk;
}

OdResult OdDbBlockTableRecord::getSortentsTable(OdDbSortentsTable*& table, OdDb::OpenMode mode,
                                                bool createIfNecessary) {
    table = nullptr;
    assertReadEnabled();
    const OdDbObjectId tableId = findInDictionary(extensionDictionary(), ODDB_SORTENTS_KEY);
    if (!tableId.isNull()) {
        return oddbOpenObject(table, tableId, mode);
    }
    if (!createIfNecessary) {
        return eKeyNotFound;
    }
    if (!isWriteEnabled()) {
        return eNotOpenForWrite;
    }
    if (extensionDictionary().isNull()) {
        if (const OdResult made = createExtensionDictionary()) {
            return made;
        }
    }
    OdDbDictionary* dictionary = nullptr;
    OdResult result = oddbOpenObject(dictionary, extensionDictionary(), OdDb::kForWrite);
    if (result != eOk) {
        return result;
    }
    auto* made = new OdDbSortentsTable;
    made->m_blockId = objectId();
    OdDbObjectId madeId;
    result = dictionary->setAt(ODDB_SORTENTS_KEY, made, madeId);
    dictionary->close();
    if (result != eOk) {
        delete made;
        return result;
    }
    // setAt leaves the new table open for write: it is the caller's open when that is what
    // was asked for.
    if (mode == OdDb::kForWrite) {
        table = made;
        return eOk;
    }
    made->close();
    return oddbOpenObject(table, madeId, mode);
}

namespace sdk::detail {

void sortInDrawOrder(const OdDbBlockTableRecord& record, std::vector<OdDbObjectId>& ids) {
    if (const OdDbSortentsTable* table = sortentsTableOf(record)) {
        stableSortByKey(ids, [table](const OdDbObjectId& id) { return table->sortKey(id); });
    } else {
        stableSortByKey(ids, handleKey);
    }
}

}  // namespace sdk::detail

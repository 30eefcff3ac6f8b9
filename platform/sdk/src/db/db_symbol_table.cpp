/*
 * Keeps named records as a flat list of object ids and finds them by scanning that list. Adding a
 * record and renaming one both use the same search, and both refuse a name that an unerased record
 * already holds. Erased records stay in the list and turn up only on request. An iterator walks
 * its own copy of the ids, so records added after it was made do not appear in it.
 */
#include <sdk/db_symbol_table.h>

#include <algorithm>

#include <sdk/db_database.h>
#include <sdk/db_open.h>
#include <sdk/rx_class.h>

#include "failure_plan.h"
#include "id_walk.h"
#include "xdata_store.h"

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject)
RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdRxObject)

OdDbSymbolTableRecord::OdDbSymbolTableRecord() = default;
OdDbSymbolTableRecord::~OdDbSymbolTableRecord() = default;

OdString OdDbSymbolTableRecord::getName() const {
    assertReadEnabled();
    return m_name;
}

OdResult OdDbSymbolTableRecord::getName(OdString& name) const {
    name = getName();
    return eOk;
}

OdResult OdDbSymbolTableRecord::setName(const OdString& name) {
    assertWriteEnabled();
    if (name.isEmpty()) {
        return eInvalidSymbolTableName;
    }
    // The owning table is read through its record of ids, without an open of its own: the
    // caller may hold the table open for write while it renames a record.
    const OdDbObjectId owner = ownerId();
    OdDbObject* table = owner.stub() ? owner.stub()->object() : nullptr;
    // The record's own id is left out of the search, so setting the name it already has succeeds.
    // A record without an owner, or whose owner is not a symbol table, takes the name unchecked;
    // add makes the check later.
    if (table && table->isKindOf(OdDbSymbolTable::desc()) &&
        !static_cast<OdDbSymbolTable*>(table)->findName(name, false, objectId()).isNull()) {
        return eDuplicateKey;
    }
    m_name = name;
    return eOk;
}

OdDbSymbolTableIterator::OdDbSymbolTableIterator() = default;
OdDbSymbolTableIterator::OdDbSymbolTableIterator(std::vector<OdDbObjectId> ids)
    : m_ids(std::move(ids)) {}
OdDbSymbolTableIterator::~OdDbSymbolTableIterator() = default;

void OdDbSymbolTableIterator::start(bool atEnd, bool skipErased) {
    sdk::detail::walkStart(m_ids, m_at, atEnd, skipErased);
}

bool OdDbSymbolTableIterator::done() const {
    return sdk::detail::walkDone(m_ids, m_at);
}

void OdDbSymbolTableIterator::step(bool backwards, bool skipErased) {
    sdk::detail::walkStep(m_ids, m_at, backwards, skipErased);
}

// A finished walk gives a null id, so m_at serves as an index only while done() is false.
OdDbObjectId OdDbSymbolTableIterator::getRecordId() const {
    return done() ? OdDbObjectId() : m_ids[static_cast<std::size_t>(m_at)];
}

OdResult OdDbSymbolTableIterator::getRecord(OdDbSymbolTableRecord*& record, OdDb::OpenMode mode,
                                            bool openErased) const {
    return oddbOpenObject(record, getRecordId(), mode, openErased);
}

OdDbSymbolTable::OdDbSymbolTable() = default;
OdDbSymbolTable::~OdDbSymbolTable() = default;

// The widest choice: add accepts a record of whatever symbol table class unless a derived table
// names its own.
OdRxClass* OdDbSymbolTable::recordClass() const {
    return OdDbSymbolTableRecord::desc();
}

// The first unerased match wins at once, while an erased one is only remembered. With an erased
// "A" ahead of a live "A", getErased still gives the live one. There is no open check here,
// because setName calls this on a table it has not opened.
OdDbObjectId OdDbSymbolTable::findName(const OdString& name, bool getErased,
                                       const OdDbObjectId& except) const {
    OdDbObjectId erasedMatch;
    for (const OdDbObjectId& id : m_records) {
        const auto* record =
            static_cast<const OdDbSymbolTableRecord*>(id.stub() ? id.stub()->object() : nullptr);
        // Ids whose object is not in memory are skipped. The name is read from the field, as
        // getName would need the record open for read.
        if (!record || id == except || !sdk::detail::sameName(record->m_name, name)) {
            continue;
        }
        if (!id.isErased()) {
            return id;
        }
        if (getErased && erasedMatch.isNull()) {
            erasedMatch = id;
        }
    }
    return erasedMatch;
}

OdResult OdDbSymbolTable::getAt(const OdString& name, OdDbObjectId& id, bool getErased) const {
    assertReadEnabled();
    id = findName(name, getErased);
    return id.isNull() ? eKeyNotFound : eOk;
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const {
    OdDbObjectId id;
    getAt(name, id, getErased);
    return id;
}

// openErased is used twice: it lets the search match an erased record and then lets that record be
// opened. On failure of the search, record stays null.
OdResult OdDbSymbolTable::getAt(const OdString& name, OdDbSymbolTableRecord*& record,
                                OdDb::OpenMode mode, bool openErased) const {
    record = nullptr;
    OdDbObjectId id;
    if (const OdResult found = getAt(name, id, openErased)) {
        return found;
    }
    return oddbOpenObject(record, id, mode, openErased);
}

bool OdDbSymbolTable::has(const OdString& name) const {
    return !getAt(name).isNull();
}

// Unlike the test by name, this one also counts erased records, since their ids stay in m_records.
bool OdDbSymbolTable::has(const OdDbObjectId& id) const {
    assertReadEnabled();
    return !id.isNull() && std::find(m_records.begin(), m_records.end(), id) != m_records.end();
}

// Every refusal comes before the record or the list is touched, so a failed add leaves the table
// as it was and id null.
OdResult OdDbSymbolTable::add(OdDbObjectId& id, OdDbSymbolTableRecord* record) {
    id.setNull();
    if (!isDatabaseResident()) {
        return eNotInDatabase;
    }
    if (!isWriteEnabled()) {
        return eNotOpenForWrite;
    }
    if (!record) {
        return eNullObjectPointer;
    }
    if (record->isDatabaseResident()) {
        return eAlreadyInDb;
    }
    if (!record->isKindOf(recordClass())) {
        return eWrongObjectType;
    }
    if (record->m_name.isEmpty()) {
        return eInvalidSymbolTableName;
    }
    // An erased record does not hold its name, so the name can be used again.
    if (!findName(record->m_name, false).isNull()) {
        return eDuplicateKey;
    }
    if (const OdResult injected =
            sdk::detail::injectedFailure(sdksim::DbOperation::add, objectId())) {
        return injected;
    }
    assertWriteEnabled();
    id = database()->addOdDbObject(record, objectId());
    // From here on findName and new iterators see the record; iterators already handed out do not.
    m_records.push_back(id);
    return eOk;
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
    OdDbObjectId id;
    if (const OdResult result = add(id, record)) {
        throw OdError(result);
    }
    return id;
}

// An injected failure gives a null pointer, not an empty walk, so callers must test the pointer
// first.
OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atEnd, bool skipErased) const {
    assertReadEnabled();
    if (sdk::detail::injectedFailure(sdksim::DbOperation::iterator, objectId()) != eOk) {
        return OdDbSymbolTableIteratorPtr();
    }
    OdDbSymbolTableIteratorPtr iterator(new OdDbSymbolTableIterator(m_records), kOdRxObjAttach);
    iterator->start(atEnd, skipErased);
    return iterator;
}

// Refuses both erasing and unerasing, whatever the flag says.
OdResult OdDbSymbolTable::subErase(bool /*erasing*/) {
    return eNotApplicable;
}

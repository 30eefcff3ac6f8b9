/*
 * Keeps an ordered list of names paired with object ids, with lookup, replacement and removal by
 * name or by id. Lookups pass over entries whose object is erased, but those entries stay in the
 * list, so un-erasing the object makes its name visible again. Storing an object makes the
 * dictionary its owner, and adds it to the database first if it has none; removing it clears the
 * owner without erasing it. An iterator walks its own copy of the list, so entries added or
 * removed later don't disturb it.
 */
#include <sdk/db_dictionary.h>

#include <sdk/db_database.h>
#include <sdk/db_open.h>
#include <sdk/rx_class.h>

#include "failure_plan.h"
#include "object_access.h"
#include "xdata_store.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDictionary, OdDbObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDictionaryIterator, OdRxObject)

OdDbDictionaryIterator::OdDbDictionaryIterator() = default;
OdDbDictionaryIterator::OdDbDictionaryIterator(std::vector<Entry> entries)
    : m_entries(std::move(entries)) {
    // The first entries may already be erased, so the position has to move to a live one before
    // done() or name() is asked.
    skipErased();
}
OdDbDictionaryIterator::~OdDbDictionaryIterator() = default;

// Erasure is tested only while the position moves. With A live, B erased and C live, next() from 0
// steps to 1 and this loop carries it on to 2; an entry erased after the iterator has stopped on
// it is still returned.
void OdDbDictionaryIterator::skipErased() {
    while (m_at < m_entries.size() && m_entries[m_at].second.isErased()) {
        ++m_at;
    }
}

bool OdDbDictionaryIterator::done() const {
    return m_at >= m_entries.size();
}

// At the end the position stays put, so extra calls are harmless and return false.
bool OdDbDictionaryIterator::next() {
    if (!done()) {
        ++m_at;
        skipErased();
    }
    return !done();
}

OdString OdDbDictionaryIterator::name() const {
    return done() ? OdString() : m_entries[m_at].first;
}

OdDbObjectId OdDbDictionaryIterator::objectId() const {
    return done() ? OdDbObjectId() : m_entries[m_at].second;
}

// Past the end objectId() is null; the open is still tried with that id, and its result is the
// answer.
OdResult OdDbDictionaryIterator::getObject(OdDbObject*& object, OdDb::OpenMode mode) const {
    return oddbOpenOdDbObject(object, objectId(), mode);
}

OdDbDictionary::OdDbDictionary() = default;
OdDbDictionary::~OdDbDictionary() = default;

// Linear search that returns the entry's position, or -1 for a miss; the signed type keeps a hit
// at position 0 apart from a miss.
long long OdDbDictionary::find(const OdString& key) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].second.isErased() && sdk::detail::sameName(m_entries[i].first, key)) {
            return static_cast<long long>(i);
        }
    }
    return -1;
}

OdResult OdDbDictionary::getAt(const OdString& key, OdDbObjectId& id) const {
    assertReadEnabled();
    const long long at = find(key);
    // A miss overwrites the caller's id with null, which the overload returning an id relies on,
    // since it drops the status.
    id = at < 0 ? OdDbObjectId() : m_entries[static_cast<std::size_t>(at)].second;
    return at < 0 ? eKeyNotFound : eOk;
}

OdDbObjectId OdDbDictionary::getAt(const OdString& key) const {
    OdDbObjectId id;
    getAt(key, id);
    return id;
}

OdResult OdDbDictionary::getAt(const OdString& key, OdDbObject*& object,
                               OdDb::OpenMode mode) const {
    // Cleared before the lookup, so that an unknown key doesn't leave the caller with an old
    // pointer.
    object = nullptr;
    OdDbObjectId id;
    if (const OdResult found = getAt(key, id)) {
        return found;
    }
    return oddbOpenOdDbObject(object, id, mode);
}

bool OdDbDictionary::has(const OdString& key) const {
    assertReadEnabled();
    return find(key) >= 0;
}

bool OdDbDictionary::has(const OdDbObjectId& id) const {
    OdString key;
    return nameAt(id, key) == eOk;
}

// The same object can be stored under two keys; the first in list order is the one reported. A
// null id never matches, and key is left as it was on failure.
OdResult OdDbDictionary::nameAt(const OdDbObjectId& id, OdString& key) const {
    assertReadEnabled();
    for (const auto& [name, entry] : m_entries) {
        if (!id.isNull() && entry == id && !entry.isErased()) {
            key = name;
            return eOk;
        }
    }
    return eKeyNotFound;
}

unsigned int OdDbDictionary::numEntries() const {
    assertReadEnabled();
    unsigned int count = 0;
    for (const auto& entry : m_entries) {
        count += entry.second.isErased() ? 0 : 1;
    }
    return count;
}

// The checks all come before the first change, so a refused call leaves id null and the list as it
// was.
OdResult OdDbDictionary::setAt(const OdString& key, OdDbObject* object, OdDbObjectId& id) {
    id.setNull();
    if (!isDatabaseResident()) {
        return eNotInDatabase;
    }
    if (!isWriteEnabled()) {
        return eNotOpenForWrite;
    }
    if (!object) {
        return eNullObjectPointer;
    }
    if (key.isEmpty()) {
        return eInvalidKey;
    }
    if (object->isDatabaseResident() && object->database() != database()) {
        return eWrongDatabase;
    }
    if (const OdResult injected =
            sdk::detail::injectedFailure(sdksim::DbOperation::setAt, objectId())) {
        return injected;
    }
    assertWriteEnabled();
    // A resident object keeps its id and just changes owner; any other is added to the database
    // with this dictionary as owner, and gets its id there.
    if (object->isDatabaseResident()) {
        object->setOwnerId(objectId());
        id = object->objectId();
    } else {
        id = database()->addOdDbObject(object, objectId());
    }
    // An entry under the key, live or erased, is replaced where it stands.
    for (auto& entry : m_entries) {
        if (sdk::detail::sameName(entry.first, key)) {
            // Storing the same object under its own name again must not erase it, so the old entry
            // is erased only when its id differs. Erased entries take part in the search too,
            // which keeps a name from being listed twice once an old object is un-erased.
            if (entry.second != id && !entry.second.isErased()) {
                sdk::detail::eraseOwned(entry.second, true);
            }
            entry = {key, id};
            return eOk;
        }
    }
    m_entries.emplace_back(key, id);
    return eOk;
}

OdDbObjectId OdDbDictionary::setAt(const OdString& key, OdDbObject* object) {
    OdDbObjectId id;
    if (const OdResult result = setAt(key, object, id)) {
        throw OdError(result);
    }
    return id;
}

OdResult OdDbDictionary::remove(const OdString& key, OdDbObjectId& removedId) {
    removedId.setNull();
    if (!isWriteEnabled()) {
        return eNotOpenForWrite;
    }
    assertWriteEnabled();
    const long long at = find(key);
    if (at < 0) {
        return eKeyNotFound;
    }
    // Taken before the erase, after which this position belongs to the next entry or to none.
    removedId = m_entries[static_cast<std::size_t>(at)].second;
    m_entries.erase(m_entries.begin() + at);
    if (OdDbObject* object = removedId.stub()->object()) {
        object->setOwnerId(OdDbObjectId());
    }
    return eOk;
}

OdResult OdDbDictionary::remove(const OdString& key) {
    OdDbObjectId removed;
    return remove(key, removed);
}

// Goes through the name, so an object stored under two keys loses the first one.
OdResult OdDbDictionary::remove(const OdDbObjectId& id) {
    OdString key;
    if (const OdResult found = nameAt(id, key)) {
        return found;
    }
    return remove(key);
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator() const {
    assertReadEnabled();
    if (sdk::detail::injectedFailure(sdksim::DbOperation::iterator, objectId()) != eOk) {
        return OdDbDictionaryIteratorPtr();
    }
    return OdDbDictionaryIteratorPtr(new OdDbDictionaryIterator(m_entries), kOdRxObjAttach);
}

// Runs from erase() before the dictionary's own flag changes. Entries are kept in the list, so
// that un-erasing the dictionary can bring its contents back with it.
OdResult OdDbDictionary::subErase(bool erasing) {
    for (const auto& entry : m_entries) {
        sdk::detail::eraseOwned(entry.second, erasing);
    }
    return eOk;
}

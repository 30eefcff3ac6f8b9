/*
 * Runs the opening and closing of database objects, and keeps their reactors, erased state and
 * extension dictionary. Outside a database an object is always readable and writable; makeResident
 * ties it to a record, and from then on m_open decides, counting readers and notify opens and
 * allowing one writer. ObjectAccess::open takes an open and close() gives one back, while a
 * transaction's hold is marked apart so that an ordinary close can't end it. The first write after
 * an open sends opened-for-modify, and giving up a changed write open sends modified.
 */
#include <sdk/db_object.h>

#include <algorithm>
#include <cstdint>

#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_object_reactor.h>
#include <sdk/rx_class.h>

#include "failure_plan.h"
#include "notifications.h"
#include "object_access.h"
#include "object_context_data.h"
#include "open_audit.h"
#include "xdata_store.h"

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbObject, OdRxObject)

namespace {

// Persistent reactors sit in the reactor list as their id's record with bit 0 set; records
// are heap objects, so the bit is free.
void* encodePersistent(const OdDbObjectId& id) {
    return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(id.stub()) | 1u);
}

}  // namespace

bool oddbIsPersistentReactor(const void* reactor) {
    // A real reactor's address is even because of alignment, so bit 0 alone tells the two kinds of
    // entry apart.
    return (reinterpret_cast<std::uintptr_t>(reactor) & 1u) != 0;
}

OdDbObjectId oddbPersistentReactorObjectId(const void* reactor) {
    if (!oddbIsPersistentReactor(reactor)) {
        return OdDbObjectId();
    }
    // Clearing bit 0 restores the record's address: an entry of 0x5001 leads to the record at
    // 0x5000.
    return reinterpret_cast<OdDbStub*>(reinterpret_cast<std::uintptr_t>(reactor) &
                                       ~std::uintptr_t{1});
}

OdDbObject::OdDbObject() = default;

OdDbObject::~OdDbObject() {
    // Sent first, while the record still leads to this object.
    sdk::detail::notifyGoodbye(this);
    if (sdk::detail::ObjectAccess::isOpen(this)) {
        sdk::detail::noteClosed(this);
    }
    // The record outlives the object. It is cleared only if it still points here, and a later open
    // through it then finds no object and gets ePermanentlyErased.
    if (OdDbStub* stub = m_id.stub(); stub && stub->object() == this) {
        stub->setObject(nullptr);
    }
}

void OdDbObject::setOwnerId(OdDbObjectId ownerId) {
    m_ownerId = ownerId;
}

bool OdDbObject::isReadEnabled() const {
    // A notify open or a write open also allows reading.
    return !isDatabaseResident() || m_open.readers > 0 || m_open.writer || m_open.notifiers > 0;
}

bool OdDbObject::isWriteEnabled() const {
    return !isDatabaseResident() || m_open.writer;
}

bool OdDbObject::isNotifyEnabled() const {
    return m_open.notifiers > 0;
}

void OdDbObject::assertReadEnabled() const {
    if (!isReadEnabled()) {
        throw OdError(eNotOpenForRead);
    }
}

void OdDbObject::assertWriteEnabled(bool /*autoUndo*/, bool recordModified) {
    if (!isWriteEnabled()) {
        throw OdError(eNotOpenForWrite);
    }
    // Only the first change after an open is announced. The flag is set before the call, so a
    // handler that writes to the object again doesn't cause a second notification.
    if (recordModified && isDatabaseResident() && !m_modified) {
        m_modified = true;
        sdk::detail::notifyOpenedForModify(this);
    }
}

OdResult OdDbObject::upgradeOpen() {
    if (!isDatabaseResident() || m_open.writer) {
        return eOk;
    }
    if (m_open.readers == 0) {
        return eNotOpenForRead;
    }
    // Only a sole reader may become the writer; with two readers, or with a notify open, the
    // object stays as it is.
    if (m_open.readers > 1 || m_open.notifiers > 0) {
        return eWasOpenForRead;
    }
    // Placed after the ordinary refusals and before the first change, so an injected failure
    // leaves the read open intact.
    if (const OdResult injected =
            sdk::detail::injectedFailure(sdksim::DbOperation::upgradeOpen, m_id)) {
        return injected;
    }
    m_open.readers = 0;
    m_open.writer = true;
    m_modified = false;
    // A transaction's hold moves up with the open. Otherwise closeForTransaction would take a
    // reader off a count that is already 0 and leave the writer set.
    if (m_open.transaction == OdDb::kForRead) {
        m_open.transaction = OdDb::kForWrite;
    }
    return eOk;
}

OdResult OdDbObject::downgradeOpen() {
    if (!isDatabaseResident()) {
        return eOk;
    }
    if (!m_open.writer) {
        return eNotOpenForWrite;
    }
    // Listeners hear of the change while the object is still open for write; clearing the flag
    // keeps the later close from reporting it again.
    if (m_modified) {
        sdk::detail::notifyModified(this);
        m_modified = false;
    }
    m_open.writer = false;
    m_open.readers = 1;
    if (m_open.transaction == OdDb::kForWrite) {
        m_open.transaction = OdDb::kForRead;
    }
    return eOk;
}

// Gives back one open, in a fixed order: a notify open first, then the writer, then a reader. A
// handler that opened an object for notify while it was being written can therefore close it
// without ending the write.
OdResult OdDbObject::close() {
    if (!isDatabaseResident()) {
        return eOk;
    }
    // The transaction's read is included in readers and must be kept back. With that one and an
    // ordinary read, readers is 2: the first close lowers it to 1, and the next finds 1 > 1 false
    // and returns eOk without touching it.
    const int transactionReader = m_open.transaction == OdDb::kForRead ? 1 : 0;
    if (m_open.notifiers > 0) {
        --m_open.notifiers;
    } else if (m_open.writer) {
        if (m_open.transaction == OdDb::kForWrite) {
            return eOk;  // the transaction closes it when it ends
        }
        if (m_modified) {
            sdk::detail::notifyModified(this);
            m_modified = false;
        }
        m_open.writer = false;
    } else if (m_open.readers > transactionReader) {
        --m_open.readers;
    } else if (m_open.transaction != OdDb::kNotOpen) {
        return eOk;
    } else {
        sdk::detail::recordDatabaseFault("close of " + sdk::detail::describeObject(this) +
                                         ", which is not open");
        return eInvalidOpenState;
    }
    sdk::detail::notifyClosed(this);
    // The object counts as closed only when its last open is gone; while other readers remain,
    // nothing is noted.
    if (!sdk::detail::ObjectAccess::isOpen(this)) {
        sdk::detail::noteClosed(this);
    }
    return eOk;
}

OdResult OdDbObject::erase(bool erasing) {
    if (!isDatabaseResident()) {
        return eNotInDatabase;
    }
    if (!m_open.writer) {
        return eNotOpenForWrite;
    }
    // Repeating an erase is reported as eWasErased, whereas un-erasing a live object quietly
    // succeeds.
    if (erasing == isErased()) {
        return erasing ? eWasErased : eOk;
    }
    // Derived classes go first and can refuse before anything changes here; a dictionary erases or
    // restores its entries at this point.
    if (const OdResult refused = subErase(erasing)) {
        return refused;
    }
    assertWriteEnabled();
    m_id.stub()->setFlag(OdDbStub::kErased, erasing);
    // The extension dictionary follows its object in both directions.
    if (!m_extensionDictionary.isNull()) {
        sdk::detail::eraseOwned(m_extensionDictionary, erasing);
    }
    sdk::detail::notifyErased(this, erasing);
    return eOk;
}

OdResult OdDbObject::subErase(bool /*erasing*/) {
    return eOk;
}

void OdDbObject::subAddedToDatabase() {}

OdDbObjectId OdDbObject::extensionDictionary() const {
    assertReadEnabled();
    // An erased dictionary is reported as null, but the stored id is kept so that un-erasing the
    // object can find it again.
    return m_extensionDictionary.isErased() ? OdDbObjectId() : m_extensionDictionary;
}

OdResult OdDbObject::createExtensionDictionary() {
    if (!isDatabaseResident()) {
        return eNotInDatabase;
    }
    if (!m_open.writer) {
        return eNotOpenForWrite;
    }
    // A live dictionary blocks the call; the id of an erased one is simply replaced.
    if (!m_extensionDictionary.isNull() && !m_extensionDictionary.isErased()) {
        return eAlreadyInDb;
    }
    if (const OdResult injected =
            sdk::detail::injectedFailure(sdksim::DbOperation::createExtensionDictionary, m_id)) {
        return injected;
    }
    assertWriteEnabled();
    auto* dictionary = new OdDbDictionary;
    m_extensionDictionary = database()->addOdDbObject(dictionary, m_id);
    // The new dictionary is open for write after being added, so it has to be closed for others to
    // open it.
    dictionary->close();
    return eOk;
}

OdResult OdDbObject::releaseExtensionDictionary() {
    // With no live dictionary there is nothing to release, which counts as success.
    if (m_extensionDictionary.isNull() || m_extensionDictionary.isErased()) {
        return eOk;
    }
    if (isDatabaseResident() && !m_open.writer) {
        return eNotOpenForWrite;
    }
    OdDbObject* opened = nullptr;
    OdResult result = sdk::detail::ObjectAccess::open(m_extensionDictionary.stub()->object(),
                                                      OdDb::kForWrite, false);
    if (result != eOk) {
        return result;
    }
    opened = m_extensionDictionary.stub()->object();
    // Only live entries are counted, so a dictionary whose entries are all erased can still be
    // released.
    if (static_cast<OdDbDictionary*>(opened)->numEntries() != 0) {
        opened->close();
        return eContainerNotEmpty;
    }
    result = opened->erase();
    opened->close();
    // The id is forgotten only after the erase has worked, so a failure leaves the link in place.
    if (result == eOk) {
        assertWriteEnabled();
        m_extensionDictionary.setNull();
    }
    return result;
}

void OdDbObject::addReactor(OdDbObjectReactor* reactor) {
    // Null and repeated reactors are ignored, so one removeReactor call undoes any number of
    // additions. Unlike persistent reactors, these need no write access.
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end()) {
        m_reactors.append(reactor);
    }
}

void OdDbObject::removeReactor(OdDbObjectReactor* reactor) {
    const auto it = std::find(m_reactors.begin(), m_reactors.end(), static_cast<void*>(reactor));
    if (reactor && it != m_reactors.end()) {
        m_reactors.erase(it);
    }
}

// Returns a separate array, so a caller can go through it while reactors are being added or
// removed.
OdArray<OdDbObjectReactor*> OdDbObject::getTransientReactors() const {
    OdArray<OdDbObjectReactor*> result;
    for (void* entry : m_reactors) {
        if (!oddbIsPersistentReactor(entry)) {
            result.append(static_cast<OdDbObjectReactor*>(entry));
        }
    }
    return result;
}

void OdDbObject::addPersistentReactor(const OdDbObjectId& reactorId) {
    assertWriteEnabled();
    if (!reactorId.isNull() && !hasPersistentReactor(reactorId)) {
        m_reactors.append(encodePersistent(reactorId));
    }
}

OdResult OdDbObject::removePersistentReactor(const OdDbObjectId& reactorId) {
    assertWriteEnabled();
    const auto it = std::find(m_reactors.begin(), m_reactors.end(), encodePersistent(reactorId));
    if (reactorId.isNull() || it == m_reactors.end()) {
        return eKeyNotFound;
    }
    m_reactors.erase(it);
    return eOk;
}

bool OdDbObject::hasPersistentReactor(const OdDbObjectId& reactorId) const {
    // The null test matters because a null id would be encoded as the bare value 1, which isn't
    // the entry of any record.
    return !reactorId.isNull() && std::find(m_reactors.begin(), m_reactors.end(),
                                            encodePersistent(reactorId)) != m_reactors.end();
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const {
    OdDbObjectIdArray result;
    for (void* entry : m_reactors) {
        if (oddbIsPersistentReactor(entry)) {
            result.append(oddbPersistentReactorObjectId(entry));
        }
    }
    return result;
}

const OdArray<void*>* OdDbObject::reactors() const {
    // The pointer leads to the live list, not a copy, and an empty list is given as null.
    return m_reactors.isEmpty() ? nullptr : &m_reactors;
}

void OdDbObject::modified(const OdDbObject* /*object*/) {}

void OdDbObject::erased(const OdDbObject* /*object*/, bool /*erasing*/) {}

namespace sdk::detail {

// Applies the sharing rules and returns a status instead of throwing. Readers may join readers and
// notify opens, a writer needs the object to itself, and a notify open succeeds in any state, even
// on an erased object.
OdResult ObjectAccess::open(OdDbObject* object, OdDb::OpenMode mode, bool openErased) {
    if (!object) {
        return ePermanentlyErased;
    }
    auto& state = object->m_open;
    if (mode != OdDb::kForNotify && object->isErased() && !openErased) {
        return eWasErased;
    }
    // Read before the counts change, so that noteOpened runs for the first open only, to match the
    // single noteClosed at the last close.
    const bool wasOpen = isOpen(object);
    switch (mode) {
        case OdDb::kForRead:
            if (state.writer) {
                return eWasOpenForWrite;
            }
            ++state.readers;
            break;
        case OdDb::kForWrite:
            if (state.writer) {
                return eWasOpenForWrite;
            }
            if (state.readers > 0) {
                return eWasOpenForRead;
            }
            if (state.notifiers > 0) {
                return eWasOpenForNotify;
            }
            state.writer = true;
            // Starts a new round of change tracking, so the first write under this open is
            // announced.
            object->m_modified = false;
            break;
        case OdDb::kForNotify:
            ++state.notifiers;
            break;
        default:
            return eInvalidInput;
    }
    if (!wasOpen) {
        noteOpened(object);
    }
    return eOk;
}

OdResult ObjectAccess::openForTransaction(OdDbObject* object, OdDb::OpenMode mode,
                                          bool openErased) {
    // A transaction holds objects for read or write only, so a notify request becomes a read and
    // must pass the stricter checks for one.
    if (mode == OdDb::kForNotify) {
        mode = OdDb::kForRead;
    }
    const OdResult result = open(object, mode, openErased);
    if (result == eOk) {
        object->m_open.transaction = mode;
    }
    return result;
}

OdResult ObjectAccess::raiseForTransaction(OdDbObject* object, OdDb::OpenMode mode) {
    // A read request, or one for an object already held for write, needs nothing more; in the
    // remaining case upgradeOpen() also moves the transaction's mark to write.
    if (mode != OdDb::kForWrite || object->m_open.transaction == OdDb::kForWrite) {
        return eOk;
    }
    return object->upgradeOpen();
}

// Ends the hold that close() leaves alone. A write hold reports its changes before the writer is
// cleared, a read hold gives back its one reader, and an object without a hold is skipped.
void ObjectAccess::closeForTransaction(OdDbObject* object) {
    auto& state = object->m_open;
    if (state.transaction == OdDb::kForWrite) {
        state.transaction = OdDb::kNotOpen;
        if (object->m_modified) {
            notifyModified(object);
            object->m_modified = false;
        }
        state.writer = false;
    } else if (state.transaction == OdDb::kForRead) {
        state.transaction = OdDb::kNotOpen;
        --state.readers;
    } else {
        return;
    }
    notifyClosed(object);
    if (!isOpen(object)) {
        noteClosed(object);
    }
}

bool ObjectAccess::heldByTransaction(const OdDbObject* object) {
    return object->m_open.transaction != OdDb::kNotOpen;
}

// A new resident object starts with a fresh state and open for write, so whoever added it must
// close it.
void ObjectAccess::makeResident(OdDbObject* object, OdDbStub* stub, const OdDbObjectId& ownerId) {
    object->m_id = stub;
    object->m_ownerId = ownerId;
    object->m_open = OdDbObject::OpenState();
    object->m_open.writer = true;
    object->m_modified = false;
    noteOpened(object);
}

// Without an id the object is no longer resident, so the access checks let everything through
// again.
void ObjectAccess::detach(OdDbObject* object) {
    if (isOpen(object)) {
        noteClosed(object);
    }
    object->m_open = OdDbObject::OpenState();
    object->m_id.setNull();
}

void ObjectAccess::setExtensionDictionary(OdDbObject* object, const OdDbObjectId& id) {
    object->m_extensionDictionary = id;
}

// Created on first request, so objects that never use context data carry only an empty pointer.
// The object owns the result.
ObjectContextData& ObjectAccess::contexts(OdDbObject* object) {
    if (!object->m_contexts) {
        object->m_contexts = std::make_unique<ObjectContextData>();
    }
    return *object->m_contexts;
}

bool ObjectAccess::isOpen(const OdDbObject* object) {
    const auto& state = object->m_open;
    return state.readers > 0 || state.writer || state.notifiers > 0;
}

// Erases or restores an object on behalf of its owner. A null id, a record without an object and
// an object already in the wanted state are left alone.
void eraseOwned(const OdDbObjectId& id, bool erasing) {
    OdDbObject* object = id.stub() ? id.stub()->object() : nullptr;
    if (!object || id.isErased() == erasing) {
        return;
    }
    // Opened with erased objects allowed, since restoring one means opening it while it is still
    // erased.
    if (ObjectAccess::open(object, OdDb::kForWrite, true) == eOk) {
        object->erase(erasing);
        object->close();
    } else {
        // When another open stands in the way, only the flag on the record changes; erase()
        // doesn't run, and neither do its notifications.
        id.stub()->setFlag(OdDbStub::kErased, erasing);
    }
}

}  // namespace sdk::detail

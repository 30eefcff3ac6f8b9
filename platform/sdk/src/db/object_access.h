// The database's side of an object: opening and closing on behalf of ids and transactions,
// and making it resident. Kept out of the public class so callers only see open by id.
#pragma once

#include <sdk/db_enums.h>
#include <sdk/db_object.h>

#include "object_context_data.h"

namespace sdk::detail {

struct ObjectAccess {
    // The open rules of oddbOpenOdDbObject, without failure injection.
    static OdResult open(OdDbObject* object, OdDb::OpenMode mode, bool openErased);
    // A transaction's open: the object becomes the transaction's (read or write).
    static OdResult openForTransaction(OdDbObject* object, OdDb::OpenMode mode, bool openErased);
    // The transaction's open of an object it holds already, raised to write when asked.
    static OdResult raiseForTransaction(OdDbObject* object, OdDb::OpenMode mode);
    // Ends the transaction's open.
    static void closeForTransaction(OdDbObject* object);
    static bool heldByTransaction(const OdDbObject* object);

    // Makes the object resident under the stub, open for write.
    static void makeResident(OdDbObject* object, OdDbStub* stub, const OdDbObjectId& ownerId);
    // Lets the object make its sub-objects resident too.
    static void addedToDatabase(OdDbObject* object) { object->subAddedToDatabase(); }
    // The database is going: the object is no longer resident, and off the audit.
    static void detach(OdDbObject* object);

    static void setExtensionDictionary(OdDbObject* object, const OdDbObjectId& id);
    static int readers(const OdDbObject* object) { return object->m_open.readers; }
    static bool writer(const OdDbObject* object) { return object->m_open.writer; }
    static int notifiers(const OdDbObject* object) { return object->m_open.notifiers; }
    static bool isOpen(const OdDbObject* object);

    // The object's context state; null from the const form while it has none.
    static ObjectContextData& contexts(OdDbObject* object);
    static const ObjectContextData* contexts(const OdDbObject* object) {
        return object->m_contexts.get();
    }
};

// An object read on the database's own behalf: opened for notify, which no other open
// refuses, and closed again when the reader goes. Empty for an id without a live object.
class NotifyOpen {
  public:
    explicit NotifyOpen(const OdDbObjectId& id, bool openErased = false) {
        OdDbObject* object = id.stub() ? id.stub()->object() : nullptr;
        if (object && (openErased || !id.isErased()) &&
            ObjectAccess::open(object, OdDb::kForNotify, false) == eOk) {
            m_object = object;
        }
    }
    ~NotifyOpen() {
        if (m_object) {
            m_object->close();
        }
    }
    NotifyOpen(const NotifyOpen&) = delete;
    NotifyOpen& operator=(const NotifyOpen&) = delete;

    // The object when it is a T, else null.
    template <class T>
    T* as() const {
        return m_object && m_object->isKindOf(T::desc()) ? static_cast<T*>(m_object) : nullptr;
    }

  private:
    OdDbObject* m_object = nullptr;
};

// The object an open by id would open: eOk and the object; eNullObjectId, ePermanentlyErased
// (no object behind the id) or an injected open failure, target null.
OdResult openTarget(const OdDbObjectId& id, OdDbObject*& target);

// Erases (or unerases) an object its owner holds: through an open for write when it opens,
// else by its record's flag alone (the owner's erase must not fail for an open child).
void eraseOwned(const OdDbObjectId& id, bool erasing);

}  // namespace sdk::detail

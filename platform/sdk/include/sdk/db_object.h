// The base of every object a drawing database holds.
//
// An object outside any database is its creator's: it may be changed freely and deleted
// with delete. Once a database has taken it (addOdDbObject, a table's add, a block's append,
// a dictionary's setAt) the database owns it, and access goes through opening by id
// (oddbOpenOdDbObject and friends): many readers or one writer at a time, each open ended
// by close(). The object taken in that way is left open for write for its giver to close.
// Reading a resident object that is not open throws OdError(eNotOpenForRead); changing one
// that is not open for write throws OdError(eNotOpenForWrite). Every open is on the
// open-object audit (sdksim/database.h) until it is closed.
#pragma once

#include <memory>

#include <sdk/db_enums.h>
#include <sdk/db_object_id.h>
#include <sdk/od_array.h>
#include <sdk/od_result.h>
#include <sdk/resbuf.h>
#include <sdk/rx_object.h>

class OdDbDatabase;
class OdDbObjectReactor;

namespace sdk::detail {
struct ObjectAccess;
struct ObjectContextData;
struct XDataStore;
}  // namespace sdk::detail

class OdDbObject : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObject);

  public:
    OdDbObject();
    // A resident object deleted directly leaves its handle without an object.
    ~OdDbObject() override;
    OdDbObject(const OdDbObject&) = delete;
    OdDbObject& operator=(const OdDbObject&) = delete;

    // The null id while the object is in no database.
    OdDbObjectId objectId() const { return m_id; }
    OdDbObjectId ownerId() const { return m_ownerId; }
    virtual void setOwnerId(OdDbObjectId ownerId);
    // Null while the object is in no database.
    OdDbDatabase* database() const { return m_id.database(); }
    bool isDatabaseResident() const { return !m_id.isNull(); }

    // Open state. An object in no database counts as open for write.
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const;
    // Changed since it was opened for write.
    bool isModified() const { return m_modified; }
    // Throw OdError(eNotOpenForRead) / OdError(eNotOpenForWrite); assertWriteEnabled also
    // marks the object modified, so its close tells the reactors.
    void assertReadEnabled() const;
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);

    // From read to write: eOk; eWasOpenForRead when another reader holds it,
    // eNotOpenForRead when it is not open for read at all. An object open for write stays so.
    OdResult upgradeOpen();
    // From write to read: eOk; eNotOpenForWrite when it is not open for write.
    OdResult downgradeOpen();
    // Ends one open. A close after a write open with changes notifies the object's
    // reactors and its database's. eInvalidOpenState (recorded as a fault) for a resident
    // object that is not open; eOk and nothing else for one outside a database.
    virtual OdResult close();

    // Needs the object open for write (eNotOpenForWrite). Erasing an erased object gives
    // eWasErased; unerasing one that is not erased does nothing. The extension dictionary
    // follows its owner.
    OdResult erase(bool erasing = true);
    bool isErased() const { return m_id.isErased(); }

    // Extension dictionary: null id when there is none.
    OdDbObjectId extensionDictionary() const;
    // Needs the object resident and open for write. eOk with a new, closed dictionary;
    // eAlreadyInDb when the object has one already.
    OdResult createExtensionDictionary();
    // Erases an empty extension dictionary: eOk, eContainerNotEmpty when it holds entries,
    // eOk when there is none.
    OdResult releaseExtensionDictionary();

    // Extended data: chains that begin each application's part with its 1001 name, then
    // items of group codes 1000 to 1071. xData gives a new chain (the caller's, odutRelRb)
    // of every application, or of the one named (null when it has none).
    resbuf* xData(const OdChar* regappName = nullptr) const;
    // Replaces the data of every application named in the chain; an application given
    // without items loses its data. The chain stays the caller's. eInvalidResBuf for a chain
    // that does not begin with 1001 or holds a code outside 1000-1071; eKeyNotFound (and
    // nothing changed) when a resident object's database has not registered an application.
    OdResult setXData(const resbuf* xdata);

    // Transient reactors: objects told of changes, not owned, kept once each.
    void addReactor(OdDbObjectReactor* reactor);
    void removeReactor(OdDbObjectReactor* reactor);
    OdArray<OdDbObjectReactor*> getTransientReactors() const;
    // Persistent reactors: database objects told of changes through their modified and
    // erased members, kept by id once each.
    void addPersistentReactor(const OdDbObjectId& reactorId);
    // eKeyNotFound when the id is not one of them.
    OdResult removePersistentReactor(const OdDbObjectId& reactorId);
    bool hasPersistentReactor(const OdDbObjectId& reactorId) const;
    OdDbObjectIdArray getPersistentReactors() const;
    // Both kinds in the order added: transient ones as their pointers, persistent ones
    // encoded (oddbIsPersistentReactor, oddbPersistentReactorObjectId). Null when the object
    // has none.
    const OdArray<void*>* reactors() const;

    // Called on a persistent reactor (opened for notify) when an object it watches is
    // changed or erased. Nothing by default.
    virtual void modified(const OdDbObject* object);
    virtual void erased(const OdDbObject* object, bool erasing = true);

  protected:
    // Refuses an erase with a code other than eOk (a table refuses to be erased, say).
    virtual OdResult subErase(bool erasing);
    // Called by addOdDbObject once the object is resident (and open for write): an owner of
    // sub-objects (a polyline's vertices) makes them resident here. Nothing by default.
    virtual void subAddedToDatabase();

  private:
    friend class OdDbDatabase;
    friend struct sdk::detail::ObjectAccess;

    struct OpenState {
        int readers = 0;
        bool writer = false;
        int notifiers = 0;
        // Held by a transaction (one reader, or the writer), which ends it.
        OdDb::OpenMode transaction = OdDb::kNotOpen;
    };

    OdDbObjectId m_id;
    OdDbObjectId m_ownerId;
    OpenState m_open;
    bool m_modified = false;
    OdDbObjectId m_extensionDictionary;
    OdArray<void*> m_reactors;
    std::unique_ptr<sdk::detail::XDataStore> m_xdata;
    std::unique_ptr<sdk::detail::ObjectContextData> m_contexts;
};
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

// An entry of reactors() that stands for a persistent reactor, and its id.
bool oddbIsPersistentReactor(const void* reactor);
OdDbObjectId oddbPersistentReactorObjectId(const void* reactor);

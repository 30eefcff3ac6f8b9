// Opening database objects by id. Each successful open is ended by the object's close().
//
// Results: eOk; eNullObjectId for the null id; ePermanentlyErased when no object is behind
// the id; eWasErased for an erased object unless openErased; eWasOpenForWrite when a writer
// holds it, eWasOpenForRead when a write open meets a reader; or an injected failure
// (sdksim/database.h). On failure the pointer is null.
#pragma once

#include <sdk/db_enums.h>
#include <sdk/db_object.h>
#include <sdk/db_object_id.h>
#include <sdk/od_result.h>
#include <sdk/rx_class.h>

class OdDbEntity;

OdResult oddbOpenOdDbObject(OdDbObject*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                            bool openErased = false);
// eNotThatKindOfClass (46) for an object that is no entity; it is not opened.
OdResult oddbOpenOdDbEntity(OdDbEntity*& entity, const OdDbObjectId& id, OdDb::OpenMode mode,
                            bool openErased = false);

// The typed open: eNullObjectId (16) for a null id, eNotThatKindOfClass (46) when the object
// is not a T (it is not opened), else the open's result.
template <class T>
OdResult oddbOpenObject(T*& object, const OdDbObjectId& id, OdDb::OpenMode mode,
                        bool openErased = false) {
    object = nullptr;
    if (id.isNull()) {
        return eNullObjectId;
    }
    const OdRxClass* cls = id.objectClass();
    if (cls && !cls->isDerivedFrom(T::desc())) {
        return eNotThatKindOfClass;
    }
    OdDbObject* opened = nullptr;
    const OdResult result = oddbOpenOdDbObject(opened, id, mode, openErased);
    if (result == eOk) {
        object = static_cast<T*>(opened);
    }
    return result;
}

// An object opened by id for the length of a scope and closed at its end.
//
//   OdDbObjectPointer<OdDbLayerTableRecord> layer(id, OdDb::kForRead);
//   if (layer.openStatus() == eOk && layer->isLocked()) ...
template <class T>
class OdDbObjectPointer {
  public:
    OdDbObjectPointer() = default;
    OdDbObjectPointer(const OdDbObjectId& id, OdDb::OpenMode mode, bool openErased = false) {
        open(id, mode, openErased);
    }
    ~OdDbObjectPointer() { close(); }
    OdDbObjectPointer(const OdDbObjectPointer&) = delete;
    OdDbObjectPointer& operator=(const OdDbObjectPointer&) = delete;

    // Closes what is held, then opens by the typed open.
    OdResult open(const OdDbObjectId& id, OdDb::OpenMode mode, bool openErased = false) {
        close();
        m_status = oddbOpenObject(m_object, id, mode, openErased);
        return m_status;
    }
    // eNullObjectId until something was opened.
    OdResult openStatus() const { return m_status; }
    // Ends the open now; eOk when nothing is held.
    OdResult close() {
        T* object = release();
        return object ? object->close() : eOk;
    }
    // Gives up the object without closing it; the caller closes it.
    T* release() {
        T* object = m_object;
        m_object = nullptr;
        m_status = eNullObjectId;
        return object;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

  private:
    T* m_object = nullptr;
    OdResult m_status = eNullObjectId;
};

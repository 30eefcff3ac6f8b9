// A transient reactor of database objects: told of each change to the objects it is added
// to (OdDbObject::addReactor). Every handler does nothing unless overridden.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/rx_object.h>

class OdDbObject;

class OdDbObjectReactor : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObjectReactor);

  public:
    OdDbObjectReactor();
    ~OdDbObjectReactor() override;

    // The object was opened for write.
    virtual void openedForModify(const OdDbObject* object);
    // The object was closed after a change.
    virtual void modified(const OdDbObject* object);
    virtual void erased(const OdDbObject* object, bool erasing);
    // The object was closed (after any open).
    virtual void objectClosed(const OdDbObjectId& id);
    // The object is being deleted; the reactor is dropped with it.
    virtual void goodbye(const OdDbObject* object);
};

// The base of every object a drawing database holds. An object knows its id once a database
// has taken it (addOdDbObject); until then it is the creator's, who may delete it.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/od_result.h>
#include <sdk/rx_object.h>

class OdDbDatabase;

class OdDbObject : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbObject);

  public:
    OdDbObject();
    // A resident object deleted directly leaves its handle without an object.
    ~OdDbObject() override;

    // The null id while the object is in no database.
    OdDbObjectId objectId() const { return m_id; }
    OdDbObjectId ownerId() const { return m_ownerId; }
    virtual void setOwnerId(OdDbObjectId ownerId);
    // Null while the object is in no database.
    OdDbDatabase* database() const { return m_id.database(); }
    bool isDatabaseResident() const { return !m_id.isNull(); }

    // Ends the caller's access to the object; eOk.
    virtual OdResult close();

  private:
    friend class OdDbDatabase;

    OdDbObjectId m_id;
    OdDbObjectId m_ownerId;
};
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

// A reactor of a whole database (OdDbDatabase::addReactor): told of objects appended (and
// of appends undone and redone), changed and erased, and of header values changed. Every
// handler does nothing unless overridden.
#pragma once

#include <sdk/od_string.h>
#include <sdk/rx_object.h>

class OdDbDatabase;
class OdDbObject;

class OdDbDatabaseReactor : public OdRxObject {
    RX_DECLARE_MEMBERS(OdDbDatabaseReactor);

  public:
    OdDbDatabaseReactor();
    ~OdDbDatabaseReactor() override;

    // The object became resident in the database (still open for write).
    virtual void objectAppended(const OdDbDatabase* db, const OdDbObject* object);
    // An append was undone (the object is now erased) / redone (it is back).
    virtual void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object);
    virtual void objectReAppended(const OdDbDatabase* db, const OdDbObject* object);
    virtual void objectOpenedForModify(const OdDbDatabase* db, const OdDbObject* object);
    // Closed after a change.
    virtual void objectModified(const OdDbDatabase* db, const OdDbObject* object);
    virtual void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased);
    // A header value ("CLAYER", "TILEMODE", ...) is about to change / has changed.
    virtual void headerSysVarWillChange(const OdDbDatabase* db, const OdString& name);
    virtual void headerSysVarChanged(const OdDbDatabase* db, const OdString& name);
    // The database is being destroyed; the reactor is dropped with it.
    virtual void goodbye(const OdDbDatabase* db);
};

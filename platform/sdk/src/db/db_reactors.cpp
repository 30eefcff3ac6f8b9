// The do-nothing handlers of the database's reactor classes.
#include <sdk/db_database_reactor.h>
#include <sdk/db_object_reactor.h>
#include <sdk/rx_class.h>

// Both reactor classes are registered directly under OdRxObject, so neither counts as a kind of
// the other.
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbObjectReactor, OdRxObject)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDatabaseReactor, OdRxObject)

OdDbObjectReactor::OdDbObjectReactor() = default;
OdDbObjectReactor::~OdDbObjectReactor() = default;
// The pointers are not dereferenced here, and no handler calls another: modified, for example,
// does not lead to openedForModify.
void OdDbObjectReactor::openedForModify(const OdDbObject*) {}
void OdDbObjectReactor::modified(const OdDbObject*) {}
void OdDbObjectReactor::erased(const OdDbObject*, bool) {}
void OdDbObjectReactor::objectClosed(const OdDbObjectId&) {}
void OdDbObjectReactor::goodbye(const OdDbObject*) {}

OdDbDatabaseReactor::OdDbDatabaseReactor() = default;
OdDbDatabaseReactor::~OdDbDatabaseReactor() = default;
// Object events at this level name the database as well as the object, which lets one reactor tell
// several databases apart.
void OdDbDatabaseReactor::objectAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectModified(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectErased(const OdDbDatabase*, const OdDbObject*, bool) {}
// A header variable is announced by name alone, once for the coming change and once for the
// finished one; neither default reads the value.
void OdDbDatabaseReactor::headerSysVarWillChange(const OdDbDatabase*, const OdString&) {}
void OdDbDatabaseReactor::headerSysVarChanged(const OdDbDatabase*, const OdString&) {}
void OdDbDatabaseReactor::goodbye(const OdDbDatabase*) {}

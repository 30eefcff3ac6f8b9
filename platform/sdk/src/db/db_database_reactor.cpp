// The do-nothing handlers of the database reactor.
#include <sdk/db_database_reactor.h>
#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDatabaseReactor, OdRxObject)

OdDbDatabaseReactor::OdDbDatabaseReactor() = default;
OdDbDatabaseReactor::~OdDbDatabaseReactor() = default;
// The bodies are empty and the parameters unnamed because nothing here reads them: a notification
// that lands in one of these handlers changes neither the database nor the object, and a derived
// reactor has nothing to call back into when it supplies its own handler.
void OdDbDatabaseReactor::objectAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectUnAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectReAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectModified(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectErased(const OdDbDatabase*, const OdDbObject*, bool) {}
void OdDbDatabaseReactor::headerSysVarWillChange(const OdDbDatabase*, const OdString&) {}
void OdDbDatabaseReactor::headerSysVarChanged(const OdDbDatabase*, const OdString&) {}
void OdDbDatabaseReactor::goodbye(const OdDbDatabase*) {}

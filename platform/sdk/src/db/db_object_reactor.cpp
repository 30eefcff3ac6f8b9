// The do-nothing handlers of the object reactor.
#include <sdk/db_object_reactor.h>
#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbObjectReactor, OdRxObject)

OdDbObjectReactor::OdDbObjectReactor() = default;
OdDbObjectReactor::~OdDbObjectReactor() = default;
// None of these handlers reads its arguments or keeps state, so a notification that reaches the
// base version has no effect on the object or the reactor.
void OdDbObjectReactor::openedForModify(const OdDbObject*) {}
void OdDbObjectReactor::modified(const OdDbObject*) {}
void OdDbObjectReactor::erased(const OdDbObject*, bool) {}
void OdDbObjectReactor::objectClosed(const OdDbObjectId&) {}
void OdDbObjectReactor::goodbye(const OdDbObject*) {}

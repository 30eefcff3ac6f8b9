// Telling an object's reactors (transient and persistent) and its database's reactors.
#pragma once

class OdDbObject;

namespace sdk::detail {

void notifyOpenedForModify(OdDbObject* object);
void notifyModified(OdDbObject* object);
void notifyErased(OdDbObject* object, bool erasing);
void notifyClosed(OdDbObject* object);
void notifyAppended(OdDbObject* object);
void notifyUnAppended(OdDbObject* object);
void notifyReAppended(OdDbObject* object);
void notifyGoodbye(OdDbObject* object);

}  // namespace sdk::detail

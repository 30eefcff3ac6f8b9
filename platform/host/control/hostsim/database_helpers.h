// Control face of the host's database helpers and of the working database.
#pragma once

#include <sdk/db_object_id.h>
#include <winsim/call_log.h>

class OdDbDatabase;

namespace hostsim {

// What moedGetCurViewportObjectId reports (null after a reset).
void setCurrentViewportObjectId(const OdDbObjectId& id);

// The working database the SDK's host services report: by default the current document's
// database, so the two stay in step; a database set here (or through the services'
// setWorkingDatabase) is reported instead until this is called with null.
void setWorkingDatabase(OdDbDatabase* db);

// "modbRegApp" with the name and the result; "modbWmfOut" with the path, "entities=N" and the
// result.
winsim::CallLog& databaseHelperLog();

void resetDatabaseHelpers();

}  // namespace hostsim

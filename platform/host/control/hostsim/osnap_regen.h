// Control face of object snaps and regeneration requests.
#pragma once

#include <sdk/db_object_id.h>
#include <sdk/ge/point3d.h>
#include <sdk/osnap_mode.h>
#include <winsim/call_log.h>

namespace hostsim {

// "moedOsnapPointRef", "moedPostRegen" ("flags count mode").
winsim::CallLog& osnapRegenLog();
// The snap that moedOsnapPointRef reports from now on.
void setObjectSnap(OdDb::OsnapMode mode, const OdGePoint3d& point, const OdDbObjectId& id);
void resetOsnapRegen();

}  // namespace hostsim

/*
 * Serves object snap queries from a preset result and records regeneration requests without
 * carrying them out. Both share one static state: setObjectSnap() fills it, moedOsnapPointRef()
 * copies it out, and the snap stays active until resetOsnapRegen() clears it along with the log.
 */
#include <host/osnap.h>
#include <host/regen.h>

#include <string>

#include "hostsim/osnap_regen.h"

namespace hostsim {

namespace {
struct SnapState {
    winsim::CallLog log;
    bool snapActive = false;
    OdDb::OsnapMode mode = OdDb::kOsModeEnd;
    OdGePoint3d point;
    OdDbObjectId id;
};

SnapState& state() {
    static SnapState s;
    return s;
}
}  // namespace

winsim::CallLog& osnapRegenLog() {
    return state().log;
}

void setObjectSnap(OdDb::OsnapMode mode, const OdGePoint3d& point, const OdDbObjectId& id) {
    state().snapActive = true;
    state().mode = mode;
    state().point = point;
    state().id = id;
}

void resetOsnapRegen() {
    auto& s = state();
    s.log.clear();
    s.snapActive = false;
    s.mode = OdDb::kOsModeEnd;
    s.point = OdGePoint3d();
    s.id = OdDbObjectId();
}

}  // namespace hostsim

bool moedOsnapPointRef(OdDb::OsnapMode& osnapType, OdGePoint3d& point, OdArray<OdDbObjectId>& ids,
                       OdArray<OdArray<OdDbObjectId>>& nestedIds, OdArray<std::int64_t>& gsMarkers,
                       OdArray<OdGeMatrix3d>& transforms) {
    auto& s = hostsim::state();
    s.log.add("moedOsnapPointRef");
    // The call is already logged here, but the caller's outputs stay untouched when no snap is
    // set.
    if (!s.snapActive) {
        return false;
    }
    osnapType = s.mode;
    point = s.point;
    // Emptied first, so a reused array ends up with exactly one id.
    ids.clear();
    ids.append(s.id);
    nestedIds.clear();
    gsMarkers.clear();
    transforms.clear();
    return true;
}

bool moedPostRegen(unsigned long flags, const OdArray<OdDbObjectId>& ids, int mode) {
    // Flags 1 with two ids and mode 3 are logged as "1 2 3".
    hostsim::state().log.add(
        "moedPostRegen",
        std::to_wstring(flags) + L" " + std::to_wstring(ids.size()) + L" " + std::to_wstring(mode));
    return true;
}

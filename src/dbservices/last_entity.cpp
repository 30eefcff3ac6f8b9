// The last-entity record and the system variables it updates.
#include <plinthos/last_entity.h>

#include <numbers>

#include <host/coordinates.h>
#include <host/selection.h>
#include <plinthos/global_var_manager.h>
#include <plinthos/system_variables.h>
#include <sdk/resbuf.h>

#include "dbservices/last_entity_keys.h"
#include "frame/two_pi.h"

#include <numbers>

namespace {

constexpr short kPickedMethod = 1;

// A registration the store keeps: made now, or made before with the same scope.
bool registered(MoGlobalVarManager& store, const CString& key) {
    const int result = store.reg(MoGlobalVarManager::kDocument, key);
    return result == 0 || result == 2;
}

// LASTPOINT from a world point; -5001 when the conversion fails.
int writeLastPoint(const OdGePoint3d& world) {
    // The world point is converted first because LASTPOINT is held in UCS coordinates.
    OdGePoint3d ucs;
    if (!modbWcs2Ucs(world, ucs, false)) {
        return RTERROR;
    }
    return CCommonFun::moedSetVarEx(L"LASTPOINT", ucs);
}

// The angle of dir about the UCS normal from the UCS X axis, in (-pi, pi].
double ucsAngle(const OdGeVector3d& dir) {
    OdGeVector3d xAxis;
    OdGeVector3d normal;
    ucsXDir(xAxis);
    ucsNormalVector(normal);
    // Taking away the part along the normal leaves the direction's projection on the UCS plane. A
    // direction parallel to the normal leaves nothing to measure and gives 0.
    const OdGeVector3d inPlane = dir - normal * dir.dotProduct(normal);
    double angle = inPlane.isZeroLength() ? 0.0 : xAxis.angleTo(inPlane, normal);
    // An angle of 3pi/2 becomes -pi/2, while exactly pi is kept.
    if (angle > std::numbers::pi) {
        angle -= frame::kTwoPi;
    }
    return angle;
}

}  // namespace

namespace CCommonFun {

int setLastEntityInfor(const OdGePoint3d& point, const OdGeVector3d& dir, int type,
                       bool setSysVars) {
    MoGlobalVarManager* store = MoGlobalVarManager::instance();
    if (!store) {
        return RTERROR;
    }
    // All three keys are registered before the first value is set, and the chain stops at the
    // first failure, so the system variables below change only after the whole record is stored.
    // Any nonzero type is stored as 1.
    const bool stored =
        registered(*store, g_lastEntityPointKey) && registered(*store, g_lastEntityDirKey) &&
        registered(*store, g_lastEntityTypeKey) && store->set(g_lastEntityPointKey, point) == 0 &&
        store->set(g_lastEntityDirKey, dir) == 0 &&
        store->set(g_lastEntityTypeKey, static_cast<short>(type != 0 ? 1 : 0)) == 0;
    if (!stored) {
        return RTERROR;
    }
    if (setSysVars) {
        // Results of the system variable updates are not passed on: RTNORM says that the record
        // was stored.
        writeLastPoint(point);
        resbuf angle{};
        angle.restype = RTANG;
        angle.resval.rreal = ucsAngle(dir);
        moedSetVarEx(L"LASTANGLE", angle);
    }
    return RTNORM;
}

int getLastEntityInfor(OdGePoint3d& point, OdGeVector3d& dir, int& type) {
    MoGlobalVarManager* store = MoGlobalVarManager::instance();
    if (!store) {
        return RTERROR;
    }
    // Values are read into locals first, so the caller's arguments stay untouched unless all three
    // are there. RTNONE means an incomplete record, RTERROR no store.
    OdGePoint3d storedPoint;
    OdGeVector3d storedDir;
    short flag = 0;
    if (store->get(g_lastEntityPointKey, storedPoint) != 0 ||
        store->get(g_lastEntityDirKey, storedDir) != 0 ||
        store->get(g_lastEntityTypeKey, flag) != 0) {
        return RTNONE;
    }
    point = storedPoint;
    dir = storedDir;
    type = flag != 0 ? 1 : 0;
    // Reading the record also sets LASTPOINT again from the stored point; a failure there does not
    // change the result.
    writeLastPoint(point);
    return RTNORM;
}

// Only the first member of the set is looked at. RTREJ means that it was not picked by point,
// RTERROR that the set could not be read or the pick has no point; otherwise the result is that of
// setting LASTPOINT.
int moUpdateLastPoint(const std::int64_t selection[2]) {
    std::int32_t length = 0;
    resbuf* description = nullptr;
    if (!selection || moedSSLength(selection, &length) != RTNORM ||
        moedSSNameX(&description, selection, 0) != RTNORM) {
        odutRelRb(description);
        return RTERROR;
    }
    // The host's description begins with the selection method (a list begin before it is
    // passed over); a pick is method 1.
    const resbuf* method = description;
    if (method && method->restype == RTLB) {
        method = method->rbnext;
    }
    int status = RTREJ;
    if (method && method->restype == RTSHORT && method->resval.rint == kPickedMethod) {
        // From here the member is known to be a pick, so the status stays an error until a point
        // is found. The first RT3DPOINT in the list is taken as the pick point, in world
        // coordinates.
        status = RTERROR;
        for (const resbuf* node = description; node; node = node->rbnext) {
            if (node->restype == RT3DPOINT) {
                const OdGePoint3d pick(node->resval.rpoint[0], node->resval.rpoint[1],
                                       node->resval.rpoint[2]);
                status = writeLastPoint(pick);
                break;
            }
        }
    }
    // The list is released only now, as method and node point into it.
    odutRelRb(description);
    return status;
}

}  // namespace CCommonFun

#include <host/coordinates.h>

#include <sdk/ge/tol.h>

#include "coordinates/ucs_transform.h"
#include "hostsim/coordinates.h"
#include "hostsim/system_variables.h"

namespace hostsim {

namespace {

struct Ucs {
    OdGePoint3d origin;
    OdGeVector3d x{1.0, 0.0, 0.0};
    OdGeVector3d y{0.0, 1.0, 0.0};
    OdGeVector3d z{0.0, 0.0, 1.0};
};

Ucs& ucs() {
    static Ucs current;
    return current;
}

OdGeMatrix3d ucsToWorldMatrix() {
    OdGeMatrix3d m;
    m.setCoordSystem(ucs().origin, ucs().x, ucs().y, ucs().z);
    return m;
}

OdGePoint3d apply(const OdGeMatrix3d& m, const OdGePoint3d& p, bool displacement) {
    if (displacement) {
        OdGeVector3d v = p.asVector();
        v.transformBy(m);
        return {v.x, v.y, v.z};
    }
    OdGePoint3d q = p;
    q.transformBy(m);
    return q;
}

OdGePoint3d fromArray(const double* p) {
    return {p[0], p[1], p[2]};
}

void toArray(const OdGePoint3d& p, double* out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

void storeUcsVariables() {
    const Ucs& u = ucs();
    setVariable(L"UCSORG", u.origin.x, u.origin.y, u.origin.z);
    setVariable(L"UCSXDIR", u.x.x, u.x.y, u.x.z);
    setVariable(L"UCSYDIR", u.y.x, u.y.y, u.y.z);
}

// World to display: the view direction and target are kept in UCS terms.
bool worldToDisplayMatrix(OdGeMatrix3d& m) {
    resbuf dir{};
    resbuf target{};
    if (!variable(L"VIEWDIR", dir) || dir.restype != RT3DPOINT) {
        return false;
    }
    OdGeVector3d direction(dir.resval.rpoint[0], dir.resval.rpoint[1], dir.resval.rpoint[2]);
    direction.transformBy(ucsToWorldMatrix());
    if (direction.isZeroLength()) {
        return false;
    }
    OdGePoint3d eye;
    if (variable(L"TARGET", target) && target.restype == RT3DPOINT) {
        eye = fromArray(target.resval.rpoint).transformBy(ucsToWorldMatrix());
    }
    OdGeVector3d normal = direction.normal();
    m = OdGeMatrix3d::rotation(realVariable(L"VIEWTWIST"), OdGeVector3d::kZAxis) *
        OdGeMatrix3d::worldToPlane(normal) * OdGeMatrix3d::translation(-eye.asVector());
    return true;
}

// The transform from a system given as a result buffer to the world.
bool toWorld(const resbuf* system, OdGeMatrix3d& m) {
    if (!system) {
        return false;
    }
    if (system->restype == RTSHORT) {
        switch (system->resval.rint) {
            case 0:
                m.setToIdentity();
                return true;
            case 1:
                m = ucsToWorldMatrix();
                return true;
            case 2:
                if (!worldToDisplayMatrix(m)) {
                    return false;
                }
                m.invert();
                return true;
            default:
                return false;
        }
    }
    if (system->restype == RT3DPOINT) {
        OdGeVector3d normal(system->resval.rpoint[0], system->resval.rpoint[1],
                            system->resval.rpoint[2]);
        if (normal.isZeroLength()) {
            return false;
        }
        m = OdGeMatrix3d::planeToWorld(normal.normal());
        return true;
    }
    return false;
}

}  // namespace

namespace detail {

void ucsToWorld(const double in[3], double out[3], bool displacement) {
    toArray(apply(ucsToWorldMatrix(), fromArray(in), displacement), out);
}

void worldToUcs(const double in[3], double out[3], bool displacement) {
    toArray(apply(ucsToWorldMatrix().inverse(), fromArray(in), displacement), out);
}

}  // namespace detail

void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
    Ucs u;
    u.origin = origin;
    u.x = xAxis.normal();
    u.y = (yAxis - u.x * yAxis.dotProduct(u.x)).normal();
    u.z = u.x.crossProduct(u.y).normal();
    ucs() = u;
    storeUcsVariables();
}

void setWorldUcs() {
    ucs() = Ucs{};
    storeUcsVariables();
}

void resetCoordinates() {
    ucs() = Ucs{};
}

}  // namespace hostsim

using hostsim::apply;
using hostsim::ucsToWorldMatrix;

bool modbUcs2Wcs(const ads_point ucs, ads_point wcs, bool displacement) {
    if (!ucs || !wcs) {
        return false;
    }
    hostsim::detail::ucsToWorld(ucs, wcs, displacement);
    return true;
}

bool modbWcs2Ucs(const ads_point wcs, ads_point ucs, bool displacement) {
    if (!ucs || !wcs) {
        return false;
    }
    hostsim::detail::worldToUcs(wcs, ucs, displacement);
    return true;
}

bool modbUcs2Wcs(const OdGePoint3d& ucs, OdGePoint3d& wcs, bool displacement) {
    wcs = apply(ucsToWorldMatrix(), ucs, displacement);
    return true;
}

bool modbWcs2Ucs(const OdGePoint3d& wcs, OdGePoint3d& ucs, bool displacement) {
    ucs = apply(ucsToWorldMatrix().inverse(), wcs, displacement);
    return true;
}

bool modbUcs2Wcs(const OdGeVector3d& ucs, OdGeVector3d& wcs, bool displacement) {
    (void)displacement;  // a vector has no position
    wcs = ucs;
    wcs.transformBy(ucsToWorldMatrix());
    return true;
}

bool modbWcs2Ucs(const OdGeVector3d& wcs, OdGeVector3d& ucs, bool displacement) {
    (void)displacement;
    ucs = wcs;
    ucs.transformBy(ucsToWorldMatrix().inverse());
    return true;
}

bool modbWcs2Ecs(const OdGePoint3d& wcs, OdGePoint3d& ecs, const OdGeVector3d& normal,
                 bool displacement) {
    if (normal.isZeroLength()) {
        return false;
    }
    ecs = apply(OdGeMatrix3d::worldToPlane(normal.normal()), wcs, displacement);
    return true;
}

bool modbUcs2Ecs(const OdGePoint3d& ucs, OdGePoint3d& ecs, const OdGeVector3d& normal,
                 bool displacement) {
    OdGePoint3d world;
    modbUcs2Wcs(ucs, world, displacement);
    return modbWcs2Ecs(world, ecs, normal, displacement);
}

bool modbEcs2Ucs(const OdGePoint3d& ecs, OdGePoint3d& ucs, const OdGeVector3d& normal,
                 bool displacement) {
    if (normal.isZeroLength()) {
        return false;
    }
    OdGePoint3d world = apply(OdGeMatrix3d::planeToWorld(normal.normal()), ecs, displacement);
    return modbWcs2Ucs(world, ucs, displacement);
}

void ucsXDir(OdGeVector3d& direction) {
    direction = hostsim::ucs().x;
}
void ucsYDir(OdGeVector3d& direction) {
    direction = hostsim::ucs().y;
}
void ucsNormalVector(OdGeVector3d& normal) {
    normal = hostsim::ucs().z;
}

int moedGetCurrentUCS(OdGeMatrix3d& ucs) {
    ucs = ucsToWorldMatrix();
    return 0;
}

int moedTrans(const ads_point point, const resbuf* from, const resbuf* to, int displacement,
              ads_point result) {
    OdGeMatrix3d fromWorld;
    OdGeMatrix3d toWorld;
    if (!point || !result || !hostsim::toWorld(from, fromWorld) || !hostsim::toWorld(to, toWorld)) {
        return RTERROR;
    }
    OdGeMatrix3d m = toWorld.inverse() * fromWorld;
    hostsim::toArray(apply(m, hostsim::fromArray(point), displacement != 0), result);
    return RTNORM;
}

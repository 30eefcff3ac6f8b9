/*
 * Holds the current user coordinate system and converts points and displacements between it, the
 * world, the plane system of a normal and the display. The axes live in one shared object that
 * setUcs and setWorldUcs replace, and the matrix is rebuilt from it for each conversion, so a
 * change takes effect at once. The modb conversions run through apply or transformBy and log their
 * input and result. moedTrans joins two to-world transforms instead and logs nothing. Display
 * conversions also read the view variables, so they can fail.
 */
#include <host/coordinates.h>

#include <sdk/ge/tol.h>

#include "coordinates/ucs_transform.h"
#include "hostsim/coordinates.h"
#include "hostsim/system_variables.h"
#include "text/number_text.h"

namespace hostsim {

namespace {

// The defaults describe the world system itself, so Ucs{} doubles as the reset value.
struct Ucs {
    OdGePoint3d origin;
    OdGeVector3d x{1.0, 0.0, 0.0};
    OdGeVector3d y{0.0, 1.0, 0.0};
    OdGeVector3d z{0.0, 0.0, 1.0};
};

// A function-local static is built on first use, so it is ready even when called during static
// initialisation.
Ucs& ucs() {
    static Ucs current;
    return current;
}

OdGeMatrix3d ucsToWorldMatrix() {
    OdGeMatrix3d m;
    m.setCoordSystem(ucs().origin, ucs().x, ucs().y, ucs().z);
    return m;
}

// A displacement is transformed as a vector, which ignores the translation. With the UCS origin at
// (5,0,0) and world axes, (1,0,0) becomes (6,0,0) as a point and stays (1,0,0) as a displacement.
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

std::wstring pointText(const OdGePoint3d& p) {
    double v[3] = {p.x, p.y, p.z};
    return L"(" + text::point(v) + L")";
}

std::wstring vectorText(const OdGeVector3d& p) {
    return pointText({p.x, p.y, p.z});
}

// Returns ok unchanged so that a caller can log and return in one statement. On failure the out
// text is ignored and "failed" is logged.
bool logged(const char* function, const std::wstring& in, bool displacement,
            const std::wstring& out, bool ok) {
    coordinatesLog().add(function, in + (displacement ? L" displacement" : L" point") + L" -> " +
                                       (ok ? out : L"failed"));
    return ok;
}

// The z axis has no variable here; it follows from x and y by the cross product.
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
    // Transformed as a vector, so the UCS origin does not affect the view direction.
    direction.transformBy(ucsToWorldMatrix());
    if (direction.isZeroLength()) {
        return false;
    }
    OdGePoint3d eye;
    // Unlike the direction, the target is optional: without it the view is centred on the world
    // origin.
    if (variable(L"TARGET", target) && target.restype == RT3DPOINT) {
        eye = fromArray(target.resval.rpoint).transformBy(ucsToWorldMatrix());
    }
    OdGeVector3d normal = direction.normal();
    // Applied from right to left: move the target to the origin, turn the view direction onto z,
    // then rotate by the twist about z.
    m = OdGeMatrix3d::rotation(realVariable(L"VIEWTWIST"), OdGeVector3d::kZAxis) *
        OdGeMatrix3d::worldToPlane(normal) * OdGeMatrix3d::translation(-eye.asVector());
    return true;
}

// The transform from a system given as a result buffer to the world.
bool toWorld(const resbuf* system, OdGeMatrix3d& m) {
    if (!system) {
        return false;
    }
    // A short selects a system by code: 0 is the world, 1 the current UCS, 2 the display. Other
    // codes fail.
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
                // worldToDisplayMatrix runs the opposite way to what this function returns.
                m.invert();
                return true;
            default:
                return false;
        }
    }
    // A point-typed buffer is read as the normal of a plane. Its length does not matter, but a
    // zero vector has no direction and fails.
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

// Goes from display to world and then to the UCS. On failure the output is left untouched.
bool displayToUcs(const double display[3], double ucs[3]) {
    OdGeMatrix3d m;
    if (!worldToDisplayMatrix(m)) {
        return false;
    }
    m.invert();
    double world[3];
    toArray(apply(m, fromArray(display), false), world);
    worldToUcs(world, ucs);
    return true;
}

// The input is copied into a point before the output is written, so both may be the same array.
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
    // Removes the part of yAxis that lies along x, making the axes perpendicular. With x (1,0,0)
    // and yAxis (1,1,0) the dot product is 1, which leaves (0,1,0).
    u.y = (yAxis - u.x * yAxis.dotProduct(u.x)).normal();
    u.z = u.x.crossProduct(u.y).normal();
    // The variables are written from the stored system, so it has to be replaced first.
    ucs() = u;
    storeUcsVariables();
}

void setWorldUcs() {
    ucs() = Ucs{};
    storeUcsVariables();
}

winsim::CallLog& coordinatesLog() {
    static winsim::CallLog calls;
    return calls;
}

// Restores the world axes and empties the log without writing the UCS variables, which setWorldUcs
// does write.
void resetCoordinates() {
    ucs() = Ucs{};
    coordinatesLog().clear();
}

}  // namespace hostsim

using hostsim::apply;
using hostsim::ucsToWorldMatrix;

namespace {

OdGePoint3d toUcs(const OdGePoint3d& p, bool displacement) {
    return apply(ucsToWorldMatrix().inverse(), p, displacement);
}

OdGePoint3d fromUcs(const OdGePoint3d& p, bool displacement) {
    return apply(ucsToWorldMatrix(), p, displacement);
}

}  // namespace

bool modbUcs2Wcs(const ads_point ucs, ads_point wcs, bool displacement) {
    // A null array is logged as a failure and nothing is written.
    if (!ucs || !wcs) {
        return hostsim::logged("modbUcs2Wcs", L"null", displacement, L"", false);
    }
    // Taken before the result is written, so the log shows the original input even when both
    // arguments are the same array.
    OdGePoint3d in = hostsim::fromArray(ucs);
    hostsim::toArray(fromUcs(in, displacement), wcs);
    return hostsim::logged("modbUcs2Wcs", hostsim::pointText(in), displacement,
                           hostsim::pointText(hostsim::fromArray(wcs)), true);
}

bool modbWcs2Ucs(const ads_point wcs, ads_point ucs, bool displacement) {
    if (!ucs || !wcs) {
        return hostsim::logged("modbWcs2Ucs", L"null", displacement, L"", false);
    }
    OdGePoint3d in = hostsim::fromArray(wcs);
    hostsim::toArray(toUcs(in, displacement), ucs);
    return hostsim::logged("modbWcs2Ucs", hostsim::pointText(in), displacement,
                           hostsim::pointText(hostsim::fromArray(ucs)), true);
}

bool modbUcs2Wcs(const OdGePoint3d& ucs, OdGePoint3d& wcs, bool displacement) {
    // The copy keeps the input for the log when ucs and wcs are the same object.
    OdGePoint3d in = ucs;
    wcs = fromUcs(in, displacement);
    return hostsim::logged("modbUcs2Wcs", hostsim::pointText(in), displacement,
                           hostsim::pointText(wcs), true);
}

bool modbWcs2Ucs(const OdGePoint3d& wcs, OdGePoint3d& ucs, bool displacement) {
    OdGePoint3d in = wcs;
    ucs = toUcs(in, displacement);
    return hostsim::logged("modbWcs2Ucs", hostsim::pointText(in), displacement,
                           hostsim::pointText(ucs), true);
}

// A vector has no position: it always converts as a displacement.
bool modbUcs2Wcs(const OdGeVector3d& ucs, OdGeVector3d& wcs, bool displacement) {
    // The displacement flag only affects the logged text here, because transforming a vector
    // leaves out the origin anyway.
    OdGeVector3d in = ucs;
    wcs = in;
    wcs.transformBy(ucsToWorldMatrix());
    return hostsim::logged("modbUcs2Wcs", hostsim::vectorText(in), displacement,
                           hostsim::vectorText(wcs), true);
}

bool modbWcs2Ucs(const OdGeVector3d& wcs, OdGeVector3d& ucs, bool displacement) {
    OdGeVector3d in = wcs;
    ucs = in;
    ucs.transformBy(ucsToWorldMatrix().inverse());
    return hostsim::logged("modbWcs2Ucs", hostsim::vectorText(in), displacement,
                           hostsim::vectorText(ucs), true);
}

bool modbWcs2Ecs(const OdGePoint3d& wcs, OdGePoint3d& ecs, const OdGeVector3d& normal,
                 bool displacement) {
    // The input text is built before ecs is assigned, as the two references may name one object.
    std::wstring in = hostsim::pointText(wcs) + L" normal=" + hostsim::vectorText(normal);
    if (normal.isZeroLength()) {
        return hostsim::logged("modbWcs2Ecs", in, displacement, L"", false);
    }
    ecs = apply(OdGeMatrix3d::worldToPlane(normal.normal()), wcs, displacement);
    return hostsim::logged("modbWcs2Ecs", in, displacement, hostsim::pointText(ecs), true);
}

bool modbUcs2Ecs(const OdGePoint3d& ucs, OdGePoint3d& ecs, const OdGeVector3d& normal,
                 bool displacement) {
    std::wstring in = hostsim::pointText(ucs) + L" normal=" + hostsim::vectorText(normal);
    if (normal.isZeroLength()) {
        return hostsim::logged("modbUcs2Ecs", in, displacement, L"", false);
    }
    // Takes two steps, UCS to world and then world to plane, with the displacement flag passed to
    // both so that neither adds a translation.
    ecs = apply(OdGeMatrix3d::worldToPlane(normal.normal()), fromUcs(ucs, displacement),
                displacement);
    return hostsim::logged("modbUcs2Ecs", in, displacement, hostsim::pointText(ecs), true);
}

bool modbEcs2Ucs(const OdGePoint3d& ecs, OdGePoint3d& ucs, const OdGeVector3d& normal,
                 bool displacement) {
    std::wstring in = hostsim::pointText(ecs) + L" normal=" + hostsim::vectorText(normal);
    if (normal.isZeroLength()) {
        return hostsim::logged("modbEcs2Ucs", in, displacement, L"", false);
    }
    // The reverse path: plane to world, then world to UCS.
    ucs =
        toUcs(apply(OdGeMatrix3d::planeToWorld(normal.normal()), ecs, displacement), displacement);
    return hostsim::logged("modbEcs2Ucs", in, displacement, hostsim::pointText(ucs), true);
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

// The matrix maps UCS coordinates to the world, with the UCS origin as its translation.
int moedGetCurrentUCS(OdGeMatrix3d& ucs) {
    ucs = ucsToWorldMatrix();
    return 0;
}

int moedTrans(const ads_point point, const resbuf* from, const resbuf* to, int displacement,
              ads_point result) {
    OdGeMatrix3d fromWorld;
    OdGeMatrix3d toWorld;
    // Either system may be unreadable, so both are resolved before result is touched. The local
    // toWorld matrix hides the function of that name, hence the qualified calls.
    if (!point || !result || !hostsim::toWorld(from, fromWorld) || !hostsim::toWorld(to, toWorld)) {
        return RTERROR;
    }
    // Goes from the source system to the world, then back into the target system. From code 1 with
    // the UCS origin at (5,0,0) and world axes to code 0, the point (1,0,0) gives (6,0,0).
    OdGeMatrix3d m = toWorld.inverse() * fromWorld;
    hostsim::toArray(apply(m, hostsim::fromArray(point), displacement != 0), result);
    return RTNORM;
}

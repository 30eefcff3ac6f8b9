// Point tolerances, distances in pixels of the current view, world-to-display conversion
// and regeneration requests.
#include <host/coordinates.h>
#include <host/display.h>
#include <plinthos/system_variables.h>

namespace {

// The drawing units one pixel of the current view covers; false when VIEWSIZE or SCREENSIZE
// cannot be read or the screen has no height.
bool unitsPerPixel(double& units) {
    double viewSize = 0.0;
    OdGePoint2d screen;
    if (CCommonFun::moedGetVarEx(L"VIEWSIZE", viewSize) != RTNORM ||
        CCommonFun::moedGetVarEx(L"SCREENSIZE", screen) != RTNORM || !(screen.y > 0.0)) {
        return false;
    }
    units = viewSize / screen.y;
    return true;
}

// World to display coordinates with the host's moedTrans.
bool worldToDisplay(const OdGePoint3d& p, ads_point out) {
    resbuf from{};
    from.restype = RTSHORT;
    from.resval.rint = 0;
    resbuf to{};
    to.restype = RTSHORT;
    to.resval.rint = 2;
    const ads_point in = {p.x, p.y, p.z};
    return moedTrans(in, &from, &to, 0, out) == RTNORM;
}

}  // namespace

OdGeTol miUtGetPointEqTol(const OdGePoint3d& p, double t) {
    const double magnitude = p.asVector().length();
    return OdGeTol(1e-10, magnitude >= t ? t * magnitude : t);
}

bool moUtIsPoint3dEq(double p[3], double q[3], double t) {
    const OdGePoint3d first(p[0], p[1], p[2]);
    return first.isEqualTo(OdGePoint3d(q[0], q[1], q[2]), miUtGetPointEqTol(first, t));
}

bool moedPixelIsClosed(const OdGePoint2d& a, const OdGePoint2d& b, int pixels) {
    double units = 0.0;
    return unitsPerPixel(units) && a.distanceTo(b) < units * pixels;
}

bool moedPixelIsClosed(const OdGePoint3d& a, const OdGePoint3d& b, int pixels) {
    ads_point first;
    ads_point second;
    if (!worldToDisplay(a, first) || !worldToDisplay(b, second)) {
        return false;
    }
    return moedPixelIsClosed(OdGePoint2d(first[0], first[1]), OdGePoint2d(second[0], second[1]),
                             pixels);
}

void moedWcs2Dcs(const OdGePoint3d& p, OdGePoint2d& out) {
    ads_point display;
    if (worldToDisplay(p, display)) {
        out.set(display[0], display[1]);
    }
}

namespace wyutads {

int MoedRegen() {
    return MoedRegenAll();
}

int MoedRegenAll() {
    moedPostRegenAll();
    return RTNORM;
}

}  // namespace wyutads

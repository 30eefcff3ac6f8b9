// The plane and side in which a fillet solver offsets a curve towards another one.
#include <plinthos/curve_offsets.h>

#include <sdk/resbuf.h>

namespace {

// normal = unit(a x b) with a = unit(pt - d - other), b = unit(pt + d - other), which is
// unit((pt - other) x d). When other lies on the tangent line at pt that cross product
// vanishes and no plane is defined: refused rather than handing a zero normal on.
int offsetInfo(const OdGePoint3d& pt, const OdGeVector3d& d, const OdGePoint3d& other,
               OdGeVector3d& normal, double& side) {
    const OdGeVector3d toPt = pt - other;
    const OdGeTol& tol = OdGeContext::gTol;
    if (toPt.crossProduct(d).length() <= tol.equalVector() * toPt.length() * d.length()) {
        return RTERROR;
    }
    const OdGeVector3d a = (pt - d - other).normal(tol);
    const OdGeVector3d b = (pt + d - other).normal(tol);
    normal = a.crossProduct(b).normal(tol);
    const OdGeVector3d w = (other - pt).normal(tol);
    side = w.dotProduct(d.crossProduct(normal).normal(tol)) >= 0.0 ? 1.0 : -1.0;
    return RTNORM;
}

}  // namespace

int getCurveOffsetInfor(const OdDbCurve* curve, const OdGePoint3d& pt, const OdGePoint3d& other,
                        OdGeVector3d& normal, double& side) {
    OdGeVector3d d;
    if (curve == nullptr || curve->getFirstDeriv(pt, d) != eOk) {
        return RTERROR;
    }
    return offsetInfo(pt, d, other, normal, side);
}

int getCurveOffsetInfor(const OdGeCurve3d* curve, const OdGePoint3d& pt, const OdGePoint3d& other,
                        OdGeVector3d& normal, double& side) {
    if (curve == nullptr) {
        return RTERROR;
    }
    OdGeVector3dArray derivs;
    curve->evalPoint(curve->paramOf(pt), 1, derivs);
    if (derivs.size() != 1) {
        return RTERROR;
    }
    return offsetInfo(pt, derivs[0], other, normal, side);
}

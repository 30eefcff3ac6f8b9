// Both tangency points of a fillet arc and its directions there.
#include <plinthos/tangency_points.h>

#include <sdk/ge/line3d.h>
#include <sdk/ge/plane.h>
#include <sdk/resbuf.h>

namespace {

// The arc's normal when its ends and centre lie on one line: the plane of a curve that has
// one, else the plane through the radius and a straight curve's direction at its touch.
bool planeNormal(const OdGeCurve3d& c1, const OdGeCurve3d& c2, const OdGeVector3d& u1,
                 const OdGeVector3d& u2, const OdGePoint3d& tan1, const OdGePoint3d& tan2,
                 OdGeVector3d& n) {
    // A straight curve lies in endlessly many planes, so the one isPlanar hands back says nothing
    // about the arc. A curve that is planar and not linear settles the normal, c1 being asked
    // before c2.
    for (const OdGeCurve3d* c : {&c1, &c2}) {
        OdGePlane plane;
        OdGeLine3d line;
        if (c->isPlanar(plane) && !c->isLinear(line)) {
            n = plane.normal();
            return true;
        }
    }
    const OdGeCurve3d* curves[] = {&c1, &c2};
    const OdGeVector3d* radii[] = {&u1, &u2};
    const OdGePoint3d* touches[] = {&tan1, &tan2};
    for (int i = 0; i < 2; ++i) {
        OdGeVector3dArray derivs;
        curves[i]->evalPoint(curves[i]->paramOf(*touches[i]), 1, derivs);
        // The cross product vanishes when the radius is zero or runs along the curve, and then the
        // next curve is tried. Radius (0,-5,0) and direction (1,0,0) give (0,0,5), so n is
        // (0,0,1); arcDirections then turns that radius into (1,0,0), the curve's own direction.
        if (derivs.size() == 1 && !radii[i]->crossProduct(derivs[0]).isZeroLength()) {
            n = radii[i]->crossProduct(derivs[0]).normal();
            return true;
        }
    }
    return false;
}

bool planeNormal(const OdDbCurve& c1, const OdDbCurve& c2, const OdGeVector3d& u1,
                 const OdGeVector3d& u2, const OdGePoint3d& tan1, const OdGePoint3d& tan2,
                 OdGeVector3d& n) {
    for (const OdDbCurve* c : {&c1, &c2}) {
        OdGePlane plane;
        OdDb::Planarity planarity = OdDb::kNonPlanar;
        // A straight curve does not report kPlanar, so it falls through to the derivative test
        // below.
        if (c->getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar) {
            n = plane.normal();
            return true;
        }
    }
    const OdDbCurve* curves[] = {&c1, &c2};
    const OdGeVector3d* radii[] = {&u1, &u2};
    const OdGePoint3d* touches[] = {&tan1, &tan2};
    for (int i = 0; i < 2; ++i) {
        OdGeVector3d d;
        if (curves[i]->getFirstDeriv(*touches[i], d) == eOk &&
            !radii[i]->crossProduct(d).isZeroLength()) {
            n = radii[i]->crossProduct(d).normal();
            return true;
        }
    }
    return false;
}

// dir1 and dir2 from the two touches; the curves give the plane when the touches and the
// centre are in line (a half turn, or both touches at one point).
template <class Curve>
int arcDirections(const Curve& c1, const Curve& c2, const OdGePoint3d& center,
                  const OdGePoint3d& tan1, OdGeVector3d& dir1, const OdGePoint3d& tan2,
                  OdGeVector3d& dir2) {
    const OdGeVector3d u1 = tan1 - center;
    const OdGeVector3d u2 = tan2 - center;
    OdGeVector3d n = u1.crossProduct(u2);
    // The length of n is |u1| |u2| times the sine of the angle between the radii, so scaling the
    // tolerance by both lengths tests the sine alone, whatever the circle's size. With a zero
    // radius both sides are 0 and the strict comparison leads to planeNormal.
    if (n.length() > OdGeContext::gTol.equalVector() * u1.length() * u2.length()) {
        n.normalize();
    } else if (!planeNormal(c1, c2, u1, u2, tan1, tan2, n)) {
        // The callers have filled tan1 and tan2 by now; the directions stay unchanged.
        return RTREJ;
    }
    // A quarter turn of the radius about n gives the direction of travel round the circle. With n
    // from u1 x u2 both directions follow the shorter way from tan1 to tan2: radii (5,0,0) and
    // (0,5,0) give (0,1,0) and (-1,0,0).
    dir1 = n.crossProduct(u1).normal();
    dir2 = n.crossProduct(u2).normal();
    return RTNORM;
}

}  // namespace

int getTangencyPoint(const OdGeCurve3d* c1, const OdGeCurve3d* c2, const OdGePoint3d& center,
                     double radius, OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                     OdGeVector3d& dir2) {
    // The single-curve geometry overload dereferences its curve unchecked, so a null has to stop
    // here.
    if (c1 == nullptr || c2 == nullptr) {
        return RTREJ;
    }
    if (const int status = getTangencyPoint(c1, center, radius, tan1); status != RTNORM) {
        return status;
    }
    if (const int status = getTangencyPoint(c2, center, radius, tan2); status != RTNORM) {
        return status;
    }
    return arcDirections(*c1, *c2, center, tan1, dir1, tan2, dir2);
}

int getTangencyPoint(const OdDbCurve* c1, const OdDbCurve* c2, const OdGePoint3d& center,
                     double radius, OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                     OdGeVector3d& dir2) {
    if (c1 == nullptr || c2 == nullptr) {
        return RTERROR;
    }
    if (const int status = getTangencyPoint(c1, center, radius, tan1); status != RTNORM) {
        return status;
    }
    // A failure here leaves tan1 already written, so the outputs count only with RTNORM.
    if (const int status = getTangencyPoint(c2, center, radius, tan2); status != RTNORM) {
        return status;
    }
    return arcDirections(*c1, *c2, center, tan1, dir1, tan2, dir2);
}

int getTangencyPoint(const OdGeCurve3d* c1, const OdGeCurve3d* c2,
                     const OdArray<OdGePoint3d>& picks, const OdGePoint3d& center, double radius,
                     OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (c1 == nullptr || c2 == nullptr) {
        return RTREJ;
    }
    const OdGeCurve3d* curves[] = {c1, c2};
    OdGePoint3d* touches[] = {&tan1, &tan2};
    for (unsigned i = 0; i < 2; ++i) {
        // An ellipse without a pick of its own keeps this RTREJ. picks[0] belongs to c1 and
        // picks[1] to c2; other kinds of curve do not read picks.
        int status = RTREJ;
        if (!curves[i]->isKindOf(OdGe::kEllipArc3d)) {
            status = getTangencyPoint(curves[i], center, radius, *touches[i]);
        } else if (i < picks.size()) {
            status = getTangencyPointForEllipse(static_cast<const OdGeEllipArc3d*>(curves[i]),
                                                picks[i], center, radius, *touches[i]);
        }
        if (status != RTNORM) {
            return status;
        }
    }
    return arcDirections(*c1, *c2, center, tan1, dir1, tan2, dir2);
}

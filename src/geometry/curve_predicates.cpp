// Predicates on curves and entities.
#include <plinthos/curve_predicates.h>

#include <memory>

#include <plinthos/curve_conversion.h>

#include <host/coordinates.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/plane.h>

#include "geometry/entity_kind.h"

using geometry::detail::kindOf;

namespace {

// Inside the whole circle or ellipse that the tangent-circle conversion makes of the curve.
int insideOfConverted(const OdDbCurve* curve, const OdGePoint3d& point) {
    // Stays null unless the conversion succeeds. A failed conversion is reported as 0, which
    // callers cannot tell from a point outside.
    OdGeCurve3d* converted = nullptr;
    if (!wyutads::moDbCurve2moGeCurveForTTR(curve, converted)) {
        return 0;
    }
    // The converted curve belongs to this function, and the owner frees it on each return below.
    std::unique_ptr<OdGeCurve3d> owner(converted);
    if (converted->isKindOf(OdGe::kCircArc3d)) {
        return static_cast<OdGeCircArc3d*>(converted)->isInside(point, OdGeContext::gTol) ? 1 : 0;
    }
    if (converted->isKindOf(OdGe::kEllipArc3d)) {
        return static_cast<OdGeEllipArc3d*>(converted)->isInside(point, OdGeContext::gTol) ? 1 : 0;
    }
    return 0;
}

}  // namespace

namespace wyutads {

// Compares the infinite lines through the end points, so gaps and lengths do not matter:
// (0,0)-(1,0) and (5,0)-(9,0) are colinear.
bool isColinearTo(const OdDbLine* line1, const OdDbLine* line2) {
    if (line1 == nullptr || line2 == nullptr) {
        return false;
    }
    const OdGeLine3d a(line1->startPoint(), line1->endPoint());
    const OdGeLine3d b(line2->startPoint(), line2->endPoint());
    return a.isColinearTo(b, OdGeContext::gTol);
}

// Linear curves are compared through points, since a straight curve lies in many planes and the
// one from getPlane proves little. Two planar curves are compared through their planes. sameSide
// matters only in that last case, where it also demands normals pointing the same way.
bool isCurveOnSamePanle(const OdDbCurve* curve1, const OdDbCurve* curve2, bool sameSide) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return false;
    }
    OdGePlane plane1;
    OdGePlane plane2;
    OdDb::Planarity kind1 = OdDb::kNonPlanar;
    OdDb::Planarity kind2 = OdDb::kNonPlanar;
    if (curve1->getPlane(plane1, kind1) != eOk || curve2->getPlane(plane2, kind2) != eOk ||
        kind1 == OdDb::kNonPlanar || kind2 == OdDb::kNonPlanar) {
        return false;
    }
    // Two straight curves share a plane when their infinite lines cross or are parallel, so two
    // points on each are enough.
    if (kind1 == OdDb::kLinear && kind2 == OdDb::kLinear) {
        OdGePoint3d a1;
        OdGePoint3d a2;
        OdGePoint3d b1;
        OdGePoint3d b2;
        if (!getCurvePoints(curve1, a1, a2) || !getCurvePoints(curve2, b1, b2)) {
            return false;
        }
        return OdGeLine3d(a1, a2).isCoplanarWith(OdGeLine3d(b1, b2), OdGeContext::gTol);
    }
    // Exactly one curve is linear here. It lies in the other's plane when two distinct points of
    // it do.
    if (kind1 != kind2) {
        const OdDbCurve* linear = kind1 == OdDb::kLinear ? curve1 : curve2;
        const OdGePlane& plane = kind1 == OdDb::kLinear ? plane2 : plane1;
        OdGePoint3d p1;
        OdGePoint3d p2;
        getCurvePoints(linear, p1, p2);
        return plane.isOn(p1, OdGeContext::gTol) && plane.isOn(p2, OdGeContext::gTol);
    }
    const OdGeVector3d na = plane1.normal();
    const OdGeVector3d nb = plane2.normal();
    // For unit normals the cross product's length is the sine of the angle between them, so 1e-5
    // allows about 0.0006 degrees. Opposite normals pass this test and are turned away only by
    // sameSide.
    if (na.crossProduct(nb).length() >= 1e-5 || (sameSide && na.dotProduct(nb) <= 0.0)) {
        return false;
    }
    OdGePoint3d u;
    OdGePoint3d origin;
    OdGePoint3d v;
    // The planes are parallel by now, so one point of the first lying on the second shows that
    // they coincide.
    plane1.get(u, origin, v);
    return plane2.isOn(origin, OdGeContext::gTol);
}

// Entities that are not curves give false, and the direction of the normals is ignored.
bool isOnSamePlane(const OdDbEntity* entity1, const OdDbEntity* entity2) {
    const auto* c1 = kindOf<OdDbCurve>(entity1);
    const auto* c2 = kindOf<OdDbCurve>(entity2);
    return c1 && c2 && isCurveOnSamePanle(c1, c2, false);
}

// Measures against the normal of the current UCS. A line must be perpendicular to it, while a
// circle or arc needs its own normal parallel to it, in either direction. For other entities the
// world Z axis stands in, so their answer depends on the UCS alone.
bool isObjParallelXOY(const OdDbEntity* entity) {
    if (entity == nullptr) {
        return false;
    }
    OdGeVector3d n;
    ucsNormalVector(n);
    if (const auto* line = kindOf<OdDbLine>(entity)) {
        return (line->endPoint() - line->startPoint()).isPerpendicularTo(n, OdGeContext::gTol);
    }
    if (const auto* circle = kindOf<OdDbCircle>(entity)) {
        return circle->normal().isParallelTo(n, OdGeContext::gTol);
    }
    if (const auto* arc = kindOf<OdDbArc>(entity)) {
        return arc->normal().isParallelTo(n, OdGeContext::gTol);
    }
    return OdGeVector3d::kZAxis.isParallelTo(n, OdGeContext::gTol);
}

// The arc counts as its full circle: for the upper half of a unit circle, (0,-0.5) is still
// inside.
int isPntInsideArc(const OdDbArc* arc, const OdGePoint3d& point) {
    return insideOfConverted(arc, point);
}

int isPntInsideCircle(const OdDbCircle* circle, const OdGePoint3d& point) {
    return insideOfConverted(circle, point);
}

// An elliptical arc is likewise tested as the whole ellipse.
int isPntInsideEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& point) {
    return insideOfConverted(ellipse, point);
}

}  // namespace wyutads

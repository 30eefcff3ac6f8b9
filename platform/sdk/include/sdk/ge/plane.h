// An unbounded plane. OdGePlane(origin, normal) takes its axes by the arbitrary-axis rule
// (axis1 = normal.perpVector(), axis2 = normal x axis1), so planeToWorld of the plane and
// of its normal agree up to the origin.
#pragma once

#include <sdk/ge/planar_ent.h>

class OdGeLine3d;

class OdGePlane : public OdGePlanarEnt {
  public:
    OdGePlane();  // the XY plane
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
    // Through three points: axis1 towards uPnt, axis2 in the plane towards vPnt.
    OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
    // a x + b y + c z + d = 0
    OdGePlane(double a, double b, double c, double d);

    static const OdGePlane kXYPlane;
    static const OdGePlane kYZPlane;
    static const OdGePlane kZXPlane;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;

    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
    OdGePlane& set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
    OdGePlane& set(double a, double b, double c, double d);
    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

    // Positive on the side the normal points to.
    double signedDistanceTo(const OdGePoint3d& point) const;
    void getCoefficients(double& a, double& b, double& c, double& d) const;
    bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point,
                       const OdGeTol& tol = OdGeContext::gTol) const;
    bool intersectWith(const OdGePlane& plane, OdGeLine3d& line,
                       const OdGeTol& tol = OdGeContext::gTol) const;
};

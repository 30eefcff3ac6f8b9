// An unbounded planar surface with an origin and two orthonormal axes; the normal is
// axis1 x axis2.
#pragma once

#include <sdk/ge/entity3d.h>

class OdGeLinearEnt3d;

class OdGePlanarEnt : public OdGeEntity3d {
  public:
    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

    OdGePoint3d pointOnPlane() const { return m_origin; }
    OdGeVector3d normal() const { return m_axis1.crossProduct(m_axis2); }
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const;
    // The origin and the points one unit along each axis.
    void get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const;

    // Foot of the perpendicular.
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    double distanceTo(const OdGePoint3d& point) const;
    // Along projDir onto the plane; false when projDir is parallel to the plane.
    bool project(const OdGePoint3d& point, const OdGeVector3d& projDir, OdGePoint3d& projected,
                 const OdGeTol& tol = OdGeContext::gTol) const;

    bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeLinearEnt3d& line,
                           const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGePlanarEnt& plane,
                           const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;

  protected:
    OdGePlanarEnt();
    void setFrame(const OdGePoint3d& origin, const OdGeVector3d& axis1, const OdGeVector3d& axis2);

    OdGePoint3d m_origin;
    OdGeVector3d m_axis1;
    OdGeVector3d m_axis2;
};

// A half line from its base point; the parameter runs from 0 upwards.
#pragma once

#include <sdk/ge/linear_ent3d.h>

// A linear entity bounded at one end, which is why it overrides the interval and start point
// queries of its base. It adds no data members, so its state lives in the base classes. The set
// overloads take the same arguments as the two constructors with parameters.
class OdGeRay3d : public OdGeLinearEnt3d {
  public:
    OdGeRay3d();  // from the origin along X
    OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vector);
    // Only the type of the second argument tells this from the constructor above: an OdGePoint3d
    // is a second point, an OdGeVector3d a direction. Converting with asVector() therefore changes
    // the meaning.
    OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2);

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;

    OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& vector);
    OdGeRay3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

    void getInterval(OdGeInterval& interval) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool isDegenerate(OdGe::EntityId& degenerateType,
                      const OdGeTol& tol = OdGeContext::gTol) const override;
};

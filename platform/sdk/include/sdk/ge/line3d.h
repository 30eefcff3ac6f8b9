// An unbounded straight line; the parameter is unbounded both ways.
#pragma once

#include <sdk/ge/linear_ent3d.h>

// Adds no data of its own to the inherited point and vector. It overrides what sets an endless
// line apart from other straight curves: its interval, its reversal and its degeneracy test,
// besides kind, copying and equality.
class OdGeLine3d : public OdGeLinearEnt3d {
  public:
    OdGeLine3d();  // the X axis
    OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& vector);
    OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2);

    static const OdGeLine3d kXAxis;
    static const OdGeLine3d kYAxis;
    static const OdGeLine3d kZAxis;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;

    OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& vector);
    // The second argument's type decides its meaning: from (1, 1, 0), the vector (2, 1, 0) is
    // itself the direction, while the point (2, 1, 0) gives the direction (1, 0, 0).
    OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

    void getInterval(OdGeInterval& interval) const override;
    OdGeCurve3d& reverseParam() override;
    bool isDegenerate(OdGe::EntityId& degenerateType,
                      const OdGeTol& tol = OdGeContext::gTol) const override;
};

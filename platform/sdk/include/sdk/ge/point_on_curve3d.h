// A parameter on a curve and the point there. The curve is referenced, not owned.
#pragma once

#include <sdk/ge/entity3d.h>

class OdGeCurve3d;

class OdGePointOnCurve3d : public OdGeEntity3d {
  public:
    OdGePointOnCurve3d() = default;
    OdGePointOnCurve3d(const OdGeCurve3d& curve, double param);

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;

    const OdGeCurve3d* curve() const { return m_curve; }
    double parameter() const { return m_param; }
    // The point at the parameter; the origin without a curve.
    OdGePoint3d point() const;
    OdGePointOnCurve3d& setCurve(const OdGeCurve3d& curve);
    OdGePointOnCurve3d& setParameter(double param);

  private:
    const OdGeCurve3d* m_curve = nullptr;
    double m_param = 0.0;
};

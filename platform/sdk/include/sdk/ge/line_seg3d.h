// A bounded straight segment; the parameter runs from 0 at the start to 1 at the end.
#pragma once

#include <sdk/ge/linear_ent3d.h>

class OdGeLineSeg3d : public OdGeLinearEnt3d {
  public:
    OdGeLineSeg3d();  // from the origin to (1, 0, 0)
    OdGeLineSeg3d(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
    OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& vector);

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;

    OdGeLineSeg3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
    OdGeLineSeg3d& set(const OdGePoint3d& point, const OdGeVector3d& vector);

    OdGePoint3d startPoint() const { return m_point; }
    OdGePoint3d endPoint() const { return m_point + m_vector; }
    OdGePoint3d midPoint() const { return m_point + m_vector * 0.5; }
    double length() const { return m_vector.length(); }
    using OdGeLinearEnt3d::length;

    void getInterval(OdGeInterval& interval) const override;
    OdGeCurve3d& reverseParam() override;
    // Moves the ends to the interval's bounds (in the current parameter) and restores 0..1.
    bool setInterval(const OdGeInterval& interval) override;
    using OdGeCurve3d::setInterval;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    bool isDegenerate(OdGe::EntityId& degenerateType,
                      const OdGeTol& tol = OdGeContext::gTol) const override;
};

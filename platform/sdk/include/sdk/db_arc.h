// A circular arc in the plane of its normal, counter-clockwise about it from the start angle
// to the end angle (angles from the plane's X axis by the arbitrary-axis rule). Its
// parameter is the angle: from the start angle to the end angle, the end taken above the
// start.
#pragma once

#include <sdk/db_curve.h>
#include <sdk/ge/vector3d.h>

class OdDbArc : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDbArc);

  public:
    OdDbArc();
    OdDbArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle,
            const OdGeVector3d& normal = OdGeVector3d::kZAxis);
    ~OdDbArc() override;

    OdGePoint3d center() const;
    OdResult setCenter(const OdGePoint3d& center);
    double radius() const;
    OdResult setRadius(double radius);
    OdGeVector3d normal() const;
    OdResult setNormal(const OdGeVector3d& normal);
    // In [0, 2 pi).
    double startAngle() const;
    double endAngle() const;
    OdResult setStartAngle(double angle);
    OdResult setEndAngle(double angle);
    // The sweep, in (0, 2 pi].
    double totalAngle() const;

    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
    // The segment between the arc and its chord.
    OdResult getArea(double& area) const override;
    OdResult getOdGeCurve(OdGeCurve3d*& curve,
                          const OdGeTol& tol = OdGeContext::gTol) const override;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;

  protected:
    // The whole circle.
    OdResult getExtendedGeCurve(OdGeCurve3d*& curve) const override;

  private:
    OdGePoint3d m_center;
    double m_radius = 1.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_startAngle = 0.0;
    double m_endAngle = 3.14159265358979323846;
};
using OdDbArcPtr = OdSmartPtr<OdDbArc>;

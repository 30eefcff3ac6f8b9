// A whole circle in the plane of its normal; its parameter is the angle from the plane's X
// axis (arbitrary-axis rule), 0 to 2 pi.
#pragma once

#include <sdk/db_curve.h>
#include <sdk/ge/vector3d.h>

class OdDbCircle : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDbCircle);

  public:
    OdDbCircle();
    OdDbCircle(const OdGePoint3d& center, double radius,
               const OdGeVector3d& normal = OdGeVector3d::kZAxis);
    ~OdDbCircle() override;

    OdGePoint3d center() const;
    OdResult setCenter(const OdGePoint3d& center);
    double radius() const;
    // eInvalidInput for a radius that is not positive.
    OdResult setRadius(double radius);
    OdGeVector3d normal() const;
    // eInvalidInput for a zero normal; the normal is kept as a unit vector.
    OdResult setNormal(const OdGeVector3d& normal);

    bool isClosed() const override;
    bool isPeriodic() const override;
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
    OdResult getArea(double& area) const override;
    OdResult getOdGeCurve(OdGeCurve3d*& curve,
                          const OdGeTol& tol = OdGeContext::gTol) const override;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;

  private:
    OdGePoint3d m_center;
    double m_radius = 1.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;

// A straight segment between two world points; its parameter is the distance from the
// start.
#pragma once

#include <sdk/db_curve.h>
#include <sdk/ge/vector3d.h>

class OdDbLine : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDbLine);

  public:
    OdDbLine();
    OdDbLine(const OdGePoint3d& start, const OdGePoint3d& end);
    ~OdDbLine() override;

    OdGePoint3d startPoint() const;
    OdGePoint3d endPoint() const;
    OdResult setStartPoint(const OdGePoint3d& point);
    OdResult setEndPoint(const OdGePoint3d& point);
    OdGeVector3d normal() const;
    OdResult setNormal(const OdGeVector3d& normal);
    double thickness() const;
    OdResult setThickness(double thickness);

    bool isClosed() const override;
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
    // 0: a line encloses nothing.
    OdResult getArea(double& area) const override;
    OdResult getOdGeCurve(OdGeCurve3d*& curve,
                          const OdGeTol& tol = OdGeContext::gTol) const override;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;

  protected:
    OdResult getExtendedGeCurve(OdGeCurve3d*& curve) const override;

  private:
    OdGePoint3d m_start;
    OdGePoint3d m_end;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
using OdDbLinePtr = OdSmartPtr<OdDbLine>;

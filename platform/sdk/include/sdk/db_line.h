// A straight segment between two world points. Its parameter is the distance from the
// start point: 0 at the start, the length at the end.
#pragma once

#include <sdk/db_curve.h>
#include <sdk/ge/vector3d.h>

class OdDbLine : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDbLine);

  public:
    OdDbLine();  // from the origin to the origin
    OdDbLine(const OdGePoint3d& start, const OdGePoint3d& end);
    ~OdDbLine() override;

    OdGePoint3d startPoint() const;
    OdGePoint3d endPoint() const;
    OdResult setStartPoint(const OdGePoint3d& point);
    OdResult setEndPoint(const OdGePoint3d& point);
    // The extrusion direction (Z by default), the plane of getOffsetCurves.
    OdGeVector3d normal() const;
    OdResult setNormal(const OdGeVector3d& normal);  // eInvalidInput for a zero vector
    double thickness() const;
    OdResult setThickness(double thickness);

    bool isClosed() const override;
    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    // 0: a line encloses nothing.
    OdResult getArea(double& area) const override;
    // The segment (a zero-length one for a line without extent).
    OdResult getOdGeCurve(OdGeCurve3d*& curve,
                          const OdGeTol& tol = OdGeContext::gTol) const override;
    // In the plane of the line's normal.
    OdResult getOffsetCurves(double offsetDist, OdRxObjectPtrArray& offsetCurves) const override;
    // eNotApplicable when the line does not lie in a plane with that normal.
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;
    // kLinear: the plane of the line's normal when the line lies in it.
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    // The infinite line (eDegenerateGeometry for a line without extent).
    OdResult getExtendedGeCurve(OdGeCurve3d*& curve) const override;
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;

  private:
    OdGePoint3d m_start;
    OdGePoint3d m_end;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
using OdDbLinePtr = OdSmartPtr<OdDbLine>;

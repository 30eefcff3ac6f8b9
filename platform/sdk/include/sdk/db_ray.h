// Half-infinite and infinite straight lines. The parameter is the signed distance from the
// base point along the unit direction: a ray runs from 0 upwards, a construction line
// through all reals. Neither has an end point (eNotApplicable), nor a start point in the
// case of the construction line.
#pragma once

#include <sdk/db_curve.h>

namespace sdk::detail {

// What rays and construction lines share: a base point and a unit direction.
class OdDbStraightLine : public OdDbCurve {
  public:
    OdGePoint3d basePoint() const;
    // The unit direction.
    OdGeVector3d unitDir() const;
    // basePoint + unitDir.
    OdGePoint3d secondPoint() const;
    OdResult setBasePoint(const OdGePoint3d& point);
    // Normalised; eInvalidInput for a zero vector.
    OdResult setUnitDir(const OdGeVector3d& direction);
    OdResult setSecondPoint(const OdGePoint3d& point);

    bool isClosed() const override { return false; }
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getOffsetCurves(double offsetDist, OdRxObjectPtrArray& offsetCurves) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getArea(double& area) const override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult transformBy(const OdGeMatrix3d& transform) override;

  protected:
    OdDbStraightLine();
    ~OdDbStraightLine() override;
    // The same kind at another place (for offsets and projections).
    virtual OdDbCurve* makeLike(const OdGePoint3d& base, const OdGeVector3d& direction) const = 0;
    OdResult offsetLike(const OdGeVector3d& normal, double offsetDist,
                        OdRxObjectPtrArray& offsetCurves) const;
    OdResult projectLike(const OdGePlane& plane, OdDbCurve*& projectedCurve) const;
    void copyLike(const OdDbStraightLine& other);

    OdGePoint3d m_base;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
};

}  // namespace sdk::detail

class OdDbRay : public sdk::detail::OdDbStraightLine {
    RX_DECLARE_MEMBERS(OdDbRay);

  public:
    OdDbRay();  // from the origin along X
    ~OdDbRay() override;

    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    // Segments between the cuts and a ray from the last one.
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;
    OdDbCurve* makeLike(const OdGePoint3d& base, const OdGeVector3d& direction) const override;
};
using OdDbRayPtr = OdSmartPtr<OdDbRay>;

class OdDbXline : public sdk::detail::OdDbStraightLine {
    RX_DECLARE_MEMBERS(OdDbXline);

  public:
    OdDbXline();  // through the origin along X
    ~OdDbXline() override;

    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getStartParam(double& param) const override;
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    // A ray back from the first cut, segments between the cuts, a ray on from the last.
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;
    OdDbCurve* makeLike(const OdGePoint3d& base, const OdGeVector3d& direction) const override;
};
using OdDbXlinePtr = OdSmartPtr<OdDbXline>;

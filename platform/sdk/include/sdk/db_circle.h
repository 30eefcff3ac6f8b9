// A whole circle in the plane of its normal. Its parameter is the angle, counter-clockwise
// about the normal, from the plane's X axis (the normal's perpVector, by the arbitrary-axis
// rule): 0 to 2pi, wrapping.
#pragma once

#include <sdk/db_circular_curve.h>

class OdDbCircle : public sdk::detail::OdDbCircularCurve {
    RX_DECLARE_MEMBERS(OdDbCircle);

  public:
    OdDbCircle();  // unit circle about the origin, normal Z
    OdDbCircle(const OdGePoint3d& center, double radius,
               const OdGeVector3d& normal = OdGeVector3d::kZAxis);
    ~OdDbCircle() override;

    bool isClosed() const override;
    bool isPeriodic() const override;
    OdResult getArea(double& area) const override;
    // The circle grows for a positive distance when normal agrees with its own.
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    // Arcs between consecutive cuts, the last one over the seam; needs two cuts.
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    // A circle onto a parallel plane, else an ellipse; eNotApplicable seen edge-on.
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    // eInvalidInput for a transform that is not uniformly scaled and orthogonal (a circle
    // would not stay one).
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;
    double period() const override;
};
using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;

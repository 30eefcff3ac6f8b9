// A circular arc in the plane of its normal, counter-clockwise about it from the start angle
// to the end angle (angles from the plane's X axis by the arbitrary-axis rule, kept in
// [0, 2pi); equal angles make a full turn). Its parameter is the angle: from the start
// angle to the end angle, the end taken above the start.
#pragma once

#include <numbers>

#include <sdk/db_circular_curve.h>

class OdDbArc : public sdk::detail::OdDbCircularCurve {
    RX_DECLARE_MEMBERS(OdDbArc);

  public:
    OdDbArc();  // the upper half of the unit circle about the origin, normal Z
    OdDbArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle,
            const OdGeVector3d& normal = OdGeVector3d::kZAxis);
    ~OdDbArc() override;

    // In [0, 2 pi).
    double startAngle() const;
    double endAngle() const;
    OdResult setStartAngle(double angle);
    OdResult setEndAngle(double angle);
    // The sweep, in (0, 2 pi].
    double totalAngle() const;

    // The segment between the arc and its chord.
    OdResult getArea(double& area) const override;
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    // An arc onto a parallel plane, else an elliptical arc; eNotApplicable seen edge-on.
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    // The ends keep their places on the image; eInvalidInput for a transform that is not
    // uniformly scaled and orthogonal.
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    // Extended: the whole circle, its parameters still the arc's angles.
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;

  private:
    double m_startAngle = 0.0;
    double m_endAngle = std::numbers::pi;
};
using OdDbArcPtr = OdSmartPtr<OdDbArc>;

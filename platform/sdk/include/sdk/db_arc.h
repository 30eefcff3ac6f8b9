// A circular arc in the plane of its normal, counter-clockwise about it from the start angle
// to the end angle (angles from the plane's X axis by the arbitrary-axis rule, kept in
// [0, 2pi); equal angles make a full turn). Its parameter is the angle: from the start
// angle to the end angle, the end taken above the start.
#pragma once

#include <sdk/db_curve.h>
#include <sdk/ge/vector3d.h>

class OdDbArc : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDbArc);

  public:
    OdDbArc();  // the upper half of the unit circle about the origin, normal Z
    OdDbArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle,
            const OdGeVector3d& normal = OdGeVector3d::kZAxis);
    ~OdDbArc() override;

    OdGePoint3d center() const;
    OdResult setCenter(const OdGePoint3d& center);
    double radius() const;
    // eInvalidInput for a radius that is not positive.
    OdResult setRadius(double radius);
    OdGeVector3d normal() const;
    OdResult setNormal(const OdGeVector3d& normal);
    double thickness() const;
    OdResult setThickness(double thickness);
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
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    // The ends keep their places on the image; eInvalidInput for a transform that is not
    // uniformly scaled and orthogonal.
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    // Extended: the whole circle, its parameters still the arc's angles.
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;

  private:
    OdGePoint3d m_center;
    double m_radius = 1.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_startAngle = 0.0;
    double m_endAngle = 3.14159265358979323846;
    double m_thickness = 0.0;
};
using OdDbArcPtr = OdSmartPtr<OdDbArc>;

// An ellipse or elliptical arc: center + cos(t) majorAxis + sin(t) minorAxis, with
// minorAxis = radiusRatio (normal x majorAxis). Its angles are its parameters t (not polar
// angles), from the start angle to the end angle; 0 to 2pi is the full ellipse, whose
// parameter wraps.
#pragma once

#include <numbers>

#include <sdk/db_curve.h>

class OdDbEllipse : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDbEllipse);

  public:
    OdDbEllipse();  // the unit circle as an ellipse
    // majorAxis carries the major radius as its length; radiusRatio is minor / major.
    OdDbEllipse(const OdGePoint3d& center, const OdGeVector3d& unitNormal,
                const OdGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                double endAngle = 2 * std::numbers::pi);
    ~OdDbEllipse() override;

    // eInvalidInput for a zero normal or major axis, an axis not perpendicular to the
    // normal, or a ratio outside (0, 1].
    OdResult set(const OdGePoint3d& center, const OdGeVector3d& unitNormal,
                 const OdGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                 double endAngle = 2 * std::numbers::pi);

    OdGePoint3d center() const;
    OdResult setCenter(const OdGePoint3d& center);
    OdGeVector3d normal() const;
    OdGeVector3d majorAxis() const;
    OdGeVector3d minorAxis() const;
    double radiusRatio() const;
    OdResult setRadiusRatio(double ratio);
    double majorRadius() const;
    double minorRadius() const;
    double startAngle() const;
    double endAngle() const;
    // The start angle is kept in [0, 2pi); the end angle follows it within one turn above
    // (2pi above it when they are equal, the full ellipse).
    OdResult setStartAngle(double angle);
    OdResult setEndAngle(double angle);
    bool isFull() const;

    bool isClosed() const override;
    bool isPeriodic() const override;
    // Offsets are splines (an ellipse's offset is no ellipse).
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    // Elliptical arcs; a full ellipse needs two cuts.
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getArea(double& area) const override;
    // Any non-degenerate affine transform (an ellipse stays an ellipse).
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;
    double period() const override;

  private:
    OdGePoint3d m_center;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
    double m_ratio = 1.0;
    double m_startAngle = 0.0;
    double m_endAngle = 2 * std::numbers::pi;
};
using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;

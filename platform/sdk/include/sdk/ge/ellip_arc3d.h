// An elliptical arc or full ellipse: center + majorRadius cos t majorAxis + minorRadius
// sin t minorAxis. Its angles are its parameters t (not polar angles), from startAng to
// endAng (endAng > startAng, at most one turn apart). The normal is majorAxis x minorAxis.
#pragma once

#include <numbers>

#include <sdk/ge/curve3d.h>

class OdGeCircArc3d;

class OdGeEllipArc3d : public OdGeCurve3d {
  public:
    OdGeEllipArc3d();  // unit circle about the origin in the XY plane
    explicit OdGeEllipArc3d(const OdGeCircArc3d& arc);
    // Axes are normalised, and the minor axis made perpendicular to the major one.
    OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                   const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                   double startAng = 0.0, double endAng = 2 * std::numbers::pi);

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

    OdGePoint3d center() const { return m_center; }
    OdGeVector3d majorAxis() const { return m_major; }
    OdGeVector3d minorAxis() const { return m_minor; }
    double majorRadius() const { return m_majorRadius; }
    double minorRadius() const { return m_minorRadius; }
    OdGeVector3d normal() const { return m_major.crossProduct(m_minor); }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    OdGePoint3d startPoint() const;
    OdGePoint3d endPoint() const;
    bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeEllipArc3d& setCenter(const OdGePoint3d& center);
    OdGeEllipArc3d& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
    OdGeEllipArc3d& setMajorRadius(double radius);
    OdGeEllipArc3d& setMinorRadius(double radius);
    OdGeEllipArc3d& setAngles(double startAng, double endAng);
    OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                        const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                        double startAng = 0.0, double endAng = 2 * std::numbers::pi);
    OdGeEllipArc3d& set(const OdGeCircArc3d& arc);

    // Inside the full ellipse, after projecting the point into its plane.
    bool isInside(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

    void getInterval(OdGeInterval& interval) const override;
    OdGeCurve3d& reverseParam() override;
    bool setInterval(const OdGeInterval& interval) override;
    using OdGeCurve3d::setInterval;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    // Straight only when flattened to a segment (a radius of zero).
    bool isLinear(OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isDegenerate(OdGe::EntityId& degenerateType,
                      const OdGeTol& tol = OdGeContext::gTol) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                          OdGeCurve3dPtrArray& offsetCurveList,
                          OdGe::OffsetCrvExtType extensionType = OdGe::kFillet,
                          const OdGeTol& tol = OdGeContext::gTol) const override;

  protected:
    void evaluate(double param, int numDeriv, OdGePoint3d& point,
                  OdGeVector3d* derivs) const override;

  private:
    OdGePoint3d m_center;
    OdGeVector3d m_major = OdGeVector3d::kXAxis;
    OdGeVector3d m_minor = OdGeVector3d::kYAxis;
    double m_majorRadius = 1.0;
    double m_minorRadius = 1.0;
    double m_startAng = 0.0;
    double m_endAng = 2 * std::numbers::pi;
};

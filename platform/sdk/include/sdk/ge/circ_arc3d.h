// A circular arc or full circle. The parameter is the angle from refVec,
// counter-clockwise about the normal, from startAng to endAng (endAng > startAng, at most
// one turn apart; 0 to 2pi is the full circle).
#pragma once

#include <numbers>

#include <sdk/ge/curve3d.h>

class OdGeLinearEnt3d;

namespace odge::detail {
struct CircArcConstruction;
}  // namespace odge::detail

class OdGeCircArc3d : public OdGeCurve3d {
  public:
    OdGeCircArc3d();  // unit circle about the origin in the XY plane
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                  double radius, double startAng = 0.0, double endAng = 2 * std::numbers::pi);
    // The arc from startPoint through pnt to endPoint.
    OdGeCircArc3d(const OdGePoint3d& startPoint, const OdGePoint3d& pnt,
                  const OdGePoint3d& endPoint);

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

    OdGePoint3d center() const { return m_center; }
    OdGeVector3d normal() const { return m_normal; }
    OdGeVector3d refVec() const { return m_refVec; }
    double radius() const { return m_radius; }
    double startAng() const { return m_startAng; }
    double endAng() const { return m_endAng; }
    OdGePoint3d startPoint() const;
    OdGePoint3d endPoint() const;

    OdGeCircArc3d& setCenter(const OdGePoint3d& center);
    // refVec is made perpendicular to the normal.
    OdGeCircArc3d& setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec);
    OdGeCircArc3d& setRadius(double radius);
    OdGeCircArc3d& setAngles(double startAng, double endAng);
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
    OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal,
                       const OdGeVector3d& refVec, double radius, double startAng, double endAng);
    OdGeCircArc3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& pnt,
                       const OdGePoint3d& endPoint);
    OdGeCircArc3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& pnt,
                       const OdGePoint3d& endPoint, OdGe::ErrorCondition& status);
    // The circle of the given radius tangent to both curves, which must lie in one plane.
    // param1 and param2 come in as the parameters near which the tangency points are
    // wanted (the picks) and go out as the parameters of the tangency points. Of all such
    // circles the one whose tangency points lie nearest the picks is taken. The arc runs
    // counter-clockwise about its normal from the first tangency point to the second, the
    // shorter way. success is false, and the arc unchanged, when there is no such circle.
    OdGeCircArc3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double radius,
                       double& param1, double& param2, bool& success);

    // Inside the disc of the full circle, after projecting the point into its plane.
    bool isInside(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    // The tangent line at a point of the arc; false when the point is not on it.
    bool tangent(const OdGePoint3d& point, OdGeLine3d& line,
                 const OdGeTol& tol = OdGeContext::gTol) const;
    // Points where the line meets the arc (0, 1 or 2).
    bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                       const OdGeTol& tol = OdGeContext::gTol) const;
    bool intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                       const OdGeTol& tol = OdGeContext::gTol) const;

    void getInterval(OdGeInterval& interval) const override;
    OdGeCurve3d& reverseParam() override;
    bool setInterval(const OdGeInterval& interval) override;
    using OdGeCurve3d::setInterval;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isDegenerate(OdGe::EntityId& degenerateType,
                      const OdGeTol& tol = OdGeContext::gTol) const override;
    double length(double fromParam, double toParam,
                  double tol = OdGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         OdGePoint3dArray& pointArray, OdGeDoubleArray& paramArray) const override;
    using OdGeCurve3d::getSamplePoints;
    void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                          OdGeCurve3dPtrArray& offsetCurveList,
                          OdGe::OffsetCrvExtType extensionType = OdGe::kFillet,
                          const OdGeTol& tol = OdGeContext::gTol) const override;

  protected:
    void evaluate(double param, int numDeriv, OdGePoint3d& point,
                  OdGeVector3d* derivs) const override;

  private:
    friend struct odge::detail::CircArcConstruction;
    // The arc under a map of points and vectors (a matrix, or the identity without one).
    template <class Map>
    void placeBy(const Map& map);
    // The angle of a point about the centre, measured through the anchor.
    double angleOf(const OdGeVector3d& fromAnchor) const;
    void placeAnchor() { m_anchor = m_center + m_refVec * m_radius; }

    OdGePoint3d m_center;
    // The point at angle 0, kept as given where it is known (an arc through three points):
    // points are evaluated from it, so an arc of huge radius keeps the precision of its
    // points, not that of its far-off centre.
    OdGePoint3d m_anchor = OdGePoint3d(1, 0, 0);
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdGeVector3d m_refVec = OdGeVector3d::kXAxis;
    double m_radius = 1.0;
    double m_startAng = 0.0;
    double m_endAng = 2 * std::numbers::pi;
};

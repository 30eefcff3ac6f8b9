// A NURBS curve: degree, knots, control points and, when rational, weights.
//
// A periodic curve is stored unwrapped: its knots and control points describe an
// ordinary B-spline whose last degree control points repeat the first ones; the flag
// makes its parameter wrap with the interval's length as period.
//
// Fit data: a curve made from fit points interpolates them with a cubic through the
// points in order, parameterised by chord length. Only the directions of the end tangents
// matter (their lengths are scaled to the chord-length parameter). Interpolation meets
// any fit tolerance, which is kept only to be reported back.
#pragma once

#include <memory>

#include <sdk/ge/curve3d.h>
#include <sdk/ge/knot_vector.h>

class OdGeEllipArc3d;
class OdGeLineSeg3d;

namespace odge::detail {
struct NurbsCache;
}  // namespace odge::detail

class OdGeNurbCurve3d : public OdGeCurve3d {
  public:
    OdGeNurbCurve3d();
    OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                    bool isPeriodic = false);
    OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& weights, bool isPeriodic = false);
    // Interpolation of fit points; an undefined end tangent is left free.
    OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                    const OdGeVector3d& endTangent, bool startTangentDefined = true,
                    bool endTangentDefined = true, const OdGeTol& fitTolerance = OdGeContext::gTol);
    explicit OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints,
                             const OdGeTol& fitTolerance = OdGeContext::gTol);
    // Exact rational forms.
    explicit OdGeNurbCurve3d(const OdGeEllipArc3d& ellipse);
    explicit OdGeNurbCurve3d(const OdGeLineSeg3d& lineSeg);
    OdGeNurbCurve3d(const OdGeNurbCurve3d& other);
    OdGeNurbCurve3d& operator=(const OdGeNurbCurve3d& other);
    ~OdGeNurbCurve3d() override;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

    int degree() const { return m_degree; }
    int order() const { return m_degree + 1; }
    bool isRational() const;
    int numControlPoints() const { return static_cast<int>(m_controlPoints.size()); }
    OdGePoint3d controlPointAt(int index) const;
    OdGeNurbCurve3d& setControlPointAt(int index, const OdGePoint3d& point);
    int numKnots() const { return m_knots.length(); }
    double knotAt(int index) const { return m_knots[index]; }
    const OdGeKnotVector& knots() const { return m_knots; }
    int numWeights() const { return static_cast<int>(m_weights.size()); }
    double weightAt(int index) const;
    OdGeNurbCurve3d& setWeightAt(int index, double weight);
    double startParam() const;
    double endParam() const;
    OdGePoint3d startPoint() const;
    OdGePoint3d endPoint() const;

    void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                           OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;
    OdGeNurbCurve3d& set(int degree, const OdGeKnotVector& knots,
                         const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& weights,
                         bool isPeriodic = false);

    // Replaces the curve by the interpolation of the fit points. Fewer than two distinct
    // points leave the curve as it was.
    OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                const OdGeVector3d& endTangent,
                                const OdGeTol& fitTol = OdGeContext::gTol);
    OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints,
                                const OdGeTol& fitTol = OdGeContext::gTol);
    // False when the curve was not made from fit points.
    bool getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance, bool& tangentsExist,
                    OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
    bool hasFitData() const { return m_fitPoints.size() > 0; }
    int numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }
    bool getFitPointAt(int index, OdGePoint3d& point) const;
    bool getFitTolerance(OdGeTol& fitTolerance) const;
    bool getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
    // Forgets the fit data; the curve stays.
    bool purgeFitData();

    void getInterval(OdGeInterval& interval) const override;
    OdGeCurve3d& reverseParam() override;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;
    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPeriodic(double& period) const override;
    bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isDegenerate(OdGe::EntityId& degenerateType,
                      const OdGeTol& tol = OdGeContext::gTol) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    // Refined from two pieces per knot span, so no span's shape is skipped.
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
    friend struct odge::detail::NurbsCache;
    void changed();

    int m_degree = 0;
    bool m_periodic = false;
    OdGeKnotVector m_knots;
    OdGePoint3dArray m_controlPoints;
    OdGeDoubleArray m_weights;  // empty for a non-rational curve
    bool m_valid = false;       // degree, knots and control points make a curve

    OdGePoint3dArray m_fitPoints;
    OdGeVector3d m_startTangent;
    OdGeVector3d m_endTangent;
    OdGeTol m_fitTol;

    // The numerical kernel's copy of the curve, made on first need; shared by copies
    // until either changes.
    mutable std::shared_ptr<const odge::detail::NurbsCache> m_cache;
};

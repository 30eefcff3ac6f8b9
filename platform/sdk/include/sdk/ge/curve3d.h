// A parametric curve in 3D. The base class is a complete, empty curve (a point at the
// origin on the parameter interval [0, 0]) whose generic numerics work from evaluation
// alone; each concrete curve supplies its evaluation and, where it has one, exact code.
//
// Conventions:
// - paramOf(p) is the parameter of the point of the curve (as bounded) nearest to p.
// - length(t0, t1) is never negative: the length between the two parameters, except on a
//   periodic curve with t1 < t0, where it runs forward from t0 through the seam to t1.
// - getTrimmedOffset: a positive distance offsets to planeNormal x tangent, that is to
//   the left of the direction of travel seen from the tip of planeNormal. (The database
//   curves' getOffsetCurvesGivenPlaneNormal offsets a positive distance to
//   tangent x normal, the right.)
// - A periodic curve is a closed one whose parameter wraps: full circles and ellipses,
//   and NURBS curves made periodic; the period is its interval's length.
#pragma once

#include <sdk/ge/arrays.h>
#include <sdk/ge/entity3d.h>
#include <sdk/ge/interval.h>

class OdGeLine3d;
class OdGePointOnCurve3d;

namespace odge::detail {
struct CurveAccess;
}  // namespace odge::detail

class OdGeCurve3d : public OdGeEntity3d {
  public:
    OdGeCurve3d() = default;
    OdGeCurve3d(const OdGeCurve3d&) = default;
    OdGeCurve3d& operator=(const OdGeCurve3d&) = default;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;
    bool isEqualTo(const OdGeEntity3d& other,
                   const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    // With the parameter of the point when it is on the curve.
    bool isOn(const OdGePoint3d& point, double& param,
              const OdGeTol& tol = OdGeContext::gTol) const;
    // The parameter lies in the curve's interval.
    bool isOn(double param, const OdGeTol& tol = OdGeContext::gTol) const;

    virtual void getInterval(OdGeInterval& interval) const;
    void getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const;
    virtual OdGeCurve3d& reverseParam();
    // Back to the curve's natural interval; false when it has none to restore.
    virtual bool setInterval();
    // Trims or extends the curve to the interval; false when the curve cannot.
    virtual bool setInterval(const OdGeInterval& interval);

    virtual double distanceTo(const OdGePoint3d& point,
                              const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d closestPointTo(const OdGePoint3d& point,
                                       const OdGeTol& tol = OdGeContext::gTol) const;
    // The closest point with its parameter.
    void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pntOnCrv,
                           const OdGeTol& tol = OdGeContext::gTol) const;
    // The point of the curve nearest to the line through point along projectDirection
    // (closest in the view along that direction).
    virtual OdGePoint3d projClosestPointTo(const OdGePoint3d& point,
                                           const OdGeVector3d& projectDirection,
                                           const OdGeTol& tol = OdGeContext::gTol) const;
    void getProjClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                               OdGePointOnCurve3d& pntOnCrv,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

    virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isPeriodic(double& period) const;
    // A straight curve is planar too (in a plane containing it).
    virtual bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isLinear(OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    // True when the curve collapses to a simpler kind: kPointEnt3d for a point, kLineSeg3d
    // for a straight NURBS curve or an ellipse with one zero radius.
    virtual bool isDegenerate(OdGe::EntityId& degenerateType,
                              const OdGeTol& tol = OdGeContext::gTol) const;

    virtual double length(double fromParam, double toParam,
                          double tol = OdGeContext::gTol.equalPoint()) const;
    // The parameter at the given arc length from datumParam.
    virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                                 double tol = OdGeContext::gTol.equalPoint()) const;

    virtual bool hasStartPoint(OdGePoint3d& startPoint) const;
    virtual bool hasEndPoint(OdGePoint3d& endPoint) const;

    OdGePoint3d evalPoint(double param) const;
    // The point and its first numDeriv derivatives (derivatives is resized to numDeriv).
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const;

    // Points from fromParam to toParam whose chords deviate from the curve by at most
    // approxEps, with their parameters; both ends included.
    virtual void getSamplePoints(double fromParam, double toParam, double approxEps,
                                 OdGePoint3dArray& pointArray, OdGeDoubleArray& paramArray) const;
    // numSample points evenly spaced in parameter over the interval.
    void getSamplePoints(int numSample, OdGePoint3dArray& pointArray) const;

    // Offset curves in the plane with normal planeNormal (see the convention above),
    // appended to offsetCurveList; nothing is appended when the curve does not lie in
    // such a plane or the offset vanishes.
    virtual void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                  OdGeCurve3dPtrArray& offsetCurveList,
                                  OdGe::OffsetCrvExtType extensionType = OdGe::kFillet,
                                  const OdGeTol& tol = OdGeContext::gTol) const;

  protected:
    friend struct odge::detail::CurveAccess;
    // The kernel's evaluator: the point and up to three derivatives at param (derivs holds
    // numDeriv vectors). The base curve is the origin, all derivatives zero.
    virtual void evaluate(double param, int numDeriv, OdGePoint3d& point,
                          OdGeVector3d* derivs) const;
};

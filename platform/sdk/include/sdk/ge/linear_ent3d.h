// Base of straight curves: a point and a vector; the parameter t gives point + t vector.
#pragma once

#include <sdk/ge/curve3d.h>

// Straight curves share one representation, m_point + t * m_vector, on which the relations,
// projections and measurements declared here rest. Derived kinds differ in how much of the line
// they cover and report it through getInterval(), so the same two members serve an unbounded line
// and a segment. OdGeLine3d is only forward declared because its own header includes this one, and
// references to it need no more.
class OdGeLine3d;

class OdGeLinearEnt3d : public OdGeCurve3d {
  public:
    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

    OdGePoint3d pointOnLine() const { return m_point; }
    // Unit direction.
    OdGeVector3d direction() const { return m_vector.normal(); }
    void getLine(OdGeLine3d& line) const;

    bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeLinearEnt3d& line,
                           const OdGeTol& tol = OdGeContext::gTol) const;
    // On one infinite line.
    bool isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    // In one plane (parallel or meeting); the plane holds both.
    bool isCoplanarWith(const OdGeLinearEnt3d& line, OdGePlane& plane,
                        const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCoplanarWith(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    // The infinite line lies in the plane.
    bool isOn(const OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const;
    using OdGeCurve3d::isOn;
    // The meeting point of two non-parallel lines within their bounds; false when parallel,
    // skew (farther apart than equalPoint) or meeting outside either.
    bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPt,
                       const OdGeTol& tol = OdGeContext::gTol) const;
    bool intersectWith(const OdGePlane& plane, OdGePoint3d& intPt,
                       const OdGeTol& tol = OdGeContext::gTol) const;

    double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGePoint3d closestPointTo(const OdGePoint3d& point,
                               const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGePoint3d projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                                   const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool isLinear(OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const override;
    // Parameters count in multiples of m_vector, so a distance is the parameter difference times
    // the vector's length: with vector (3, 4, 0), going from 0 to 2 covers 10.
    double length(double fromParam, double toParam,
                  double tol = OdGeContext::gTol.equalPoint()) const override;
    // The inverse of length(): with vector (3, 4, 0), moving 10 from datumParam 1 gives 3, or -1
    // when posParamDir is false.
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = OdGeContext::gTol.equalPoint()) const override;
    void getSamplePoints(double fromParam, double toParam, double approxEps,
                         OdGePoint3dArray& pointArray, OdGeDoubleArray& paramArray) const override;
    using OdGeCurve3d::getSamplePoints;
    void getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                          OdGeCurve3dPtrArray& offsetCurveList,
                          OdGe::OffsetCrvExtType extensionType = OdGe::kFillet,
                          const OdGeTol& tol = OdGeContext::gTol) const override;

  protected:
    OdGeLinearEnt3d() = default;
    OdGeLinearEnt3d(const OdGePoint3d& point, const OdGeVector3d& vector)
        : m_point(point), m_vector(vector) {}
    // Position is linear in param, so the first derivative is m_vector everywhere, at its full
    // length, and higher derivatives are zero.
    void evaluate(double param, int numDeriv, OdGePoint3d& point,
                  OdGeVector3d* derivs) const override;

    // The point at parameter 0, which for a segment is its start. Sliding it along the line shifts
    // the parameter of each point.
    OdGePoint3d m_point;
    // Must keep its length, since a segment's end is m_point + m_vector; direction() normalises on
    // demand.
    OdGeVector3d m_vector = OdGeVector3d::kXAxis;
};

// The geometry of a database curve as a chain of kernel curves, with the linear map between
// the database curve's parameter and each piece's own.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <sdk/ge/curve3d.h>
#include <sdk/ge/plane.h>

namespace sdk::detail {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One piece: on [dbStart, dbEnd] of the database curve the kernel parameter is
// geOffset + geScale * param. A piece without a curve stands for a zero-length segment
// of a polyline, a single point.
struct ShapePiece {
    std::shared_ptr<const OdGeCurve3d> curve;
    OdGePoint3d point;
    double dbStart = 0.0;
    double dbEnd = 0.0;
    double geOffset = 0.0;
    double geScale = 1.0;

    double toGe(double param) const { return geOffset + geScale * param; }
    double toDb(double geParam) const { return (geParam - geOffset) / geScale; }
};

// Within this of a curve a point counts as on it: 1e-9, relative beyond unit distance from
// the origin (computed intersections carry rounding of that order).
double onCurveTolerance(const OdGePoint3d& point);

class CurveShape {
  public:
    CurveShape() = default;
    // A single curve whose kernel parameter equals the database parameter times geScale.
    CurveShape(std::shared_ptr<const OdGeCurve3d> curve, double dbStart, double dbEnd,
               double geScale = 1.0);

    // Kernel parameter t0 at database parameter dbStart, t1 at dbEnd.
    void addCurve(std::shared_ptr<const OdGeCurve3d> curve, double dbStart, double dbEnd, double t0,
                  double t1);
    // Kernel parameter geOffset + geScale * param on [dbStart, dbEnd] (either may be
    // infinite).
    void addLinear(std::shared_ptr<const OdGeCurve3d> curve, double dbStart, double dbEnd,
                   double geOffset, double geScale);
    void addPoint(const OdGePoint3d& point, double dbStart, double dbEnd);
    // Parameters of periodic curves wrap into [start, start + period).
    void setPeriod(double period) { m_period = period; }

    bool empty() const { return m_pieces.empty(); }
    const std::vector<ShapePiece>& pieces() const { return m_pieces; }
    double startParam() const { return m_pieces.front().dbStart; }
    double endParam() const { return m_pieces.back().dbEnd; }

    // The piece that holds the parameter (wrapped on a periodic curve, within a small
    // tolerance of the ends); null outside the range.
    const ShapePiece* pieceAt(double& param) const;
    bool pointAt(double param, OdGePoint3d& point) const;
    // Derivatives with respect to the database parameter.
    bool derivAt(double param, int order, OdGeVector3d& deriv) const;
    // The parameter of a point on the curve (the first piece it lies on).
    bool paramAt(const OdGePoint3d& point, double& param) const;
    OdGePoint3d closestPoint(const OdGePoint3d& point) const;
    OdGePoint3d projClosestPoint(const OdGePoint3d& point, const OdGeVector3d& direction) const;
    // Arc length from the start parameter; from parameter 0 on a curve unbounded below.
    bool distAt(double param, double& dist) const;
    bool paramAtDist(double dist, double& param) const;
    // Points along the whole curve, chords within approxEps of it; consecutive pieces
    // share their joint once.
    void samplePoints(double approxEps, OdGePoint3dArray& points) const;
    bool isBounded() const;

  private:
    std::vector<ShapePiece> m_pieces;
    double m_period = 0.0;
};

// Intersections of two chains, piece by piece, each point once. normal zero: in space;
// else both projected along it, points on the first chain.
void intersectShapes(const CurveShape& a, const CurveShape& b, const OdGeVector3d& normal,
                     OdGePoint3dArray& points);

// The plane of a set of points: kLinear (a plane holding the line) for points on one line,
// kPlanar, or kNonPlanar. Coincident points count as linear.
int planeOfPoints(const OdGePoint3dArray& points, OdGePlane& plane);

// Area of the polygon through the points (closed by its last edge), in whatever plane it
// lies: half the length of the summed cross products.
double polygonArea(const OdGePoint3dArray& points);

}  // namespace sdk::detail

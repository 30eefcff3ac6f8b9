// Curve-curve intersection internals. Curves are seen in a working plane (the projection
// plane, or the plane both curves lie in) as 2D parametric curves that keep their own
// parameters; solvers return parameter pairs, which the caller filters, merges and turns
// into points.
#pragma once

#include <sdk/ge/curve3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/point2d.h>

#include <cmath>
#include <optional>
#include <vector>

namespace odge::detail {

struct Hit {
    double t1;
    double t2;
};

// World to working-plane coordinates: x, y in the plane, z along its normal. The XY plane
// seen from +Z needs no matrix: its plane coordinates are the world's.
struct Frame {
    explicit Frame(const OdGeVector3d& normal)
        : flat(normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0),
          toPlane(flat ? OdGeMatrix3d() : OdGeMatrix3d::worldToPlane(normal)) {}
    OdGePoint2d map(const OdGePoint3d& p) const {
        if (flat) {
            return {p.x, p.y};
        }
        const OdGePoint3d q = toPlane * p;
        return {q.x, q.y};
    }
    OdGeVector2d map(const OdGeVector3d& v) const {
        if (flat) {
            return {v.x, v.y};
        }
        const OdGeVector3d q = toPlane * v;
        return {q.x, q.y};
    }
    OdGePoint3d toWorld(const OdGePoint3d& p) const { return flat ? p : toPlane.inverse() * p; }
    OdGePoint3d inPlane(const OdGePoint3d& p) const { return flat ? p : toPlane * p; }

    bool flat;
    OdGeMatrix3d toPlane;  // identity when flat
};

// A curve as seen in the working plane.
struct Curve2 {
    enum class Kind { Linear, Conic, Other };

    Curve2(const OdGeCurve3d& c, const Frame& f);

    OdGePoint2d at(double t) const;
    OdGeVector2d deriv(double t) const;
    OdGeVector2d deriv2(double t) const;
    // The point and both derivatives at once: the same values as at, deriv and deriv2,
    // with one evaluation of a general curve instead of three.
    void evalWithDerivs(double t, OdGePoint2d& point, OdGeVector2d& d1, OdGeVector2d& d2) const;
    // The point and first derivative at once, likewise.
    void evalWithDeriv(double t, OdGePoint2d& point, OdGeVector2d& d1) const;
    // Parameter of the point of a conic at q's angle in conic coordinates, put into the
    // curve's turn [lo, lo + 2pi).
    double conicParam(const OdGePoint2d& q) const;
    // The determinant of the conic's axes (u, v); none when the conic is too flat here to
    // be inverted.
    std::optional<double> axesDet() const {
        const double det = u.x * v.y - u.y * v.x;
        // Relative to the axes' size, so a tilted but usable conic is not refused.
        if (std::fabs(det) <= 1e-12 * (u.lengthSqrd() + v.lengthSqrd())) {
            return std::nullopt;
        }
        return det;
    }
    // Inverse of the conic's axis matrix applied to vec; false when the conic is flat here.
    bool conicCoords(const OdGeVector2d& vec, OdGeVector2d& w) const {
        const std::optional<double> det = axesDet();
        if (!det) {
            return false;
        }
        w.set((vec.x * v.y - vec.y * v.x) / *det, (u.x * vec.y - u.y * vec.x) / *det);
        return true;
    }

    const OdGeCurve3d* curve;
    const Frame* frame;
    Kind kind = Kind::Other;
    bool circle = false;  // a circle or an arc of one
    bool periodic = false;
    double lo = 0.0, hi = 0.0;
    bool boundedLo = true, boundedHi = true;
    // Linear: p + t d. Conic: c + u cos t + v sin t, evaluated from its point a0 at t = 0
    // (a huge circle's centre is known less precisely than its points).
    OdGePoint2d p;
    OdGeVector2d d;
    OdGePoint2d c;
    OdGeVector2d u, v;
    OdGePoint2d a0;
    // Sums of absolute coordinates of what the curve is drawn from, for bounds on the
    // rounding of its points: a line's point and vector, a conic's centre and four times
    // the sum of its radii.
    double baseSize = 0.0, spanSize = 0.0;
};

// True for a conic that is a circle in the working plane (not seen at a slant).
bool isPlaneCircle(const Curve2& c);

// What a direct answer holds: at most two crossings of a line and a conic, or of two
// circles, sorted by t1.
struct DirectHits {
    int count = 0;
    Hit hits[4];
};

// The hits of two simple lines or conics seen along normal (a unit vector), when every
// one is a clean crossing whose fate (ends, seam, ranges, merging, the final gap check)
// is certain: exactly what the general path reports, with parameters computed once in
// extended precision instead of found and polished in double. False when that is
// not certain; the general path must answer then.
bool intersectDirect(const OdGeCurve3d& c1, const OdGeCurve3d& c2, const OdGeInterval& range1,
                     const OdGeInterval& range2, const OdGeVector3d& normal, double ptol,
                     DirectHits& out);

namespace direct {
class Collector;
}

// Two conics that are not both circles of the working plane, for intersectDirect: true
// with every hit handed to hits when the fate of each is certain, false when the general
// path must answer. slack bounds the rounding of the gaps the general path evaluates.
bool intersectEllipses(const Curve2& a, const Curve2& b, double ptol, double slack,
                       direct::Collector& hits);

// Analytic solvers; every root and every near touch (gap within tol) is reported.
void intersectLineLine(const Curve2& a, const Curve2& b, std::vector<Hit>& hits);
void intersectLineConic(const Curve2& line, const Curve2& conic, double tol,
                        std::vector<Hit>& hits);  // t1 on the line
bool intersectConicConic(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits);
// Two circles in closed form; false when they are not both circles in the working plane,
// or are concentric.
bool intersectCircleCircle(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits);

// Gauss-Newton on |a(t1) - b(t2)|^2 from a solver's answer, each step kept only if it
// brings the points closer. Solvers work in coordinates (a conic's own, a spline's
// approximation) that can lose digits; this brings every answer to the curves' precision.
void polishHit(const Curve2& a, const Curve2& b, Hit& h);

// The numerical kernel in the working plane, for any pair.
void intersectKernel2d(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits);
// The numerical kernel in 3D for curves in no common plane.
void intersectKernel3d(const OdGeCurve3d& a, const OdGeCurve3d& b, double tol,
                       std::vector<Hit>& hits);

}  // namespace odge::detail

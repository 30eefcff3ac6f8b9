// A 3D point. Points are equal when their distance is at most equalPoint.
#pragma once

#include <sdk/ge/vector3d.h>

// Positions in space, with the same split between points and vectors as in 2D, plus scaling about
// the origin for weighted sums. Matrices and planes are named only through references, so forward
// declarations are enough here, and code that calls the transforms or projections needs the full
// types from their own headers. The two projections are const and return a new point, while the
// transforms return a reference for chaining.
class OdGeMatrix3d;
class OdGePlane;
class OdGePlanarEnt;

class OdGePoint3d {
  public:
    constexpr OdGePoint3d() : x(0.0), y(0.0), z(0.0) {}
    constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGePoint3d kOrigin;

    OdGePoint3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }

    OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    OdGeVector3d operator-(const OdGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    OdGePoint3d& operator+=(const OdGeVector3d& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    OdGePoint3d& operator-=(const OdGeVector3d& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    // Scaling about the origin, for barycentric sums.
    OdGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    OdGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Choosing the member by name avoids assuming that x, y and z can be walked as an array. Any
    // index but 0 and 1 selects z.
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    // Equality within a tolerance is not transitive: with 1e-10, points at x = 0, 0.8e-10 and
    // 1.6e-10 match their neighbours, but the outer two differ.
    bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

    // Needed in weighted sums, since points cannot be added: the midpoint of p = (2, 0, 0) and q =
    // (4, 0, 0) is p * 0.5 + (q * 0.5).asVector(), which is (3, 0, 0).
    OdGeVector3d asVector() const { return {x, y, z}; }
    double distanceTo(const OdGePoint3d& p) const;
    // Compare the result with a squared limit: (3, 4, 0) lies 25 from the origin by this measure,
    // not 5.
    double distSqrdTo(const OdGePoint3d& p) const { return (*this - p).lengthSqrd(); }
    bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;

    OdGePoint3d& transformBy(const OdGeMatrix3d& m);
    OdGePoint3d& setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p);
    OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis,
                          const OdGePoint3d& wrtPoint = kOrigin);
    OdGePoint3d& scaleBy(double factor, const OdGePoint3d& wrtPoint = kOrigin);
    OdGePoint3d& mirror(const OdGePlane& plane);
    // Foot of the perpendicular on the plane.
    OdGePoint3d orthoProject(const OdGePlane& plane) const;
    // Point of the plane reached from this point along dir; this point when dir is
    // parallel to the plane.
    OdGePoint3d project(const OdGePlane& plane, const OdGeVector3d& dir) const;

    double x, y, z;
};

// Defined after the class because a constexpr object needs the complete type; inline allows the
// definition in each source file that includes the header.
inline constexpr OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

inline OdGePoint3d operator*(double s, const OdGePoint3d& p) {
    return p * s;
}
OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);

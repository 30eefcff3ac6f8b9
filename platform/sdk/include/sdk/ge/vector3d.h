// A 3D vector (direction and length).
//
// Tolerances: lengths and equality use equalVector; parallelism and perpendicularity
// compare the sine and cosine of the angle between the unit vectors with equalVector.
// A zero-length vector (length <= equalVector) has no direction: it is parallel,
// perpendicular and codirectional to nothing, and normal() returns it unchanged.
//
// Arbitrary-axis rule (perpVector, plane matrices, OdGePlane(origin, normal)): for a unit
// normal N, if |N.x| < 1/64 and |N.y| < 1/64 then Ax = Wy x N, else Ax = Wz x N,
// normalised; Ay = N x Ax.
#pragma once

#include <sdk/ge/ge.h>
#include <sdk/ge/tol.h>

class OdGeMatrix3d;

class OdGeVector3d {
  public:
    constexpr OdGeVector3d() : x(0.0), y(0.0), z(0.0) {}
    constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGeVector3d kIdentity;  // the zero vector
    static const OdGeVector3d kXAxis;
    static const OdGeVector3d kYAxis;
    static const OdGeVector3d kZAxis;

    OdGeVector3d& set(double xx, double yy, double zz) {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }

    OdGeVector3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    OdGeVector3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    OdGeVector3d operator-() const { return {-x, -y, -z}; }
    OdGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    OdGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    OdGeVector3d& operator+=(const OdGeVector3d& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    OdGeVector3d& operator-=(const OdGeVector3d& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    OdGeVector3d& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    OdGeVector3d& operator/=(double s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    // Exact comparison with OdGeContext::gTol.
    bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }

    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    OdGeVector3d crossProduct(const OdGeVector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }

    // Unit vector in this direction; a zero-length vector comes back unchanged.
    OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;
    OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
    OdGeVector3d& normalize(const OdGeTol& tol, OdGe::ErrorCondition& status);
    OdGeVector3d& negate() { return *this = -*this; }

    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
    bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
    bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;

    // Angle in [0, pi].
    double angleTo(const OdGeVector3d& v) const;
    // Angle in [0, 2pi): counter-clockwise from this vector to v when seen from the tip of
    // ref, that is 2pi - angleTo(v) when ref . (this x v) < 0.
    double angleTo(const OdGeVector3d& v, const OdGeVector3d& ref) const;

    // Rotation by angle (radians, right-handed) about axis.
    OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
    // Reflection in the plane through the origin with the given normal.
    OdGeVector3d& mirror(const OdGeVector3d& normalToPlane);
    // Unit vector perpendicular to this one by the arbitrary-axis rule; zero for zero.
    OdGeVector3d perpVector() const;
    // Component of this vector in the plane with the given normal.
    OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;

    // Applies the linear part of the matrix (no translation).
    OdGeVector3d& transformBy(const OdGeMatrix3d& m);
    OdGeVector3d& setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v);

    double x, y, z;
};

// Constant-initialised, so other files' static initialisers may use them.
inline constexpr OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
inline constexpr OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
inline constexpr OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
inline constexpr OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);

inline OdGeVector3d operator*(double s, const OdGeVector3d& v) {
    return v * s;
}
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);

// A 2D vector. Tolerances as for OdGeVector3d.
#pragma once

#include <sdk/ge/tol.h>

// Displacements and directions in the plane, stored as two public doubles with no unit-length
// guarantee. The arithmetic is inline and exact comparison is not offered: the equality operators
// go through isEqualTo with the default tolerance. Code that needs a unit vector asks for it
// through normal() or normalize().
class OdGeVector2d {
  public:
    constexpr OdGeVector2d() : x(0.0), y(0.0) {}
    constexpr OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGeVector2d kIdentity;  // the zero vector
    static const OdGeVector2d kXAxis;
    static const OdGeVector2d kYAxis;

    OdGeVector2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    OdGeVector2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
    OdGeVector2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
    OdGeVector2d operator-() const { return {-x, -y}; }
    OdGeVector2d operator*(double s) const { return {x * s, y * s}; }
    // Each component is divided directly, with no test of s, so the caller must rule out a zero
    // divisor.
    OdGeVector2d operator/(double s) const { return {x / s, y / s}; }
    OdGeVector2d& operator+=(const OdGeVector2d& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    OdGeVector2d& operator-=(const OdGeVector2d& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    OdGeVector2d& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }
    bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }

    double length() const;
    // Saves the square root when only comparing sizes; the limit must then be squared too, so (3,
    // 4) gives 25 against a limit of 5 * 5.
    double lengthSqrd() const { return x * x + y * y; }
    // Equals the product of both lengths and the cosine between them, so it is a cosine only for
    // unit vectors. The sign still tells the side: (1, 0) with (-2, 5) gives -2, an angle above 90
    // degrees.
    double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
    // z component of the 3D cross product.
    double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
    // Angle from the X axis, in [0, 2pi).
    double angle() const;
    // Angle in [0, pi].
    double angleTo(const OdGeVector2d& v) const;
    OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const;
    // Changes this vector, whereas normal() is const and leaves it alone. The tolerance decides
    // which lengths count as zero.
    OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol);
    OdGeVector2d& rotateBy(double angle);
    // This vector turned by +90 degrees.
    OdGeVector2d perpVector() const { return {-y, x}; }

    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
    bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    // The test is on the angle's sine, not on the raw cross product: (1, 0) and (1000, 1e-8) have
    // a cross product of 1e-8 but a sine of about 1e-11, within 1e-10.
    bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const;

    double x, y;
};

// The identity of addition: v + kIdentity leaves v as it is.
inline constexpr OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
inline constexpr OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
inline constexpr OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);

// Lets the factor stand on the left; forwarding to the member keeps both orders identical.
inline OdGeVector2d operator*(double s, const OdGeVector2d& v) {
    return v * s;
}

// Scale factors along X, Y and Z.
#pragma once

#include <sdk/ge/tol.h>

class OdGeMatrix3d;

class OdGeScale3d {
  public:
    constexpr OdGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
    constexpr explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    static const OdGeScale3d kIdentity;

    OdGeScale3d& set(double x, double y, double z) {
        sx = x;
        sy = y;
        sz = z;
        return *this;
    }
    OdGeScale3d operator*(const OdGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    OdGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
    OdGeScale3d& operator*=(const OdGeScale3d& s) { return *this = *this * s; }
    OdGeScale3d& operator*=(double f) { return *this = *this * f; }
    double operator[](int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    double& operator[](int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }
    bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }

    OdGeScale3d inverse() const { return {1.0 / sx, 1.0 / sy, 1.0 / sz}; }
    // Factors compared with equalVector.
    bool isEqualTo(const OdGeScale3d& s, const OdGeTol& tol = OdGeContext::gTol) const;
    // All three factors equal within equalVector.
    bool isProportional(const OdGeTol& tol = OdGeContext::gTol) const;

    void getMatrix(OdGeMatrix3d& m) const;
    // The lengths of the columns of the matrix's linear part; the Z factor is negative when
    // the matrix mirrors (negative determinant).
    OdGeScale3d& extractScale(const OdGeMatrix3d& m);

    double sx, sy, sz;
};

inline constexpr OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);

inline OdGeScale3d operator*(double f, const OdGeScale3d& s) {
    return s * f;
}

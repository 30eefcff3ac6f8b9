// A 2D point. Points are equal when their distance is at most equalPoint.
#pragma once

#include <sdk/ge/vector2d.h>

// Keeps positions apart from displacements: adding or subtracting an OdGeVector2d moves a point,
// and subtracting two points gives the vector between them. Two points cannot be added; asVector()
// is the explicit way to treat a position as a displacement from the origin. The changing calls
// return a reference to a point so that they chain.
class OdGePoint2d {
  public:
    constexpr OdGePoint2d() : x(0.0), y(0.0) {}
    constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGePoint2d kOrigin;

    OdGePoint2d& set(double xx, double yy) {
        x = xx;
        y = yy;
        return *this;
    }
    OdGePoint2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
    OdGePoint2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
    // The result runs from p to this point: (5, 1) - (2, 3) is (3, -2).
    OdGeVector2d operator-(const OdGePoint2d& p) const { return {x - p.x, y - p.y}; }
    OdGePoint2d& operator+=(const OdGeVector2d& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    OdGePoint2d& operator-=(const OdGeVector2d& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // Index 0 selects x; any other value selects y.
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }
    bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

    OdGeVector2d asVector() const { return {x, y}; }
    double distanceTo(const OdGePoint2d& p) const;
    bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
    OdGePoint2d& rotateBy(double angle, const OdGePoint2d& wrtPoint = kOrigin);
    OdGePoint2d& scaleBy(double factor, const OdGePoint2d& wrtPoint = kOrigin);

    double x, y;
};

inline constexpr OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);

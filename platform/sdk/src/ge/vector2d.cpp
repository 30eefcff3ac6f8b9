/*
 * Measures, compares and moves plane vectors and points. The vector tests reduce to a length
 * compared with a tolerance, and the point methods subtract to get a vector, let it do the work
 * and add the base point back.
 */
#include <sdk/ge/point2d.h>
#include <sdk/ge/vector2d.h>

#include <cmath>
#include <numbers>

double OdGeVector2d::length() const {
    return std::hypot(x, y);
}

// atan2 gives -pi to pi, so a negative result is moved up a full turn: (0, -1) gives -pi/2,
// returned as 3*pi/2.
double OdGeVector2d::angle() const {
    const double a = std::atan2(y, x);
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

// The absolute value drops the turning direction, so the result lies between 0 and pi.
double OdGeVector2d::angleTo(const OdGeVector2d& v) const {
    return std::atan2(std::fabs(crossProduct(v)), dotProduct(v));
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const {
    const double len = length();
    // A vector too short to have a direction comes back unchanged, which avoids dividing by zero;
    // callers cannot assume unit length.
    return len <= tol.equalVector() ? *this : *this / len;
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol) {
    return *this = normal(tol);
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return set(c * x - s * y, s * x + c * y);
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const {
    return length() <= tol.equalVector();
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) {
        return false;
    }
    // The cross product of unit vectors is the sine of their angle, so opposite directions also
    // count as parallel.
    return std::fabs(normal().crossProduct(v.normal())) <= tol.equalVector();
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) {
        return false;
    }
    return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

double OdGePoint2d::distanceTo(const OdGePoint2d& p) const {
    return (*this - p).length();
}

bool OdGePoint2d::isEqualTo(const OdGePoint2d& p, const OdGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint).rotateBy(angle);
}

OdGePoint2d& OdGePoint2d::scaleBy(double factor, const OdGePoint2d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}

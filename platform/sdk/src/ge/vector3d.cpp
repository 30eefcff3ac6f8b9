/*
 * Does the direction arithmetic for space vectors: lengths, tolerance tests, angles, mirroring,
 * projection and matrix transforms. Most operations first reduce a direction to unit length
 * through normal(), which hands a near-zero vector back unchanged. Rotation and the matrix
 * operator both end in setToProduct.
 */
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/vector3d.h>

#include <cmath>
#include <numbers>

double OdGeVector3d::length() const {
    return std::sqrt(lengthSqrd());
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const {
    const double len = length();
    if (len <= tol.equalVector()) {
        return *this;
    }
    return *this / len;
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol) {
    return *this = normal(tol);
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol, OdGe::ErrorCondition& status) {
    // The status must be taken before normalizing, while the original length is still there; a
    // degenerate vector is left as it was.
    status = isZeroLength(tol) ? OdGe::kDegenerateGeometry : OdGe::kOk;
    return normalize(tol);
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const {
    return length() <= tol.equalVector();
}

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) {
        return false;
    }
    // The sine of the angle between the directions.
    return normal().crossProduct(v.normal()).length() <= tol.equalVector();
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const {
    // Parallel also accepts opposite vectors, so the sign of the dot product separates the two
    // cases.
    return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) {
        return false;
    }
    return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const {
    // atan2 keeps full precision near 0 and pi, where acos of the dot product does not.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

// Measures the angle as seen along ref, up to a full turn. From (1, 0, 0) to (0, 1, 0) the cross
// product is (0, 0, 1), so ref (0, 0, 1) gives pi/2 and ref (0, 0, -1) gives 3*pi/2.
double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& ref) const {
    const double a = angleTo(v);
    if (ref.dotProduct(crossProduct(v)) < 0.0) {
        return 2.0 * std::numbers::pi - a;
    }
    return a;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
    return transformBy(OdGeMatrix3d::rotation(angle, axis));
}

OdGeVector3d& OdGeVector3d::mirror(const OdGeVector3d& normalToPlane) {
    const OdGeVector3d n = normalToPlane.normal();
    // Taking away the normal component once lands on the plane, twice on its far side: (1, 2, 3)
    // with normal (0, 0, 5) becomes (1, 2, -3).
    return *this -= n * (2.0 * dotProduct(n));
}

OdGeVector3d OdGeVector3d::perpVector() const {
    const OdGeVector3d n = normal();
    constexpr double kArbitraryAxisBound = 1.0 / 64.0;
    // Close to the Z axis a cross product with Z would nearly vanish, so Y is used instead: (0, 0,
    // 5) gives (1, 0, 0). A zero vector yields zero.
    if (std::fabs(n.x) < kArbitraryAxisBound && std::fabs(n.y) < kArbitraryAxisBound) {
        return kYAxis.crossProduct(n).normal();
    }
    return kZAxis.crossProduct(n).normal();
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const {
    const OdGeVector3d n = planeNormal.normal();
    return *this - n * dotProduct(n);
}

OdGeVector3d& OdGeVector3d::setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v) {
    // The copy is needed because transformBy passes this same vector as v, and writing x would
    // spoil the sums for y and z.
    const OdGeVector3d s = v;
    x = m.entry[0][0] * s.x + m.entry[0][1] * s.y + m.entry[0][2] * s.z;
    y = m.entry[1][0] * s.x + m.entry[1][1] * s.y + m.entry[1][2] * s.z;
    z = m.entry[2][0] * s.x + m.entry[2][1] * s.y + m.entry[2][2] * s.z;
    return *this;
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m) {
    return setToProduct(m, *this);
}

OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v) {
    OdGeVector3d r;
    return r.setToProduct(m, v);
}

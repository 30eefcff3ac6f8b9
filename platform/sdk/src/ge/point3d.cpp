/*
 * Implements point comparison, transformation and projection. Rotation and mirroring build a
 * matrix and pass through setToProduct, while scaling works directly on the offset from the fixed
 * point, and projections are delegated to the plane.
 */
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>
#include <sdk/ge/point3d.h>

#include <cmath>

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const {
    return (*this - p).length();
}

bool OdGePoint3d::isEqualTo(const OdGePoint3d& p, const OdGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

OdGePoint3d& OdGePoint3d::setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p) {
    // The copy is needed because transformBy passes this same point as p, and x would be
    // overwritten before y and z are computed.
    const OdGePoint3d s = p;
    const double(*e)[4] = m.entry;
    double w = e[3][0] * s.x + e[3][1] * s.y + e[3][2] * s.z + e[3][3];
    x = e[0][0] * s.x + e[0][1] * s.y + e[0][2] * s.z + e[0][3];
    y = e[1][0] * s.x + e[1][1] * s.y + e[1][2] * s.z + e[1][3];
    z = e[2][0] * s.x + e[2][1] * s.y + e[2][2] * s.z + e[2][3];
    // Projective matrices divide by w; affine ones have w == 1.
    if (w != 1.0 && w != 0.0) {
        x /= w;
        y /= w;
        z /= w;
    }
    return *this;
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m) {
    return setToProduct(m, *this);
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis,
                                   const OdGePoint3d& wrtPoint) {
    return transformBy(OdGeMatrix3d::rotation(angle, axis, wrtPoint));
}

OdGePoint3d& OdGePoint3d::scaleBy(double factor, const OdGePoint3d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}

OdGePoint3d& OdGePoint3d::mirror(const OdGePlane& plane) {
    return transformBy(OdGeMatrix3d::mirroring(plane));
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlane& plane) const {
    return plane.closestPointTo(*this);
}

OdGePoint3d OdGePoint3d::project(const OdGePlane& plane, const OdGeVector3d& dir) const {
    // Starting from the point itself means that a direction parallel to the plane, which the plane
    // refuses, returns the point unmoved.
    OdGePoint3d r = *this;
    plane.project(*this, dir, r);
    return r;
}

OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p) {
    OdGePoint3d r;
    return r.setToProduct(m, p);
}

/*
 * Relates planes to lines and to each other by comparing normals with directions; a line lying in
 * the plane therefore counts as parallel to it.
 */
#include <sdk/ge/line3d.h>
#include <sdk/ge/plane.h>

bool OdGePlanarEnt::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
    return normal().isPerpendicularTo(line.direction(), tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
    return normal().isParallelTo(line.direction(), tol);
}

bool OdGePlane::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point,
                              const OdGeTol& tol) const {
    return line.intersectWith(*this, point, tol);
}

bool OdGePlane::intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTol& tol) const {
    const OdGeVector3d n1 = normal(), n2 = plane.normal();
    const OdGeVector3d dir = n1.crossProduct(n2);
    // Both normals are unit vectors, so this length is the sine of the angle between the planes.
    if (dir.length() <= tol.equalVector()) {
        return false;
    }
    // The point of the line nearest the origin solves n1.x = d1, n2.x = d2, dir.x = 0.
    const double d1 = n1.dotProduct(pointOnPlane().asVector());
    // For x = 2 and y = 3, dir is Z and the two terms are X * 2 and Y * 3, so p is (2,3,0).
    const double d2 = n2.dotProduct(plane.pointOnPlane().asVector());
    const OdGeVector3d p =
        (n2.crossProduct(dir) * d1 + dir.crossProduct(n1) * d2) / dir.lengthSqrd();
    line.set(OdGePoint3d::kOrigin + p, dir.normal());
    return true;
}

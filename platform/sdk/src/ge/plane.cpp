/*
 * Represents a plane by an origin and two in-plane axes, and answers distance, projection and
 * comparison queries through the normal. Every change of orientation goes through setFrame, which
 * makes the axes unit length and perpendicular. The queries depend on that, since they use dot
 * products with the normal directly as distances. Input that defines no orientation leaves the
 * previous axes in place instead of reporting an error.
 */
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>

#include <cmath>

OdGePlanarEnt::OdGePlanarEnt() : m_axis1(OdGeVector3d::kXAxis), m_axis2(OdGeVector3d::kYAxis) {}

// The first axis keeps its direction and the second only picks the side. With (2,0,0) and (1,3,0),
// u is (1,0,0), n is (0,0,1) and the stored second axis becomes n x u = (0,1,0). Parallel axes
// give a zero cross product and count as degenerate.
void OdGePlanarEnt::setFrame(const OdGePoint3d& origin, const OdGeVector3d& axis1,
                             const OdGeVector3d& axis2) {
    const OdGeVector3d u = axis1.normal();
    const OdGeVector3d n = u.crossProduct(axis2).normal();
    if (u.isZeroLength() || n.isZeroLength()) {
        // Degenerate axes: keep the previous orientation and move only the origin.
        m_origin = origin;
        return;
    }
    m_origin = origin;
    m_axis1 = u;
    m_axis2 = n.crossProduct(u);
}

bool OdGePlanarEnt::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kPlanarEnt || entType == OdGe::kSurface ||
           OdGeEntity3d::isKindOf(entType);
}

OdGe::EntityId OdGePlanarEnt::type() const {
    return OdGe::kPlanarEnt;
}

bool OdGePlanarEnt::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
    return distanceTo(point) <= tol.equalPoint();
}

// The mapped axes go back through setFrame because shear or uneven scaling would leave them skewed
// or of the wrong length. A matrix that flattens them moves only the origin.
OdGeEntity3d& OdGePlanarEnt::transformBy(const OdGeMatrix3d& xfm) {
    OdGePoint3d o = m_origin;
    o.transformBy(xfm);
    setFrame(o, xfm * m_axis1, xfm * m_axis2);
    return *this;
}

void OdGePlanarEnt::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1,
                                   OdGeVector3d& axis2) const {
    origin = m_origin;
    axis1 = m_axis1;
    axis2 = m_axis2;
}

// The points lie one unit along each axis, in the order the three-point set takes them, so passing
// them back rebuilds the same frame.
void OdGePlanarEnt::get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const {
    origin = m_origin;
    uPnt = m_origin + m_axis1;
    vPnt = m_origin + m_axis2;
}

// Removes the offset along the unit normal: for the plane z = 2, the point (1,1,5) is 3 away and
// lands on (1,1,2).
OdGePoint3d OdGePlanarEnt::closestPointTo(const OdGePoint3d& point, const OdGeTol&) const {
    const OdGeVector3d n = normal();
    return point - n * (point - m_origin).dotProduct(n);
}

double OdGePlanarEnt::distanceTo(const OdGePoint3d& point) const {
    return std::fabs((point - m_origin).dotProduct(normal()));
}

// Slides the point along projDir, forwards or backwards, until it meets the plane. From (0,0,2)
// along (1,0,-1) onto z = 0, the offset -2 over den -0.707 gives a travel of 2.83, ending at
// (2,0,0). A direction nearly within the plane would make den vanish, so it returns false and
// leaves projected alone.
bool OdGePlanarEnt::project(const OdGePoint3d& point, const OdGeVector3d& projDir,
                            OdGePoint3d& projected, const OdGeTol& tol) const {
    const OdGeVector3d n = normal();
    const OdGeVector3d d = projDir.normal(tol);
    const double den = d.dotProduct(n);
    if (d.isZeroLength(tol) || std::fabs(den) <= tol.equalVector()) {
        return false;
    }
    projected = point + d * ((m_origin - point).dotProduct(n) / den);
    return true;
}

bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
    return normal().isParallelTo(plane.normal(), tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
    return normal().isPerpendicularTo(plane.normal(), tol);
}

// Once the planes are parallel, testing a single point of the other one is enough.
bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
    return isParallelTo(plane, tol) && isOn(plane.m_origin, tol);
}

// The axes of these constants follow the cycle X, Y, Z, X, so each cross product is the positive
// third axis; X before Z in the last one would give -Y.
const OdGePlane OdGePlane::kXYPlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis,
                                    OdGeVector3d::kYAxis);
const OdGePlane OdGePlane::kYZPlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis,
                                    OdGeVector3d::kZAxis);
const OdGePlane OdGePlane::kZXPlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis,
                                    OdGeVector3d::kXAxis);

OdGePlane::OdGePlane() = default;

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) {
    set(origin, normal);
}

OdGePlane::OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt) {
    set(uPnt, origin, vPnt);
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis,
                     const OdGeVector3d& vAxis) {
    set(origin, uAxis, vAxis);
}

OdGePlane::OdGePlane(double a, double b, double c, double d) {
    set(a, b, c, d);
}

bool OdGePlane::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kPlane || OdGePlanarEnt::isKindOf(entType);
}

OdGe::EntityId OdGePlane::type() const {
    return OdGe::kPlane;
}

OdGeEntity3d* OdGePlane::copy() const {
    return new OdGePlane(*this);
}

// The origin and the in-plane axes may differ between equal planes. The type check must come
// first, as it makes the cast valid.
bool OdGePlane::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const {
    if (other.type() != OdGe::kPlane) {
        return false;
    }
    return isCoplanarTo(static_cast<const OdGePlane&>(other), tol);
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal) {
    const OdGeVector3d n = normal.normal();
    if (n.isZeroLength()) {
        m_origin = origin;
        return *this;
    }
    // A normal leaves the in-plane rotation open, so perpVector picks it. Taking n x u as the
    // second axis makes u x (n x u) equal n, which preserves the requested side.
    const OdGeVector3d u = n.perpVector();
    setFrame(origin, u, n.crossProduct(u));
    return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& uPnt, const OdGePoint3d& origin,
                          const OdGePoint3d& vPnt) {
    setFrame(origin, uPnt - origin, vPnt - origin);
    return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis,
                          const OdGeVector3d& vAxis) {
    setFrame(origin, uAxis, vAxis);
    return *this;
}

// Takes the plane ax + by + cz + d = 0 with a normal of any length. For (0,0,2,-6), len2 is 4 and
// the factor 1.5, giving the origin (0,0,3). With a zero normal even the origin stays unchanged.
OdGePlane& OdGePlane::set(double a, double b, double c, double d) {
    const OdGeVector3d n(a, b, c);
    const double len2 = n.lengthSqrd();
    if (len2 == 0.0) {
        return *this;
    }
    // The point of the plane nearest the origin.
    return set(OdGePoint3d::kOrigin + n * (-d / len2), n);
}

double OdGePlane::signedDistanceTo(const OdGePoint3d& point) const {
    return (point - m_origin).dotProduct(normal());
}

// The coefficients come from the unit normal, so a plane set from (0,0,2,-6) returns (0,0,1,-3),
// and inserting a point yields its signed distance.
void OdGePlane::getCoefficients(double& a, double& b, double& c, double& d) const {
    const OdGeVector3d n = normal();
    a = n.x;
    b = n.y;
    c = n.z;
    d = -n.dotProduct(m_origin.asVector());
}

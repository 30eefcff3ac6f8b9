/*
 * Models a half-line as a start point and a direction, with parameters running from 0 upwards
 * without end. The direction is stored as given, not normalised, so its length survives and a zero
 * vector is accepted until isDegenerate is asked.
 */
#include <sdk/ge/ray3d.h>

OdGeRay3d::OdGeRay3d() = default;

OdGeRay3d::OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vector)
    : OdGeLinearEnt3d(point, vector) {}

OdGeRay3d::OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2)
    : OdGeLinearEnt3d(point1, point2 - point1) {}

bool OdGeRay3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kRay3d || OdGeLinearEnt3d::isKindOf(entType);
}

OdGe::EntityId OdGeRay3d::type() const {
    return OdGe::kRay3d;
}

OdGeEntity3d* OdGeRay3d::copy() const {
    return new OdGeRay3d(*this);
}

// Start and sense must agree but the direction's length does not matter: (1,0,0) and (2,0,0) from
// one point are equal, (-1,0,0) is not.
bool OdGeRay3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const {
    if (other.type() != OdGe::kRay3d) {
        return false;
    }
    const OdGeRay3d& r = static_cast<const OdGeRay3d&>(other);
    return m_point.isEqualTo(r.m_point, tol) && m_vector.isCodirectionalTo(r.m_vector, tol);
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& point, const OdGeVector3d& vector) {
    m_point = point;
    m_vector = vector;
    return *this;
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2) {
    return set(point1, point2 - point1);
}

void OdGeRay3d::getInterval(OdGeInterval& interval) const {
    interval.set(true, 0.0);
}

bool OdGeRay3d::hasStartPoint(OdGePoint3d& startPoint) const {
    startPoint = m_point;
    return true;
}

// Without a direction the ray shrinks to its start point. degenerateType is written only in that
// case.
bool OdGeRay3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
    if (!m_vector.isZeroLength(tol)) {
        return false;
    }
    degenerateType = OdGe::kPointEnt3d;
    return true;
}

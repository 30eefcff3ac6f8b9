/*
 * Specialises the shared linear entity as a finite segment, stored as a start point and the full
 * vector to the end. The parameter therefore runs from 0 at the start to 1 at the end, whatever
 * the length, and the base class clamps or rejects against that range.
 */
#include <sdk/ge/line_seg3d.h>

OdGeLineSeg3d::OdGeLineSeg3d() = default;

OdGeLineSeg3d::OdGeLineSeg3d(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint)
    : OdGeLinearEnt3d(startPoint, endPoint - startPoint) {}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& vector)
    : OdGeLinearEnt3d(point, vector) {}

bool OdGeLineSeg3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kLineSeg3d || OdGeLinearEnt3d::isKindOf(entType);
}

OdGe::EntityId OdGeLineSeg3d::type() const {
    return OdGe::kLineSeg3d;
}

OdGeEntity3d* OdGeLineSeg3d::copy() const {
    return new OdGeLineSeg3d(*this);
}

bool OdGeLineSeg3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const {
    if (other.type() != OdGe::kLineSeg3d) {
        return false;
    }
    const OdGeLineSeg3d& s = static_cast<const OdGeLineSeg3d&>(other);
    // Ends are compared in order, so a segment and its reverse differ unless it is shorter than
    // the tolerance.
    return startPoint().isEqualTo(s.startPoint(), tol) && endPoint().isEqualTo(s.endPoint(), tol);
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint) {
    m_point = startPoint;
    m_vector = endPoint - startPoint;
    return *this;
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& point, const OdGeVector3d& vector) {
    m_point = point;
    m_vector = vector;
    return *this;
}

void OdGeLineSeg3d::getInterval(OdGeInterval& interval) const {
    interval.set(0.0, 1.0);
}

OdGeCurve3d& OdGeLineSeg3d::reverseParam() {
    // The end is read before the vector flips, while both members still describe the old segment.
    m_point = endPoint();
    m_vector = -m_vector;
    return *this;
}

bool OdGeLineSeg3d::setInterval(const OdGeInterval& interval) {
    if (!interval.isBounded()) {
        return false;
    }
    // Both new ends are computed from the old members before set() overwrites them. A segment from
    // x = 0 to x = 10 with interval 0.2 to 0.5 becomes x = 2 to x = 5, and its parameter then runs
    // from 0 to 1 again.
    const OdGePoint3d s = m_point + m_vector * interval.lowerBound();
    const OdGePoint3d e = m_point + m_vector * interval.upperBound();
    set(s, e);
    return true;
}

bool OdGeLineSeg3d::hasStartPoint(OdGePoint3d& startPoint) const {
    startPoint = m_point;
    return true;
}

bool OdGeLineSeg3d::hasEndPoint(OdGePoint3d& endPoint) const {
    endPoint = this->endPoint();
    return true;
}

bool OdGeLineSeg3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
    // The stored vector is the whole segment, so its length is compared with the point tolerance.
    if (m_vector.length() > tol.equalPoint()) {
        return false;
    }
    degenerateType = OdGe::kPointEnt3d;
    return true;
}

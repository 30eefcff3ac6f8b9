/*
 * Specialises the shared linear entity as a line without ends. The base class does the geometry
 * and asks getInterval() for limits; because that reports an open range here, its clamping and
 * range checks let every parameter through.
 */
#include <sdk/ge/line3d.h>

const OdGeLine3d OdGeLine3d::kXAxis(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis);
const OdGeLine3d OdGeLine3d::kYAxis(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis);
const OdGeLine3d OdGeLine3d::kZAxis(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);

OdGeLine3d::OdGeLine3d() = default;

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& vector)
    : OdGeLinearEnt3d(point, vector) {}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2)
    : OdGeLinearEnt3d(point1, point2 - point1) {}

bool OdGeLine3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kLine3d || OdGeLinearEnt3d::isKindOf(entType);
}

OdGe::EntityId OdGeLine3d::type() const {
    return OdGe::kLine3d;
}

OdGeEntity3d* OdGeLine3d::copy() const {
    return new OdGeLine3d(*this);
}

bool OdGeLine3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const {
    // The type test must come first, since the cast is valid only for a line. Equality concerns
    // the carrier, so lines with different base points on the same carrier are equal.
    return other.type() == OdGe::kLine3d &&
           isColinearTo(static_cast<const OdGeLine3d&>(other), tol);
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& vector) {
    m_point = point;
    m_vector = vector;
    return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2) {
    return set(point1, point2 - point1);
}

void OdGeLine3d::getInterval(OdGeInterval& interval) const {
    interval.set();
}

OdGeCurve3d& OdGeLine3d::reverseParam() {
    // The base point stays at parameter 0; what was at t is now at -t.
    m_vector = -m_vector;
    return *this;
}

bool OdGeLine3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
    if (!m_vector.isZeroLength(tol)) {
        return false;
    }
    // The output is written only when the result is true.
    degenerateType = OdGe::kPointEnt3d;
    return true;
}

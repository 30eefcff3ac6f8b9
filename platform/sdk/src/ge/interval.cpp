/*
 * Represents a parameter range whose two ends can each be bounded or open, and tests values and
 * other ranges against it. A flag per side says whether the stored bound counts, so the membership
 * and equality tests look at the flag before using the number.
 */
#include <sdk/ge/interval.h>

#include <cmath>

OdGeInterval::OdGeInterval(double lower, double upper, double tol) : m_tol(tol) {
    set(lower, upper);
}

OdGeInterval::OdGeInterval(bool boundedBelow, double bound, double tol) : m_tol(tol) {
    set(boundedBelow, bound);
}

double OdGeInterval::element() const {
    if (m_boundedBelow) {
        return m_lower;
    }
    return m_boundedAbove ? m_upper : 0.0;
}

OdGeInterval& OdGeInterval::set(bool boundedBelow, double bound) {
    m_boundedBelow = boundedBelow;
    m_boundedAbove = !boundedBelow;
    // Both fields receive the value, but only the flagged side counts: set(true, 5.0) means 5 and
    // upwards.
    m_lower = m_upper = bound;
    return *this;
}

OdGeInterval& OdGeInterval::set() {
    m_boundedBelow = m_boundedAbove = false;
    m_lower = m_upper = 0.0;
    return *this;
}

OdGeInterval& OdGeInterval::setLower(double lower) {
    m_lower = lower;
    m_boundedBelow = true;
    return *this;
}

OdGeInterval& OdGeInterval::setUpper(double upper) {
    m_upper = upper;
    m_boundedAbove = true;
    return *this;
}

bool OdGeInterval::isSingleton() const {
    return isBounded() && std::fabs(m_upper - m_lower) <= m_tol;
}

bool OdGeInterval::contains(double value) const {
    // The tolerance widens the range: with bounds 0 and 1 and m_tol 0.1, 1.05 is still inside.
    if (m_boundedBelow && value < m_lower - m_tol) {
        return false;
    }
    return !(m_boundedAbove && value > m_upper + m_tol);
}

bool OdGeInterval::isEqualTo(const OdGeInterval& other) const {
    // Openness must match exactly; the tolerance applies only to bounds both ranges have.
    if (m_boundedBelow != other.m_boundedBelow || m_boundedAbove != other.m_boundedAbove) {
        return false;
    }
    if (m_boundedBelow && std::fabs(m_lower - other.m_lower) > m_tol) {
        return false;
    }
    return !(m_boundedAbove && std::fabs(m_upper - other.m_upper) > m_tol);
}

// A parameter interval, possibly unbounded on either side. Values within the interval's
// own tolerance of a bound count as inside.
#pragma once

class OdGeInterval {
  public:
    explicit OdGeInterval(double tol = 1.e-12) : m_tol(tol) {}  // unbounded
    OdGeInterval(double lower, double upper, double tol = 1.e-12);
    // Bounded on one side only: below by bound when boundedBelow, else above.
    OdGeInterval(bool boundedBelow, double bound, double tol = 1.e-12);

    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    void getBounds(double& lower, double& upper) const {
        lower = m_lower;
        upper = m_upper;
    }
    double element() const;  // the lower bound, else the upper, else 0
    // Upper minus lower; -1 for an interval unbounded on either side.
    double length() const { return isBounded() ? m_upper - m_lower : -1.0; }
    double tolerance() const { return m_tol; }

    // Bounds given in either order make the same interval.
    OdGeInterval& set(double lower, double upper) {
        m_lower = lower < upper ? lower : upper;
        m_upper = lower < upper ? upper : lower;
        m_boundedBelow = m_boundedAbove = true;
        return *this;
    }
    OdGeInterval& set(bool boundedBelow, double bound);
    OdGeInterval& set();  // unbounded
    OdGeInterval& setLower(double lower);
    OdGeInterval& setUpper(double upper);
    OdGeInterval& setTolerance(double tol) {
        m_tol = tol;
        return *this;
    }

    bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
    bool isBoundedAbove() const { return m_boundedAbove; }
    bool isBoundedBelow() const { return m_boundedBelow; }
    bool isUnBounded() const { return !m_boundedBelow && !m_boundedAbove; }
    bool isSingleton() const;
    bool contains(double value) const;
    bool isEqualTo(const OdGeInterval& other) const;
    bool operator==(const OdGeInterval& other) const { return isEqualTo(other); }
    bool operator!=(const OdGeInterval& other) const { return !isEqualTo(other); }

  private:
    double m_lower = 0.0;
    double m_upper = 0.0;
    double m_tol;
    bool m_boundedBelow = false;
    bool m_boundedAbove = false;
};

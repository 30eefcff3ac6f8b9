/*
 * Stores a sequence of knots with a comparison tolerance and answers questions about its range,
 * spans and repeated values. The code does not sort: start and end are simply the first and last
 * entries, and repeats are grouped by adjacency, so callers must supply and insert knots in
 * ascending order for these results to hold.
 */
#include <sdk/ge/knot_vector.h>

#include <cmath>

OdGeKnotVector::OdGeKnotVector(double tol) : m_tol(tol) {}

OdGeKnotVector::OdGeKnotVector(int size, const double knots[], double tol) : m_tol(tol) {
    set(size, knots, tol);
}

OdGeKnotVector::OdGeKnotVector(const OdGeDoubleArray& knots, double tol)
    : m_knots(knots), m_tol(tol) {}

double OdGeKnotVector::startParam() const {
    // An empty vector also yields 0.0, which looks like a real knot at zero, so contains() checks
    // for emptiness before it uses the range.
    return isEmpty() ? 0.0 : m_knots[0];
}

double OdGeKnotVector::endParam() const {
    return isEmpty() ? 0.0 : m_knots[m_knots.size() - 1];
}

int OdGeKnotVector::multiplicityAt(int i) const {
    if (i < 0 || i >= length()) {
        return 0;
    }
    const double k = m_knots[static_cast<std::size_t>(i)];
    int m = 0;
    // The whole vector is scanned and compared with knot i itself, so any index in a run gives the
    // same count: in {0, 0, 0, 1}, index 1 gives 3.
    for (std::size_t j = 0; j < m_knots.size(); ++j) {
        if (std::fabs(m_knots[j] - k) <= m_tol) {
            ++m;
        }
    }
    return m;
}

int OdGeKnotVector::numIntervals() const {
    OdGeDoubleArray distinct;
    getDistinctKnots(distinct);
    // Spans lie between neighbouring distinct knots: {0, 0, 1, 2, 2} reduces to 0, 1, 2 and gives
    // 2. A single distinct value has no span.
    return distinct.size() > 1 ? static_cast<int>(distinct.size()) - 1 : 0;
}

void OdGeKnotVector::getDistinctKnots(OdGeDoubleArray& knots, OdGeIntArray* multiplicity) const {
    knots.clear();
    if (multiplicity) {
        multiplicity->clear();
    }
    for (std::size_t i = 0; i < m_knots.size(); ++i) {
        // The comparison is with the first knot of the current group, not the previous entry, so
        // small steps cannot chain together: with tolerance 0.1, the knots 0, 0.08, 0.16 give 0
        // (twice) and 0.16.
        if (knots.size() > 0 && std::fabs(m_knots[i] - knots[knots.size() - 1]) <= m_tol) {
            if (multiplicity) {
                (*multiplicity)[multiplicity->size() - 1] += 1;
            }
            continue;
        }
        knots.push_back(m_knots[i]);
        if (multiplicity) {
            multiplicity->push_back(1);
        }
    }
}

bool OdGeKnotVector::contains(double param) const {
    return !isEmpty() && param >= startParam() - m_tol && param <= endParam() + m_tol;
}

bool OdGeKnotVector::isOn(double knot) const {
    for (std::size_t i = 0; i < m_knots.size(); ++i) {
        if (std::fabs(m_knots[i] - knot) <= m_tol) {
            return true;
        }
    }
    return false;
}

bool OdGeKnotVector::isEqualTo(const OdGeKnotVector& other) const {
    if (m_knots.size() != other.m_knots.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_knots.size(); ++i) {
        if (std::fabs(m_knots[i] - other.m_knots[i]) > m_tol) {
            return false;
        }
    }
    return true;
}

OdGeKnotVector& OdGeKnotVector::set(int size, const double knots[], double tol) {
    m_tol = tol;
    m_knots.clear();
    for (int i = 0; i < size; ++i) {
        m_knots.push_back(knots[i]);
    }
    return *this;
}

OdGeKnotVector& OdGeKnotVector::set(const OdGeDoubleArray& knots, double tol) {
    m_tol = tol;
    m_knots = knots;
    return *this;
}

OdGeKnotVector& OdGeKnotVector::append(double knot) {
    m_knots.push_back(knot);
    return *this;
}

OdGeKnotVector& OdGeKnotVector::insertAt(int index, double knot, int multiplicity) {
    // An index equal to length() is valid and means appending; other out-of-range input leaves the
    // vector unchanged.
    if (index < 0 || index > length() || multiplicity <= 0) {
        return *this;
    }
    OdGeDoubleArray out;
    for (int i = 0; i < length(); ++i) {
        if (i == index) {
            for (int m = 0; m < multiplicity; ++m) {
                out.push_back(knot);
            }
        }
        out.push_back(m_knots[static_cast<std::size_t>(i)]);
    }
    // The loop above stops before index length(), so insertion at the end is done here.
    if (index == length()) {
        for (int m = 0; m < multiplicity; ++m) {
            out.push_back(knot);
        }
    }
    m_knots = out;
    return *this;
}

OdGeKnotVector& OdGeKnotVector::setLogicalLength(int size) {
    m_knots.resize(static_cast<std::size_t>(size < 0 ? 0 : size));
    return *this;
}

OdGeKnotVector& OdGeKnotVector::reverse() {
    const double a = startParam(), b = endParam();
    OdGeDoubleArray out;
    for (std::size_t i = m_knots.size(); i-- > 0;) {
        // Mirroring each value within the same range keeps both the ends and the ascending order:
        // {0, 1, 4} becomes {0, 3, 4}.
        out.push_back(a + b - m_knots[i]);
    }
    m_knots = out;
    return *this;
}

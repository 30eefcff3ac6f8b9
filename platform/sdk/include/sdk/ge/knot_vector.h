// The knot sequence of a B-spline. Knots closer than the vector's tolerance count as one
// (for multiplicities and distinct knots).
#pragma once

#include <sdk/ge/arrays.h>

class OdGeKnotVector {
  public:
    explicit OdGeKnotVector(double tol = 1.e-9);
    OdGeKnotVector(int size, const double knots[], double tol = 1.e-9);
    explicit OdGeKnotVector(const OdGeDoubleArray& knots, double tol = 1.e-9);

    double operator[](int i) const { return m_knots[static_cast<std::size_t>(i)]; }
    double& operator[](int i) { return m_knots[static_cast<std::size_t>(i)]; }
    int length() const { return static_cast<int>(m_knots.size()); }
    bool isEmpty() const { return m_knots.size() == 0; }
    double startParam() const;
    double endParam() const;
    double tolerance() const { return m_tol; }
    OdGeKnotVector& setTolerance(double tol) {
        m_tol = tol;
        return *this;
    }

    // Number of knots equal to knot i within the tolerance.
    int multiplicityAt(int i) const;
    int numIntervals() const;
    void getDistinctKnots(OdGeDoubleArray& knots, OdGeIntArray* multiplicity = nullptr) const;
    bool contains(double param) const;  // within [startParam, endParam]
    bool isOn(double knot) const;       // equal to a knot
    bool isEqualTo(const OdGeKnotVector& other) const;

    OdGeKnotVector& set(int size, const double knots[], double tol = 1.e-9);
    OdGeKnotVector& set(const OdGeDoubleArray& knots, double tol = 1.e-9);
    OdGeKnotVector& append(double knot);
    OdGeKnotVector& insertAt(int index, double knot, int multiplicity = 1);
    OdGeKnotVector& setLogicalLength(int size);
    // a + b - k in reverse order, for a reversed curve.
    OdGeKnotVector& reverse();
    const OdGeDoubleArray& getArray() const { return m_knots; }

  private:
    OdGeDoubleArray m_knots;
    double m_tol;
};

// Tolerances of the geometry kernel.
//
// Convention fixed for the whole kernel: OdGeTol(a, b) holds the vector tolerance a
// (equalVector: lengths and angle sines of directions) and the point tolerance b
// (equalPoint: distances between points). OdGeTol(t) sets both to t.
#pragma once

class OdGeTol {
  public:
    OdGeTol(double t = 1.e-10) : m_vector(t), m_point(t) {}
    OdGeTol(double vectorTol, double pointTol) : m_vector(vectorTol), m_point(pointTol) {}

    double equalPoint() const { return m_point; }
    double equalVector() const { return m_vector; }
    void setEqualPoint(double t) { m_point = t; }
    void setEqualVector(double t) { m_vector = t; }

  private:
    double m_vector;
    double m_point;
};

// Process-wide defaults of the kernel.
struct OdGeContext {
    // 1e-10 for points and vectors; geometry calls take it unless told otherwise.
    static OdGeTol gTol;
};

// An axis-aligned box. A new box is invalid (minimum (1e20, 1e20, 1e20), maximum
// (-1e20, -1e20, -1e20)) until a point is added.
#pragma once

#include <sdk/ge/point3d.h>

class OdGeMatrix3d;

class OdGeExtents3d {
  public:
    OdGeExtents3d();
    OdGeExtents3d(const OdGePoint3d& min, const OdGePoint3d& max) : m_min(min), m_max(max) {}

    static const OdGeExtents3d kInvalid;

    const OdGePoint3d& minPoint() const { return m_min; }
    const OdGePoint3d& maxPoint() const { return m_max; }
    void set(const OdGePoint3d& min, const OdGePoint3d& max) {
        m_min = min;
        m_max = max;
    }
    // The box spanned by two opposite corners in any order.
    void comparingSet(const OdGePoint3d& p1, const OdGePoint3d& p2);
    OdGeExtents3d& addPoint(const OdGePoint3d& p);
    OdGeExtents3d& addExt(const OdGeExtents3d& e);
    bool isValidExtents() const;
    void expandBy(const OdGeVector3d& v);
    // The box of the eight transformed corners.
    void transformBy(const OdGeMatrix3d& m);
    OdGePoint3d center() const;
    bool contains(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;
    bool contains(const OdGeExtents3d& e, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isDisjoint(const OdGeExtents3d& e, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isEqualTo(const OdGeExtents3d& e, const OdGeTol& tol = OdGeContext::gTol) const;

  private:
    OdGePoint3d m_min;
    OdGePoint3d m_max;
};

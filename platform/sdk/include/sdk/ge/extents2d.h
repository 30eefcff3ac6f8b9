// An axis-aligned rectangle, invalid (minimum 1e20, maximum -1e20) until a point is added.
#pragma once

#include <sdk/ge/point2d.h>

// Holds just the two corners and hands them out by const reference, so a reference taken from
// minPoint() or maxPoint() shows later changes to the rectangle.
class OdGeExtents2d {
  public:
    OdGeExtents2d();
    OdGeExtents2d(const OdGePoint2d& min, const OdGePoint2d& max) : m_min(min), m_max(max) {}

    static const OdGeExtents2d kInvalid;

    const OdGePoint2d& minPoint() const { return m_min; }
    const OdGePoint2d& maxPoint() const { return m_max; }
    // Corners are stored as given, not sorted: set((5, 0), (2, 3)) leaves a minimum x of 5 above a
    // maximum x of 2.
    void set(const OdGePoint2d& min, const OdGePoint2d& max) {
        m_min = min;
        m_max = max;
    }
    void comparingSet(const OdGePoint2d& p1, const OdGePoint2d& p2);
    OdGeExtents2d& addPoint(const OdGePoint2d& p);
    OdGeExtents2d& addExt(const OdGeExtents2d& e);
    bool isValidExtents() const;
    void expandBy(const OdGeVector2d& v);
    OdGePoint2d center() const;
    bool contains(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isDisjoint(const OdGeExtents2d& e, const OdGeTol& tol = OdGeContext::gTol) const;

  private:
    OdGePoint2d m_min;
    OdGePoint2d m_max;
};

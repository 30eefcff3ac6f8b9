/*
 * Keeps axis-aligned boxes in 3D and 2D that grow to enclose points and other boxes. An empty box
 * is stored inverted, with its minimum above its maximum, and isValidExtents detects that state.
 * Adding and transforming check it first, so the empty marker never leaks into a real box.
 */
#include <sdk/ge/extents2d.h>
#include <sdk/ge/extents3d.h>
#include <sdk/ge/matrix3d.h>

#include <algorithm>

namespace {
// Used as +1e20 for the minimum and -1e20 for the maximum, which makes a new box inverted on each
// axis.
constexpr double kInvalidBound = 1.e20;
}  // namespace

const OdGeExtents3d OdGeExtents3d::kInvalid;
const OdGeExtents2d OdGeExtents2d::kInvalid;

OdGeExtents3d::OdGeExtents3d()
    : m_min(kInvalidBound, kInvalidBound, kInvalidBound),
      m_max(-kInvalidBound, -kInvalidBound, -kInvalidBound) {}

void OdGeExtents3d::comparingSet(const OdGePoint3d& p1, const OdGePoint3d& p2) {
    // Each axis is sorted on its own, so any two opposite corners will do: (5, 1, 0) and (2, 3, 0)
    // give (2, 1, 0) to (5, 3, 0). Earlier contents are replaced.
    m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
    m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& p) {
    // The first point becomes both corners, a valid box of zero size. Taking it directly keeps
    // even coordinates beyond 1e20 exact.
    if (!isValidExtents()) {
        m_min = m_max = p;
        return *this;
    }
    m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
    return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& e) {
    // Adding the corners of an empty box would stretch this one to the 1e20 markers.
    if (e.isValidExtents()) {
        addPoint(e.m_min);
        addPoint(e.m_max);
    }
    return *this;
}

bool OdGeExtents3d::isValidExtents() const {
    return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
}

void OdGeExtents3d::expandBy(const OdGeVector3d& v) {
    if (isValidExtents()) {
        addPoint(m_min + v);
        addPoint(m_max + v);
    }
}

void OdGeExtents3d::transformBy(const OdGeMatrix3d& m) {
    if (!isValidExtents()) {
        return;
    }
    // The corners are saved because the box is emptied before it is rebuilt.
    const OdGePoint3d lo = m_min;
    const OdGePoint3d hi = m_max;
    *this = OdGeExtents3d();
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis: i = 5 gives hi.x, lo.y, hi.z. All eight corners are needed
        // since a rotation can bring any of them to an extreme.
        OdGePoint3d corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        addPoint(corner.transformBy(m));
    }
}

OdGePoint3d OdGeExtents3d::center() const {
    // An empty box yields the origin, because its markers cancel; check validity first if that
    // matters.
    return {(m_min.x + m_max.x) / 2, (m_min.y + m_max.y) / 2, (m_min.z + m_max.z) / 2};
}

bool OdGeExtents3d::contains(const OdGePoint3d& p, const OdGeTol& tol) const {
    const double t = tol.equalPoint();
    return p.x >= m_min.x - t && p.x <= m_max.x + t && p.y >= m_min.y - t && p.y <= m_max.y + t &&
           p.z >= m_min.z - t && p.z <= m_max.z + t;
}

bool OdGeExtents3d::contains(const OdGeExtents3d& e, const OdGeTol& tol) const {
    // Two corners suffice because both boxes are aligned to the same axes.
    return contains(e.m_min, tol) && contains(e.m_max, tol);
}

bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& e, const OdGeTol& tol) const {
    const double t = tol.equalPoint();
    // A gap wider than the tolerance on a single axis is enough. Boxes that touch are not
    // disjoint: with t = 1, x ranges 0 to 10 and 10.5 to 12 still meet.
    return e.m_min.x > m_max.x + t || e.m_max.x < m_min.x - t || e.m_min.y > m_max.y + t ||
           e.m_max.y < m_min.y - t || e.m_min.z > m_max.z + t || e.m_max.z < m_min.z - t;
}

bool OdGeExtents3d::isEqualTo(const OdGeExtents3d& e, const OdGeTol& tol) const {
    return m_min.isEqualTo(e.m_min, tol) && m_max.isEqualTo(e.m_max, tol);
}

OdGeExtents2d::OdGeExtents2d()
    : m_min(kInvalidBound, kInvalidBound), m_max(-kInvalidBound, -kInvalidBound) {}

void OdGeExtents2d::comparingSet(const OdGePoint2d& p1, const OdGePoint2d& p2) {
    m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
    m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& p) {
    // As in 3D, the first point replaces the inverted markers.
    if (!isValidExtents()) {
        m_min = m_max = p;
        return *this;
    }
    m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y));
    m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y));
    return *this;
}

OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& e) {
    if (e.isValidExtents()) {
        addPoint(e.m_min);
        addPoint(e.m_max);
    }
    return *this;
}

bool OdGeExtents2d::isValidExtents() const {
    // Equal bounds count as valid, so a single point or an axis-parallel line is a proper box.
    return m_min.x <= m_max.x && m_min.y <= m_max.y;
}

void OdGeExtents2d::expandBy(const OdGeVector2d& v) {
    if (isValidExtents()) {
        addPoint(m_min + v);
        addPoint(m_max + v);
    }
}

OdGePoint2d OdGeExtents2d::center() const {
    return {(m_min.x + m_max.x) / 2, (m_min.y + m_max.y) / 2};
}

bool OdGeExtents2d::contains(const OdGePoint2d& p, const OdGeTol& tol) const {
    const double t = tol.equalPoint();
    return p.x >= m_min.x - t && p.x <= m_max.x + t && p.y >= m_min.y - t && p.y <= m_max.y + t;
}

bool OdGeExtents2d::isDisjoint(const OdGeExtents2d& e, const OdGeTol& tol) const {
    const double t = tol.equalPoint();
    return e.m_min.x > m_max.x + t || e.m_max.x < m_min.x - t || e.m_min.y > m_max.y + t ||
           e.m_max.y < m_min.y - t;
}

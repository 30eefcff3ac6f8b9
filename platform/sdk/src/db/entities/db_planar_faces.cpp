/*
 * Implements two four-cornered entities on one shared base. The base stores the corners in index
 * order and does the access, extents, transform and copying, while OdDbSolid and OdDbFace add
 * their constructors and a typed copyFrom. Corners are independent points: nothing here requires
 * them to be distinct or to lie in one plane.
 */
#include <sdk/db_planar_faces.h>

#include <algorithm>
#include <iterator>

#include <sdk/rx_class.h>

#include "../curves/curve_support.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbSolid, OdDbEntity)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbFace, OdDbEntity)

namespace sdk::detail {

OdDbQuadrilateral::OdDbQuadrilateral(const OdGePoint3d& p0, const OdGePoint3d& p1,
                                     const OdGePoint3d& p2, const OdGePoint3d& p3)
    : m_points{p0, p1, p2, p3} {}

OdDbQuadrilateral::~OdDbQuadrilateral() = default;

OdResult OdDbQuadrilateral::corner(int index, OdGePoint3d& point) const {
    assertReadEnabled();
    // Valid indexes are 0 to 3; for others the caller's point is left as it was.
    if (index < 0 || index >= 4) {
        return eInvalidIndex;
    }
    point = m_points[index];
    return eOk;
}

OdResult OdDbQuadrilateral::setCorner(int index, const OdGePoint3d& point) {
    assertWriteEnabled();
    if (index < 0 || index >= 4) {
        return eInvalidIndex;
    }
    m_points[index] = point;
    return eOk;
}

OdResult OdDbQuadrilateral::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    // Starting from fresh extents drops whatever the caller passed in. Repeated corners do no
    // harm: (0, 0, 0), (4, 0, 0) and (4, 3, 0) twice give a box from (0, 0, 0) to (4, 3, 0).
    extents = OdGeExtents3d();
    for (const OdGePoint3d& p : m_points) {
        extents.addPoint(p);
    }
    return eOk;
}

OdResult OdDbQuadrilateral::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    for (OdGePoint3d& p : m_points) {
        p.transformBy(transform);
    }
    return eOk;
}

// Checks the source for reading and this object for writing before the first corner is
// overwritten, then takes over the entity traits too.
void OdDbQuadrilateral::copyLike(const OdDbQuadrilateral& other) {
    other.assertReadEnabled();
    assertWriteEnabled();
    std::copy(std::begin(other.m_points), std::end(other.m_points), std::begin(m_points));
    copyEntityTraits(other, *this);
}

}  // namespace sdk::detail

OdDbSolid::OdDbSolid() = default;
OdDbSolid::OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
                     const OdGePoint3d& p3)
    : OdDbQuadrilateral(p0, p1, p2, p3) {}
OdDbSolid::~OdDbSolid() = default;

void OdDbSolid::copyFrom(const OdRxObject* source) {
    // The source is taken as the concrete class before the base copies it; OdDbFace does the same
    // with its own type.
    copyLike(sdk::detail::copySource<OdDbSolid>(source));
}

OdDbFace::OdDbFace() = default;
OdDbFace::OdDbFace(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
                   const OdGePoint3d& p3)
    : OdDbQuadrilateral(p0, p1, p2, p3) {}
OdDbFace::~OdDbFace() = default;

void OdDbFace::copyFrom(const OdRxObject* source) {
    copyLike(sdk::detail::copySource<OdDbFace>(source));
}

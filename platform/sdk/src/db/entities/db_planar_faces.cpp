#include <sdk/db_planar_faces.h>

#include <algorithm>
#include <iterator>

#include <sdk/rx_class.h>

#include "../curves/curve_support.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbSolid, OdDbEntity)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbFace, OdDbEntity)

namespace {

bool validCorner(int index) {
    return index >= 0 && index < 4;
}

OdGeExtents3d cornersExtents(const OdGePoint3d (&points)[4]) {
    OdGeExtents3d extents;
    for (const OdGePoint3d& p : points) {
        extents.addPoint(p);
    }
    return extents;
}

}  // namespace

OdDbSolid::OdDbSolid() = default;
OdDbSolid::OdDbSolid(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
                     const OdGePoint3d& p3)
    : m_points{p0, p1, p2, p3} {}
OdDbSolid::~OdDbSolid() = default;

OdResult OdDbSolid::getPointAt(int index, OdGePoint3d& point) const {
    assertReadEnabled();
    if (!validCorner(index)) {
        return eInvalidIndex;
    }
    point = m_points[index];
    return eOk;
}

OdResult OdDbSolid::setPointAt(int index, const OdGePoint3d& point) {
    assertWriteEnabled();
    if (!validCorner(index)) {
        return eInvalidIndex;
    }
    m_points[index] = point;
    return eOk;
}

OdResult OdDbSolid::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    extents = cornersExtents(m_points);
    return eOk;
}

OdResult OdDbSolid::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    for (OdGePoint3d& p : m_points) {
        p.transformBy(transform);
    }
    return eOk;
}

void OdDbSolid::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbSolid>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    std::copy(std::begin(other.m_points), std::end(other.m_points), std::begin(m_points));
    sdk::detail::copyEntityTraits(other, *this);
}

OdDbFace::OdDbFace() = default;
OdDbFace::OdDbFace(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
                   const OdGePoint3d& p3)
    : m_points{p0, p1, p2, p3} {}
OdDbFace::~OdDbFace() = default;

OdResult OdDbFace::getVertexAt(int index, OdGePoint3d& point) const {
    assertReadEnabled();
    if (!validCorner(index)) {
        return eInvalidIndex;
    }
    point = m_points[index];
    return eOk;
}

OdResult OdDbFace::setVertexAt(int index, const OdGePoint3d& point) {
    assertWriteEnabled();
    if (!validCorner(index)) {
        return eInvalidIndex;
    }
    m_points[index] = point;
    return eOk;
}

OdResult OdDbFace::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    extents = cornersExtents(m_points);
    return eOk;
}

OdResult OdDbFace::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    for (OdGePoint3d& p : m_points) {
        p.transformBy(transform);
    }
    return eOk;
}

void OdDbFace::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbFace>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    std::copy(std::begin(other.m_points), std::end(other.m_points), std::begin(m_points));
    sdk::detail::copyEntityTraits(other, *this);
}

/*
 * Represents a straight segment by its two end points, plus a unit normal and a thickness along
 * it. Its parameter is the distance from the start, and shape() and getSplitCurves() both depend
 * on that. Offsetting, splitting and projecting create new lines and leave this one alone. A
 * zero-length line is a legal state: shape(), getSplitCurves() and getPlane() have a branch for
 * it, while offsetting and extending refuse it.
 */
#include <sdk/db_line.h>

#include <algorithm>
#include <cmath>

#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"

using sdk::detail::CurveShape;
using sdk::detail::owned;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbLine, OdDbCurve)

OdDbLine::OdDbLine() = default;
OdDbLine::OdDbLine(const OdGePoint3d& start, const OdGePoint3d& end) : m_start(start), m_end(end) {}
OdDbLine::~OdDbLine() = default;

OdGePoint3d OdDbLine::startPoint() const {
    assertReadEnabled();
    return m_start;
}

OdGePoint3d OdDbLine::endPoint() const {
    assertReadEnabled();
    return m_end;
}

OdResult OdDbLine::setStartPoint(const OdGePoint3d& point) {
    assertWriteEnabled();
    m_start = point;
    return eOk;
}

OdResult OdDbLine::setEndPoint(const OdGePoint3d& point) {
    assertWriteEnabled();
    m_end = point;
    return eOk;
}

OdGeVector3d OdDbLine::normal() const {
    assertReadEnabled();
    return m_normal;
}

// Stored at unit length because getGeomExtents() multiplies it by the thickness to get the
// extrusion vector. A zero vector has no direction to store and is refused before the write check.
OdResult OdDbLine::setNormal(const OdGeVector3d& normal) {
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_normal = normal.normal();
    return eOk;
}

double OdDbLine::thickness() const {
    assertReadEnabled();
    return m_thickness;
}

OdResult OdDbLine::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return eOk;
}

bool OdDbLine::isClosed() const {
    return false;
}

OdResult OdDbLine::getStartPoint(OdGePoint3d& point) const {
    point = startPoint();
    return eOk;
}

OdResult OdDbLine::getEndPoint(OdGePoint3d& point) const {
    point = endPoint();
    return eOk;
}

std::unique_ptr<CurveShape> OdDbLine::shape(bool extend) const {
    assertReadEnabled();
    const OdGeVector3d along = m_end - m_start;
    const double length = along.length();
    auto result = std::make_unique<CurveShape>();
    // Must come before anything that divides by the length. The shape becomes a lone point at
    // parameter 0, even when an extended one was asked for.
    if (length <= 0.0) {
        result->addPoint(m_start, 0.0, 0.0);
        return result;
    }
    if (extend) {
        // A unit direction makes the line's parameter the distance from the start too.
        return std::make_unique<CurveShape>(std::make_shared<OdGeLine3d>(m_start, along / length),
                                            -sdk::detail::kInfinity, sdk::detail::kInfinity);
    }
    // Maps the entity's range 0 to length onto the segment's own 0 to 1. On a line of length 10,
    // parameter 2.5 is the segment's 0.25.
    result->addCurve(std::make_shared<OdGeLineSeg3d>(m_start, m_end), 0.0, length, 0.0, 1.0);
    return result;
}

// Offsets in the plane of the line's own normal, so a line that is not at right angles to that
// normal gets eNotApplicable.
OdResult OdDbLine::getOffsetCurves(double offsetDist, OdRxObjectPtrArray& offsetCurves) const {
    return getOffsetCurvesGivenPlaneNormal(normal(), offsetDist, offsetCurves);
}

OdResult OdDbLine::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                   OdRxObjectPtrArray& offsetCurves) const {
    assertReadEnabled();
    const OdGeVector3d along = m_end - m_start;
    // Without a direction or a normal the cross product below has no meaning.
    if (along.isZeroLength() || normal.isZeroLength()) {
        return eDegenerateGeometry;
    }
    if (!along.isPerpendicularTo(normal)) {
        return eNotApplicable;
    }
    // tangent x normal: the right of the direction of travel.
    const OdGeVector3d shift = along.crossProduct(normal).normal() * offsetDist;
    // For a line along +X with normal +Z the cross product points to -Y, so a distance of 2 moves
    // the line to y = -2 and a distance of -2 to y = 2.
    offsetCurves.append(owned(new OdDbLine(m_start + shift, m_end + shift)));
    return eOk;
}

OdResult OdDbLine::getSplitCurves(const OdGeDoubleArray& params,
                                  OdRxObjectPtrArray& curveSegments) const {
    assertReadEnabled();
    const double length = m_start.distanceTo(m_end);
    OdGeDoubleArray cuts;
    // Split parameters are distances between 0 and the length, as in shape(); the period of 0
    // marks an open range.
    if (!sdk::detail::splitParams(params, 0.0, length, 0.0, cuts)) {
        return eInvalidInput;
    }
    if (cuts.size() < 2) {
        // A zero-length line has one piece: itself.
        curveSegments.append(owned(new OdDbLine(m_start, m_end)));
        return eOk;
    }
    const OdGeVector3d unit = (m_end - m_start) / length;
    // The cuts include both ends of the range, so neighboring pairs cover the whole line. A line
    // of length 10 split at 4 has cuts 0, 4 and 10 and gives pieces 0 to 4 and 4 to 10.
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        auto* piece = new OdDbLine(m_start + unit * cuts[i], m_start + unit * cuts[i + 1]);
        // The constructor takes only the points, so the normal and thickness are carried over by
        // hand.
        piece->m_normal = m_normal;
        piece->m_thickness = m_thickness;
        curveSegments.append(owned(piece));
    }
    return eOk;
}

// Projects each end on its own. A line at right angles to the plane yields two equal points,
// returned as a zero-length line with eOk.
OdResult OdDbLine::getOrthoProjectedCurve(const OdGePlane& plane,
                                          OdDbCurve*& projectedCurve) const {
    assertReadEnabled();
    projectedCurve = new OdDbLine(m_start.orthoProject(plane), m_end.orthoProject(plane));
    return eOk;
}

// Many planes contain a straight line, and kLinear tells the caller that this one is a choice. If
// the line is not at right angles to its normal, any perpendicular serves instead.
OdResult OdDbLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    assertReadEnabled();
    const OdGeVector3d along = m_end - m_start;
    // The plane of the line's own normal when the line lies in it.
    const OdGeVector3d n =
        along.isZeroLength() || along.isPerpendicularTo(m_normal) ? m_normal : along.perpVector();
    plane.set(m_start, n);
    planarity = OdDb::kLinear;
    return eOk;
}

OdResult OdDbLine::getArea(double& area) const {
    assertReadEnabled();
    area = 0.0;
    return eOk;
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    m_start.transformBy(transform);
    m_end.transformBy(transform);
    // The length of the mapped normal is the scale along the extrusion, so it goes into the
    // thickness before the normal is made a unit vector again: scaling by 3 turns a thickness of 2
    // into 6. If the transform flattens the normal to zero, the old normal and thickness stay.
    OdGeVector3d n = transform * m_normal;
    if (!n.isZeroLength()) {
        m_thickness *= n.length();
        m_normal = n.normal();
    }
    return eOk;
}

// The segment is exact, so the tolerance goes unused. The new curve is handed out as a raw pointer
// that nothing here keeps.
OdResult OdDbLine::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    assertReadEnabled();
    curve = new OdGeLineSeg3d(m_start, m_end);
    return eOk;
}

OdResult OdDbLine::getExtendedGeCurve(OdGeCurve3d*& curve) const {
    assertReadEnabled();
    curve = nullptr;
    // Points that coincide within the default tolerance give no direction to extend along; the
    // output has already been set to null for that case.
    if (m_start.isEqualTo(m_end)) {
        return eDegenerateGeometry;
    }
    curve = new OdGeLine3d(m_start, m_end);
    return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    // Starts from a fresh box so that nothing the caller left in it widens the result.
    extents = OdGeExtents3d();
    extents.addPoint(m_start);
    extents.addPoint(m_end);
    // An extruded line is a parallelogram, so its four corners bound it. A negative thickness
    // works the same way on the other side.
    if (m_thickness != 0.0) {
        extents.addPoint(m_start + m_normal * m_thickness);
        extents.addPoint(m_end + m_normal * m_thickness);
    }
    return eOk;
}

void OdDbLine::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbLine>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_start = other.m_start;
    m_end = other.m_end;
    m_normal = other.m_normal;
    m_thickness = other.m_thickness;
    sdk::detail::copyEntityTraits(other, *this);
}

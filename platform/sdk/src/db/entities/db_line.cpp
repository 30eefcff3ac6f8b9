/*
 * Keeps a line as two end points, with a unit normal and a thickness that give it an extrusion.
 * Its parameter is the distance from the start point, so the range runs from 0 to the current
 * length and shifts whenever an end point moves. Geometry for intersections is built on request,
 * as a bounded segment or as an unbounded line.
 */
#include <sdk/db_line.h>

#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/rx_class.h>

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

OdResult OdDbLine::setNormal(const OdGeVector3d& normal) {
    // Refused before normalising, since a zero vector has no direction; the stored normal stays at
    // unit length, which lets thickness be a true distance along it.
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

OdResult OdDbLine::getStartParam(double& param) const {
    assertReadEnabled();
    param = 0.0;
    return eOk;
}

OdResult OdDbLine::getEndParam(double& param) const {
    assertReadEnabled();
    // For ends (0, 0, 0) and (3, 4, 0) the end parameter is 5.
    param = m_start.distanceTo(m_end);
    return eOk;
}

OdResult OdDbLine::getStartPoint(OdGePoint3d& point) const {
    point = startPoint();
    return eOk;
}

OdResult OdDbLine::getEndPoint(OdGePoint3d& point) const {
    point = endPoint();
    return eOk;
}

OdResult OdDbLine::getPointAtParam(double param, OdGePoint3d& point) const {
    assertReadEnabled();
    const double length = m_start.distanceTo(m_end);
    const double tol = OdGeContext::gTol.equalPoint();
    // Values just past either end are accepted within the point tolerance, so a parameter carrying
    // rounding error from the length still works. They are not clamped.
    if (param < -tol || param > length + tol) {
        return eInvalidInput;
    }
    // The parameter is turned into a fraction of the length: 4 on a line of length 10 gives 0.4 of
    // the way. A zero-length line returns its start, avoiding a division by zero.
    point = length > 0.0 ? m_start + (m_end - m_start) * (param / length) : m_start;
    return eOk;
}

OdResult OdDbLine::getParamAtPoint(const OdGePoint3d& point, double& param) const {
    assertReadEnabled();
    const OdGeLineSeg3d segment(m_start, m_end);
    // Without this test, a point off the segment would still yield a distance that looks like a
    // valid parameter.
    if (!segment.isOn(point)) {
        return eInvalidInput;
    }
    param = m_start.distanceTo(point);
    return eOk;
}

OdResult OdDbLine::getArea(double& area) const {
    assertReadEnabled();
    area = 0.0;
    return eOk;
}

OdResult OdDbLine::getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol&) const {
    assertReadEnabled();
    curve = new OdGeLineSeg3d(m_start, m_end);
    return eOk;
}

OdResult OdDbLine::getExtendedGeCurve(OdGeCurve3d*& curve) const {
    assertReadEnabled();
    curve = nullptr;
    // Coincident ends give no direction for an unbounded line. The pointer is already null here,
    // so the caller has nothing to free.
    if (m_start.isEqualTo(m_end)) {
        return eDegenerateGeometry;
    }
    curve = new OdGeLine3d(m_start, m_end);
    return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const {
    assertReadEnabled();
    extents = OdGeExtents3d();
    extents.addPoint(m_start);
    extents.addPoint(m_end);
    if (m_thickness != 0.0) {
        // The extruded copy of each end widens the box: ends (0, 0, 0) and (10, 0, 0), normal (0,
        // 0, 1) and thickness 3 reach up to (10, 0, 3). A negative thickness extends it the other
        // way.
        extents.addPoint(m_start + m_normal * m_thickness);
        extents.addPoint(m_end + m_normal * m_thickness);
    }
    return eOk;
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    m_start.transformBy(transform);
    m_end.transformBy(transform);
    OdGeVector3d normal = m_normal;
    normal.transformBy(transform);
    // A transform that flattens the normal to zero leaves the old one in place, so m_normal never
    // becomes a zero vector here.
    if (!normal.isZeroLength()) {
        m_normal = normal.normal();
    }
    return eOk;
}

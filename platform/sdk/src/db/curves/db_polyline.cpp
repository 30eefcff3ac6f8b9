/*
 * Implements a flat polyline on top of a PlanarPolyline, which holds the vertices, closed flag,
 * normal and elevation. Vertex edits work on 2D points in the polyline's own plane, and toWorld()
 * lifts them into space. The methods check indices, normals and access, then leave segments,
 * shapes, offsets, splitting and area to the PlanarPolyline. Results of offsetting and splitting
 * are wrapped in new polylines through setPlanar(), with the thickness copied across.
 * transformBy() edits a copy of the geometry and stores it only when it is complete.
 */
#include <sdk/db_3d_polyline.h>
#include <sdk/db_polyline.h>

#include <cmath>

#include <sdk/ge/matrix3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"
#include "planar_polyline.h"

using sdk::detail::CurveShape;
using sdk::detail::owned;
using sdk::detail::PlanarPolyline;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve)

OdDbPolyline::OdDbPolyline() : m_geometry(std::make_unique<PlanarPolyline>()) {}

// The geometry object has to exist before copyGeometry() runs, because that assigns into it
// instead of replacing the pointer.
OdDbPolyline::OdDbPolyline(const OdDbPolyline& other)
    : OdDbCurve(), m_geometry(std::make_unique<PlanarPolyline>()) {
    copyGeometry(other);
}

OdDbPolyline& OdDbPolyline::operator=(const OdDbPolyline& other) {
    if (this != &other) {
        assertWriteEnabled();
        copyGeometry(other);
    }
    return *this;
}

OdDbPolyline::~OdDbPolyline() = default;

// Assigns the geometry by value, so the two polylines do not share vertices and later edits to one
// leave the other alone. Shared by the copy constructor, the assignment operator and copyFrom(),
// which adds the entity traits.
void OdDbPolyline::copyGeometry(const OdDbPolyline& other) {
    other.assertReadEnabled();
    *m_geometry = *other.m_geometry;
    m_thickness = other.m_thickness;
    m_constantWidth = other.m_constantWidth;
    setColorIndex(other.colorIndex());
}

void OdDbPolyline::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbPolyline>(source);
    assertWriteEnabled();
    copyGeometry(other);
    sdk::detail::copyEntityTraits(other, *this);
}

// Makes no access check. Its callers either pass a polyline they have just created or, in
// transformBy(), have already asserted write access.
void OdDbPolyline::setPlanar(const PlanarPolyline& geometry) {
    *m_geometry = geometry;
}

unsigned int OdDbPolyline::numVerts() const {
    assertReadEnabled();
    return static_cast<unsigned int>(m_geometry->vertices.size());
}

OdResult OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge,
                                   double startWidth, double endWidth, int vertexIdentifier) {
    assertWriteEnabled();
    // An index equal to the vertex count is valid and appends; anything beyond it is refused.
    if (index > m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    // A negative width argument means that the polyline's constant width is to be used. After
    // setConstantWidth(2), widths of -1 and 3 are stored as 2 and 3.
    const double fallback = m_constantWidth > 0.0 ? m_constantWidth : 0.0;
    sdk::detail::PlanarVertex v;
    v.point = point;
    v.bulge = bulge;
    v.startWidth = startWidth < 0.0 ? fallback : startWidth;
    v.endWidth = endWidth < 0.0 ? fallback : endWidth;
    v.identifier = vertexIdentifier;
    m_geometry->vertices.insert(m_geometry->vertices.begin() + index, v);
    return eOk;
}

OdResult OdDbPolyline::removeVertexAt(unsigned int index) {
    assertWriteEnabled();
    // Unlike insertion, the index must name an existing vertex. Vertices after it move down by
    // one.
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    m_geometry->vertices.erase(m_geometry->vertices.begin() + index);
    return eOk;
}

// Without reuse all vertices go and numVerts is ignored. With reuse the list is cut down to
// numVerts but not grown: from five vertices, 3 keeps the first three and 8 keeps all five. The
// closed flag, normal, elevation and widths stay as they are.
void OdDbPolyline::reset(bool reuse, unsigned int numVerts) {
    assertWriteEnabled();
    if (!reuse) {
        m_geometry->vertices.clear();
    } else if (numVerts < m_geometry->vertices.size()) {
        m_geometry->vertices.resize(numVerts);
    }
}

OdResult OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const {
    assertReadEnabled();
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    point = m_geometry->vertices[index].point;
    return eOk;
}

// Returns the point in world space, while the 2D overload returns the stored plane coordinates.
OdResult OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const {
    assertReadEnabled();
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    point = planar().toWorld(m_geometry->vertices[index].point);
    return eOk;
}

// Takes plane coordinates, not world ones. The neighbors' points and this vertex's bulge and
// widths stay.
OdResult OdDbPolyline::setPointAt(unsigned int index, const OdGePoint2d& point) {
    assertWriteEnabled();
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    m_geometry->vertices[index].point = point;
    return eOk;
}

OdResult OdDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
    assertReadEnabled();
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    bulge = m_geometry->vertices[index].bulge;
    return eOk;
}

OdResult OdDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    assertWriteEnabled();
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    m_geometry->vertices[index].bulge = bulge;
    return eOk;
}

OdResult OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
    assertReadEnabled();
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    startWidth = m_geometry->vertices[index].startWidth;
    endWidth = m_geometry->vertices[index].endWidth;
    return eOk;
}

// Stores the widths as given; replacing negative values by the constant width happens only in
// addVertexAt().
OdResult OdDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
    assertWriteEnabled();
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    m_geometry->vertices[index].startWidth = startWidth;
    m_geometry->vertices[index].endWidth = endWidth;
    return eOk;
}

OdResult OdDbPolyline::getVertexIdentifierAt(unsigned int index, int& id) const {
    assertReadEnabled();
    if (index >= m_geometry->vertices.size()) {
        return eInvalidIndex;
    }
    id = m_geometry->vertices[index].identifier;
    return eOk;
}

// The cast carries the number over unchanged, so SegType has to use the same values as the detail
// enum that hasBulges() compares with.
OdDbPolyline::SegType OdDbPolyline::segType(unsigned int index) const {
    return static_cast<SegType>(planar().segType(index));
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const {
    const PlanarPolyline& p = planar();
    // Tested against the number of segments, not vertices. eInvalidIndex means that there is no
    // such segment, eInvalidInput that it exists but could not be given as a line.
    if (index >= p.numSegments()) {
        return eInvalidIndex;
    }
    return p.lineSeg(index, line) ? eOk : eInvalidInput;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const {
    const PlanarPolyline& p = planar();
    if (index >= p.numSegments()) {
        return eInvalidIndex;
    }
    return p.arcSeg(index, arc) ? eOk : eInvalidInput;
}

bool OdDbPolyline::isClosed() const {
    assertReadEnabled();
    return m_geometry->closed;
}

// Changes only the flag and adds no vertex; getEndPoint() then answers with the first vertex.
OdResult OdDbPolyline::setClosed(bool closed) {
    assertWriteEnabled();
    m_geometry->closed = closed;
    return eOk;
}

OdGeVector3d OdDbPolyline::normal() const {
    assertReadEnabled();
    return m_geometry->normal;
}

// Vertices are stored in plane coordinates, so a new normal swings the whole polyline in space
// while its 2D points stay the same.
OdResult OdDbPolyline::setNormal(const OdGeVector3d& normal) {
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_geometry->normal = normal.normal();
    return eOk;
}

double OdDbPolyline::elevation() const {
    assertReadEnabled();
    return m_geometry->elevation;
}

OdResult OdDbPolyline::setElevation(double elevation) {
    assertWriteEnabled();
    m_geometry->elevation = elevation;
    return eOk;
}

double OdDbPolyline::thickness() const {
    assertReadEnabled();
    return m_thickness;
}

OdResult OdDbPolyline::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return eOk;
}

// Answers from the vertices themselves, and from m_constantWidth only when there are none. The
// comparison is exact, and one differing start or end width gives -1: widths 2/2 and 2/2 return 2,
// while 2/2 and 2/3 return -1.
double OdDbPolyline::getConstantWidth() const {
    assertReadEnabled();
    if (m_geometry->vertices.empty()) {
        return m_constantWidth;
    }
    const double w = m_geometry->vertices[0].startWidth;
    for (const auto& v : m_geometry->vertices) {
        if (v.startWidth != w || v.endWidth != w) {
            return -1.0;
        }
    }
    return w;
}

OdResult OdDbPolyline::setConstantWidth(double width) {
    // Written as a negation so that NaN is refused along with negative widths.
    if (!(width >= 0.0)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    // Remembered as well as applied, because vertices added later and queries on an empty polyline
    // read this field.
    m_constantWidth = width;
    for (auto& v : m_geometry->vertices) {
        v.startWidth = width;
        v.endWidth = width;
    }
    return eOk;
}

bool OdDbPolyline::hasWidth() const {
    assertReadEnabled();
    for (const auto& v : m_geometry->vertices) {
        if (v.startWidth != 0.0 || v.endWidth != 0.0) {
            return true;
        }
    }
    return false;
}

// Looks at segments instead of raw bulge values, so a bulge on a vertex that starts no segment
// does not count.
bool OdDbPolyline::hasBulges() const {
    const PlanarPolyline& p = planar();
    for (unsigned i = 0; i < p.numSegments(); ++i) {
        if (p.segType(i) == sdk::detail::kSegArc) {
            return true;
        }
    }
    return false;
}

bool OdDbPolyline::isOnlyLines() const {
    return !hasBulges();
}

OdResult OdDbPolyline::getStartPoint(OdGePoint3d& point) const {
    assertReadEnabled();
    if (m_geometry->vertices.empty()) {
        return eNotApplicable;
    }
    return getPointAt(0, point);
}

OdResult OdDbPolyline::getEndPoint(OdGePoint3d& point) const {
    assertReadEnabled();
    // Checked before the index is computed: with no vertices, numVerts() - 1 would wrap round to a
    // huge unsigned value.
    if (m_geometry->vertices.empty()) {
        return eNotApplicable;
    }
    // A closed polyline ends where it starts, at vertex 0.
    return getPointAt(m_geometry->closed ? 0 : numVerts() - 1, point);
}

std::unique_ptr<CurveShape> OdDbPolyline::shape(bool extend) const {
    return planar().shape(extend);
}

// The given normal may point against the polyline's own, in which case the distance changes sign:
// 2 becomes -2. A normal that is not parallel would lead out of the plane and is refused.
OdResult OdDbPolyline::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal,
                                                       double offsetDist,
                                                       OdRxObjectPtrArray& offsetCurves) const {
    const PlanarPolyline& p = planar();
    if (normal.isZeroLength() || !normal.isParallelTo(m_geometry->normal)) {
        return eNotApplicable;
    }
    // Seen from the polyline's own normal, the right of travel for the given normal.
    const double right = normal.dotProduct(m_geometry->normal) > 0.0 ? offsetDist : -offsetDist;
    std::vector<PlanarPolyline> results;
    if (!p.offset(right, results)) {
        return eInvalidInput;
    }
    // One offset can yield several polylines, and each becomes an entity of its own with this
    // one's thickness.
    for (const PlanarPolyline& result : results) {
        auto* offset = new OdDbPolyline;
        offset->setPlanar(result);
        offset->m_thickness = m_thickness;
        offsetCurves.append(owned(offset));
    }
    return eOk;
}

OdResult OdDbPolyline::getSplitCurves(const OdGeDoubleArray& params,
                                      OdRxObjectPtrArray& curveSegments) const {
    const PlanarPolyline& p = planar();
    if (p.numSegments() == 0) {
        return eNotApplicable;
    }
    OdGeDoubleArray cuts;
    // Parameters run from 0 to the number of segments, not by length. Three segments split at 1.5
    // give the cuts 0, 1.5 and 3, hence the pieces 0 to 1.5 and 1.5 to 3.
    if (!sdk::detail::splitParams(params, 0.0, p.numSegments(), 0.0, cuts)) {
        return eInvalidInput;
    }
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        auto* piece = new OdDbPolyline;
        piece->setPlanar(p.piece(cuts[i], cuts[i + 1]));
        piece->m_thickness = m_thickness;
        curveSegments.append(owned(piece));
    }
    return eOk;
}

OdResult OdDbPolyline::getOrthoProjectedCurve(const OdGePlane& plane,
                                              OdDbCurve*& projectedCurve) const {
    // Taken by value because the parallel case below overwrites the elevation. That elevation is
    // the plane's distance from the origin along the polyline's own normal, so it does not matter
    // which way the plane's normal points: with normal Z and a plane through (3, 4, 7) it is 7.
    PlanarPolyline p = planar();
    if (!plane.normal().isParallelTo(m_geometry->normal)) {
        if (hasBulges()) {
            return eNotApplicable;  // arcs would turn elliptical
        }
        OdGePoint3dArray points;
        // On a tilted plane the projected points no longer fit this polyline's plane, so they are
        // collected in world space for a 3D polyline that keeps the closed flag.
        for (const auto& v : p.vertices) {
            points.append(p.toWorld(v.point).orthoProject(plane));
        }
        projectedCurve = new OdDb3dPolyline(OdDb::k3dSimplePoly, points, m_geometry->closed);
        return eOk;
    }
    // Same plane orientation: only the elevation changes.
    p.elevation =
        (plane.pointOnPlane() - OdGePoint3d::kOrigin).dotProduct(m_geometry->normal.normal());
    auto* projected = new OdDbPolyline;
    projected->setPlanar(p);
    projectedCurve = projected;
    return eOk;
}

// The origin is the plane's own 2D origin lifted to the elevation, so an empty polyline still has
// a plane.
OdResult OdDbPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    const PlanarPolyline& p = planar();
    plane.set(p.toWorld(OdGePoint2d::kOrigin), m_geometry->normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbPolyline::getArea(double& area) const {
    area = planar().area();
    return eOk;
}

OdResult OdDbPolyline::explode(OdRxObjectPtrArray& entities) const {
    planar().explode(entities);
    return eOk;
}

// Accepts only transforms that scale equally in all directions, since anything else could turn
// arcs elliptical. The refusal comes before the write check and before any change.
OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& transform) {
    double scale = 1.0;
    if (!sdk::detail::similarityScale(transform, scale)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    PlanarPolyline p = planar();
    // The new plane keeps the turning sense of the old one's axes, so bulges stay.
    OdGeVector3d newNormal;
    double shift = 0.0;
    sdk::detail::transformCircleFrame(transform, m_geometry->normal, newNormal, shift);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(newNormal);
    // Taken from the mapped plane origin so that a polyline without vertices gets a proper
    // elevation too.
    double elevation = (toPlane * (transform * p.toWorld(OdGePoint2d::kOrigin))).z;
    for (auto& v : p.vertices) {
        const OdGePoint3d world = transform * p.toWorld(v.point);
        const OdGePoint3d local = toPlane * world;
        v.point.set(local.x, local.y);
        // All vertices lie in one plane, so each pass gives the same height apart from rounding
        // and the last one stands.
        elevation = local.z;
        v.startWidth *= scale;
        v.endWidth *= scale;
    }
    // Set only after the loop, because toWorld() reads the normal and elevation of p and must see
    // the old ones for every vertex.
    p.normal = newNormal;
    p.elevation = elevation;
    setPlanar(p);
    // Lengths kept outside the planar geometry need the same factor: with a scale of 2, a
    // thickness of 3 becomes 6.
    m_thickness *= scale;
    m_constantWidth *= scale;
    return eOk;
}

/*
 * Keeps a 3D polyline as a chain of vertex entities plus a curve type and a closed flag. No curve
 * is stored: positions() reads the points out of the chain, and shape() turns them into straight
 * segments or, for the spline types, into a spline framed by the vertices. Splitting, exploding
 * and offsetting branch on the type in the same way. Edits go to the chain or the two fields, so
 * the next query sees them at once.
 */
#include <sdk/db_3d_polyline.h>
#include <sdk/db_line.h>
#include <sdk/db_spline.h>

#include <cmath>

#include <sdk/ge/matrix3d.h>
#include <sdk/rx_class.h>

#include "curve_support.h"
#include "nurbs_segment.h"
#include "planar_polyline.h"
#include "vertex_chain.h"
#include "vertex_frame.h"

using sdk::detail::CurveShape;
using sdk::detail::owned;
using sdk::detail::VertexChain;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDb3dPolyline, OdDbCurve)

OdDb3dPolyline::OdDb3dPolyline() : m_vertices(std::make_unique<VertexChain>(*this)) {}

// Makes a new vertex entity from each point and hands it to the chain. Closing is a flag here, so
// the first point need not be repeated at the end.
OdDb3dPolyline::OdDb3dPolyline(OdDb::Poly3dType type, const OdGePoint3dArray& vertices, bool closed)
    : m_vertices(std::make_unique<VertexChain>(*this)), m_type(type), m_closed(closed) {
    for (const OdGePoint3d& p : vertices) {
        appendVertex(new OdDb3dPolylineVertex(p));
    }
}

OdDb3dPolyline::~OdDb3dPolyline() = default;

OdDb::Poly3dType OdDb3dPolyline::polyType() const {
    assertReadEnabled();
    return m_type;
}

// Only the reading of the vertices changes: the same points serve as corners of a simple chain or
// as the frame of a spline, so switching back loses nothing.
OdResult OdDb3dPolyline::setPolyType(OdDb::Poly3dType type) {
    assertWriteEnabled();
    m_type = type;
    return eOk;
}

bool OdDb3dPolyline::isClosed() const {
    assertReadEnabled();
    return m_closed;
}

// No vertex is added. The flag makes the last vertex join the first: four vertices then give four
// segments instead of three.
OdResult OdDb3dPolyline::makeClosed() {
    assertWriteEnabled();
    m_closed = true;
    return eOk;
}

OdResult OdDb3dPolyline::makeOpen() {
    assertWriteEnabled();
    m_closed = false;
    return eOk;
}

OdResult OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* vertex) {
    assertWriteEnabled();
    return m_vertices->append(vertex, nullptr);
}

OdResult OdDb3dPolyline::appendVertex(OdDbObjectId& id, OdDb3dPolylineVertex* vertex) {
    assertWriteEnabled();
    return m_vertices->append(vertex, &id);
}

// The new vertex goes after the indexed one, not in its place.
OdResult OdDb3dPolyline::insertVertexAt(OdDbObjectId& newId, const OdDbObjectId& indexVertexId,
                                        OdDb3dPolylineVertex* vertex) {
    assertWriteEnabled();
    return m_vertices->insertAfter(indexVertexId, vertex, &newId);
}

OdResult OdDb3dPolyline::insertVertexAt(const OdDb3dPolylineVertex* indexVertex,
                                        OdDb3dPolylineVertex* vertex) {
    assertWriteEnabled();
    return m_vertices->insertAfter(indexVertex, vertex);
}

OdResult OdDb3dPolyline::openVertex(OdDb3dPolylineVertex*& vertex, const OdDbObjectId& id,
                                    OdDb::OpenMode mode, bool openErased) const {
    assertReadEnabled();
    return m_vertices->open(vertex, id, mode, openErased);
}

OdDbObjectIteratorPtr OdDb3dPolyline::vertexIterator() const {
    assertReadEnabled();
    return m_vertices->ownerIterator();
}

void OdDb3dPolyline::subAddedToDatabase() {
    m_vertices->addToDatabase();
}

OdResult OdDb3dPolyline::subErase(bool erasing) {
    m_vertices->erase(erasing);
    return eOk;
}

OdGePoint3dArray OdDb3dPolyline::positions() const {
    assertReadEnabled();
    OdGePoint3dArray points;
    m_vertices->forEach<OdDb3dPolylineVertex>(
        [&points](const OdDb3dPolylineVertex& v) { points.append(v.position()); });
    return points;
}

// The extend flag reaches only the simple chain; the spline types ignore it. The quadratic type
// gets degree 2 and whatever else is not simple gets degree 3. The read check happens inside
// positions().
std::unique_ptr<CurveShape> OdDb3dPolyline::shape(bool extend) const {
    const OdGePoint3dArray points = positions();
    if (m_type == OdDb::k3dSimplePoly) {
        return sdk::detail::chainShape(points, m_closed, extend);
    }
    return sdk::detail::splineShape(
        sdk::detail::frameSpline(points, m_type == OdDb::k3dQuadSplinePoly ? 2 : 3, m_closed));
}

OdResult OdDb3dPolyline::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal,
                                                         double offsetDist,
                                                         OdRxObjectPtrArray& offsetCurves) const {
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // A planar chain accepts only a normal parallel to that of its own plane, while a straight one
    // lies in many planes and takes the direction the caller gives.
    if (getPlane(plane, planarity) != eOk || normal.isZeroLength() ||
        planarity == OdDb::kNonPlanar ||
        (planarity == OdDb::kPlanar && !plane.normal().isParallelTo(normal))) {
        return eNotApplicable;
    }
    if (m_type != OdDb::k3dSimplePoly) {
        const auto s = shape(false);
        return sdk::detail::appendKernelOffsets(*s->pieces().front().curve, normal, offsetDist,
                                                offsetCurves);
    }
    // In the plane's own coordinates the chain is a polyline without arcs.
    const OdGeVector3d n = normal.normal();
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(n);
    sdk::detail::PlanarPolyline flat;
    flat.closed = m_closed;
    flat.normal = n;
    for (const OdGePoint3d& p : positions()) {
        const OdGePoint3d local = toPlane * p;
        // The points of a chain lying square to n share one local z, so the last value stands for
        // them all. With n along Z and points at height 5, the elevation is 5.
        flat.elevation = local.z;
        sdk::detail::PlanarVertex v;
        v.point.set(local.x, local.y);
        flat.vertices.push_back(v);
    }
    std::vector<sdk::detail::PlanarPolyline> results;
    if (!flat.offset(offsetDist, results)) {
        return eInvalidInput;
    }
    for (const auto& result : results) {
        OdGePoint3dArray points;
        for (const auto& v : result.vertices) {
            points.append(result.toWorld(v.point));
        }
        offsetCurves.append(owned(new OdDb3dPolyline(OdDb::k3dSimplePoly, points, result.closed)));
    }
    return eOk;
}

OdResult OdDb3dPolyline::getSplitCurves(const OdGeDoubleArray& params,
                                        OdRxObjectPtrArray& curveSegments) const {
    const auto s = shape(false);
    if (!s || !s->isBounded()) {
        return eNotApplicable;
    }
    OdGeDoubleArray cuts;
    if (!sdk::detail::splitParams(params, s->startParam(), s->endParam(), 0.0, cuts)) {
        return eInvalidInput;
    }
    const OdGePoint3dArray points = positions();
    // Neighbouring cuts bound one piece: cuts 0, 1.5 and 3 give the pieces 0 to 1.5 and 1.5 to 3.
    // Pieces of a simple chain are open polylines even when the source is closed; those of the
    // spline types become OdDbSpline entities.
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        if (m_type == OdDb::k3dSimplePoly) {
            curveSegments.append(owned(new OdDb3dPolyline(
                OdDb::k3dSimplePoly,
                sdk::detail::chainPiece(points, m_closed, cuts[i], cuts[i + 1]), false)));
            continue;
        }
        const auto& spline = static_cast<const OdGeNurbCurve3d&>(*s->pieces().front().curve);
        OdGeNurbCurve3d segment;
        if (sdk::detail::nurbsSegment(spline, cuts[i], cuts[i + 1], segment)) {
            auto* piece = new OdDbSpline;
            piece->setFromGeCurve(segment);
            curveSegments.append(owned(piece));
        }
    }
    return eOk;
}

OdResult OdDb3dPolyline::getOrthoProjectedCurve(const OdGePlane& plane,
                                                OdDbCurve*& projectedCurve) const {
    OdGePoint3dArray points = positions();
    for (OdGePoint3d& p : points) {
        p = p.orthoProject(plane);
    }
    // Projection is affine: the projected frame makes the projected spline as well.
    projectedCurve = new OdDb3dPolyline(m_type, points, m_closed);
    return eOk;
}

// Works from the vertices even for the spline types: a spline lies in any plane that holds its
// whole frame, so the curve need not be sampled as the base class does.
OdResult OdDb3dPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    const OdGePoint3dArray points = positions();
    if (points.isEmpty()) {
        return eNotApplicable;
    }
    planarity = static_cast<OdDb::Planarity>(sdk::detail::planeOfPoints(points, plane));
    return eOk;
}

OdResult OdDb3dPolyline::getArea(double& area) const {
    if (m_type != OdDb::k3dSimplePoly) {
        return OdDbCurve::getArea(area);
    }
    // The closed flag is not passed on, so an open chain gets the same area as a closed one
    // through the same points.
    area = sdk::detail::polygonArea(positions());
    return eOk;
}

OdResult OdDb3dPolyline::explode(OdRxObjectPtrArray& entities) const {
    if (m_type != OdDb::k3dSimplePoly) {
        if (const auto s = shape(false)) {
            sdk::detail::explodeToChords(*s, entities);
        }
        return eOk;
    }
    const OdGePoint3dArray points = positions();
    const unsigned n = points.size();
    // Fewer than two vertices give no segment, and the test also keeps the unsigned n - 1 from
    // wrapping when n is 0. A closed chain of four has a fourth segment, where the modulo joins
    // points[3] back to points[0].
    const unsigned segments = n < 2 ? 0 : (m_closed ? n : n - 1);
    for (unsigned i = 0; i < segments; ++i) {
        // Coinciding neighbours are skipped, as they would make a line without length.
        if (!points[i].isEqualTo(points[(i + 1) % n])) {
            entities.append(owned(new OdDbLine(points[i], points[(i + 1) % n])));
        }
    }
    return eOk;
}

OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    OdDbObjectIteratorPtr it = m_vertices->iterator();
    for (it->start(); !it->done(); it->step()) {
        // The vertices hold all the geometry, so moving them moves the curve. Each one opened for
        // write here must be closed again before stepping on.
        if (OdDbEntity* vertex = it->entity(OdDb::kForWrite)) {
            vertex->transformBy(transform);
            vertex->close();
        }
    }
    return eOk;
}

void OdDb3dPolyline::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDb3dPolyline>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_type = other.m_type;
    m_closed = other.m_closed;
    // A fresh chain bound to this object replaces the old one, so the copied vertices are not
    // added to those held before.
    m_vertices = std::make_unique<VertexChain>(*this);
    m_vertices->copyFrom(*other.m_vertices);
    sdk::detail::copyEntityTraits(other, *this);
}

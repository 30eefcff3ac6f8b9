/*
 * Stores a planar polyline as a chain of vertex entities in plane coordinates, with normal,
 * elevation and thickness kept once for the whole. Geometric queries don't work on the chain:
 * planar() copies it into a PlanarPolyline, and shape() makes kernel curves from that copy, both
 * anew at each call. The type decides how vertices are read, as corners of line and arc segments
 * or, for the two spline types, as the control frame of a NURBS curve. Most geometric methods
 * therefore branch on isSplineFit first. Results are new objects that the caller's arrays or
 * pointers receive.
 */
#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_polyline.h>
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
using sdk::detail::PlanarPolyline;
using sdk::detail::VertexChain;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDb2dPolyline, OdDbCurve)

namespace {

// Spline-fit kinds and their degree.
int splineDegree(OdDb::Poly2dType type) {
    // Called for the two spline types only, so whatever is not quadratic is cubic.
    return type == OdDb::k2dQuadSplinePoly ? 2 : 3;
}

// New vertices of a result (offset, piece, projection) in a new polyline like the source.
OdDb2dPolyline* polylineFrom(const PlanarPolyline& geometry, const OdDb2dPolyline& like) {
    // The points stay in plane coordinates with the elevation as z. The result is a simple
    // polyline with widths 0, so a caller that needs another type sets it afterwards.
    OdGePoint3dArray points;
    OdGeDoubleArray bulges;
    for (const auto& v : geometry.vertices) {
        points.append(OdGePoint3d(v.point.x, v.point.y, geometry.elevation));
        bulges.append(v.bulge);
    }
    auto* result = new OdDb2dPolyline(OdDb::k2dSimplePoly, points, geometry.elevation,
                                      geometry.closed, 0.0, 0.0, &bulges);
    // The normal can follow the vertices because setNormal leaves their plane coordinates alone.
    result->setNormal(geometry.normal);
    result->setThickness(like.thickness());
    return result;
}

}  // namespace

// The chain is bound to its owner and exists from construction on, so the other methods use it
// without a null test.
OdDb2dPolyline::OdDb2dPolyline() : m_vertices(std::make_unique<VertexChain>(*this)) {}

// A bulge array may be null or shorter than the vertices; the rest become straight. Three vertices
// with two bulges leave the third with bulge 0.
OdDb2dPolyline::OdDb2dPolyline(OdDb::Poly2dType type, const OdGePoint3dArray& vertices,
                               double elevation, bool closed, double defStartWidth,
                               double defEndWidth, const OdGeDoubleArray* bulges)
    : m_vertices(std::make_unique<VertexChain>(*this)),
      m_type(type),
      m_closed(closed),
      m_elevation(elevation),
      m_defaultStartWidth(defStartWidth),
      m_defaultEndWidth(defEndWidth) {
    for (unsigned i = 0; i < vertices.size(); ++i) {
        const double bulge = bulges && i < bulges->size() ? (*bulges)[i] : 0.0;
        appendVertex(new OdDb2dVertex(vertices[i], bulge, defStartWidth, defEndWidth));
    }
}

// Defined where vertex_chain.h is included, since unique_ptr needs the complete type to delete the
// chain.
OdDb2dPolyline::~OdDb2dPolyline() = default;

OdDb::Poly2dType OdDb2dPolyline::polyType() const {
    assertReadEnabled();
    return m_type;
}

// Only the reading of the vertices changes, not the vertices: after a switch to a spline type the
// same points serve as control frame and their bulges no longer count.
OdResult OdDb2dPolyline::setPolyType(OdDb::Poly2dType type) {
    assertWriteEnabled();
    m_type = type;
    return eOk;
}

bool OdDb2dPolyline::isClosed() const {
    assertReadEnabled();
    return m_closed;
}

// Closing sets a flag and adds no vertex; the geometry gets the closing segment from the flag.
OdResult OdDb2dPolyline::makeClosed() {
    assertWriteEnabled();
    m_closed = true;
    return eOk;
}

OdResult OdDb2dPolyline::makeOpen() {
    assertWriteEnabled();
    m_closed = false;
    return eOk;
}

OdGeVector3d OdDb2dPolyline::normal() const {
    assertReadEnabled();
    return m_normal;
}

// Stored with unit length, which the dot products with m_normal rely on. The vertices keep their
// plane coordinates, so a new normal turns the whole polyline in space.
OdResult OdDb2dPolyline::setNormal(const OdGeVector3d& normal) {
    if (normal.isZeroLength()) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_normal = normal.normal();
    return eOk;
}

double OdDb2dPolyline::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

// The z values stored in the vertices are not updated; planar() and vertexPosition take the height
// from this field.
OdResult OdDb2dPolyline::setElevation(double elevation) {
    assertWriteEnabled();
    m_elevation = elevation;
    return eOk;
}

double OdDb2dPolyline::thickness() const {
    assertReadEnabled();
    return m_thickness;
}

OdResult OdDb2dPolyline::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return eOk;
}

double OdDb2dPolyline::defaultStartWidth() const {
    assertReadEnabled();
    return m_defaultStartWidth;
}

double OdDb2dPolyline::defaultEndWidth() const {
    assertReadEnabled();
    return m_defaultEndWidth;
}

// Existing vertices keep their own widths.
OdResult OdDb2dPolyline::setDefaultStartWidth(double width) {
    assertWriteEnabled();
    m_defaultStartWidth = width;
    return eOk;
}

OdResult OdDb2dPolyline::setDefaultEndWidth(double width) {
    assertWriteEnabled();
    m_defaultEndWidth = width;
    return eOk;
}

OdResult OdDb2dPolyline::appendVertex(OdDb2dVertex* vertex) {
    assertWriteEnabled();
    return m_vertices->append(vertex, nullptr);
}

OdResult OdDb2dPolyline::appendVertex(OdDbObjectId& id, OdDb2dVertex* vertex) {
    assertWriteEnabled();
    return m_vertices->append(vertex, &id);
}

// The new vertex goes after the indexed one, not before it.
OdResult OdDb2dPolyline::insertVertexAt(OdDbObjectId& newId, const OdDbObjectId& indexVertexId,
                                        OdDb2dVertex* vertex) {
    assertWriteEnabled();
    return m_vertices->insertAfter(indexVertexId, vertex, &newId);
}

OdResult OdDb2dPolyline::insertVertexAt(const OdDb2dVertex* indexVertex, OdDb2dVertex* vertex) {
    assertWriteEnabled();
    return m_vertices->insertAfter(indexVertex, vertex);
}

OdResult OdDb2dPolyline::openVertex(OdDb2dVertex*& vertex, const OdDbObjectId& id,
                                    OdDb::OpenMode mode, bool openErased) const {
    assertReadEnabled();
    return m_vertices->open(vertex, id, mode, openErased);
}

OdDbObjectIteratorPtr OdDb2dPolyline::vertexIterator() const {
    assertReadEnabled();
    return m_vertices->ownerIterator();
}

// The vertex's own z is ignored in favour of the elevation: with a normal along Z and elevation 5,
// a vertex stored as (1, 2, 9) lies at (1, 2, 5).
OdGePoint3d OdDb2dPolyline::vertexPosition(const OdDb2dVertex& vertex) const {
    assertReadEnabled();
    const OdGePoint3d p = vertex.position();
    return OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(p.x, p.y, m_elevation);
}

void OdDb2dPolyline::subAddedToDatabase() {
    m_vertices->addToDatabase();
}

// The flag is passed through, so the vertices are erased and restored together with the polyline.
OdResult OdDb2dPolyline::subErase(bool erasing) {
    m_vertices->erase(erasing);
    return eOk;
}

// Any other type, whatever its name suggests, is read as segments with bulges.
bool OdDb2dPolyline::isSplineFit() const {
    return m_type == OdDb::k2dQuadSplinePoly || m_type == OdDb::k2dCubicSplinePoly;
}

// A snapshot: changes to it don't reach the vertices, and later changes to the vertices don't
// reach it. It also does the read check for callers that have none of their own.
PlanarPolyline OdDb2dPolyline::planar() const {
    assertReadEnabled();
    PlanarPolyline p;
    p.closed = m_closed;
    p.normal = m_normal;
    p.elevation = m_elevation;
    m_vertices->forEach<OdDb2dVertex>([&p](const OdDb2dVertex& v) {
        sdk::detail::PlanarVertex pv;
        pv.point.set(v.position().x, v.position().y);
        pv.bulge = v.bulge();
        pv.startWidth = v.startWidth();
        pv.endWidth = v.endWidth();
        pv.identifier = v.vertexIdentifier();
        p.vertices.push_back(pv);
    });
    return p;
}

// For the spline types the bulges and widths play no part and extend has no effect. Callers test
// the result for null before they use it.
std::unique_ptr<CurveShape> OdDb2dPolyline::shape(bool extend) const {
    const PlanarPolyline p = planar();
    if (!isSplineFit()) {
        return p.shape(extend);
    }
    OdGePoint3dArray frame;
    for (const auto& v : p.vertices) {
        // The spline is built in world space, so each frame point leaves the plane system first.
        frame.append(p.toWorld(v.point));
    }
    return sdk::detail::splineShape(
        sdk::detail::frameSpline(frame, splineDegree(m_type), m_closed));
}

// The normal may point either way along the polyline's own, but not be tilted against it.
OdResult OdDb2dPolyline::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal,
                                                         double offsetDist,
                                                         OdRxObjectPtrArray& offsetCurves) const {
    assertReadEnabled();
    if (normal.isZeroLength() || !normal.isParallelTo(m_normal)) {
        return eNotApplicable;
    }
    if (isSplineFit()) {
        const auto s = shape(false);
        if (!s) {
            return eNotApplicable;
        }
        // A spline shape is taken to be one single piece, hence front(). The caller's normal goes
        // along unchanged, so the side needs no correction here.
        return sdk::detail::appendKernelOffsets(*s->pieces().front().curve, normal, offsetDist,
                                                offsetCurves);
    }
    std::vector<PlanarPolyline> results;
    // Seen from the opposite side, right and left change places. With normal -Z on a polyline
    // whose normal is Z, a distance of 2 becomes -2.
    const double right = normal.dotProduct(m_normal) > 0.0 ? offsetDist : -offsetDist;
    if (!planar().offset(right, results)) {
        return eInvalidInput;
    }
    for (const PlanarPolyline& result : results) {
        offsetCurves.append(owned(polylineFrom(result, *this)));
    }
    return eOk;
}

// The period is 0 for closed polylines too, so they are cut at their start as well: on a range 0
// to 4, a cut at 1.5 gives the pieces 0 to 1.5 and 1.5 to 4. Spline types yield OdDbSpline pieces,
// the others 2d polylines.
OdResult OdDb2dPolyline::getSplitCurves(const OdGeDoubleArray& params,
                                        OdRxObjectPtrArray& curveSegments) const {
    const auto s = shape(false);
    if (!s || !s->isBounded()) {
        return eNotApplicable;
    }
    OdGeDoubleArray cuts;
    if (!sdk::detail::splitParams(params, s->startParam(), s->endParam(), 0.0, cuts)) {
        return eInvalidInput;
    }
    const PlanarPolyline p = planar();
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        if (isSplineFit()) {
            // The cast relies on shape() having built a NURBS curve for every spline type.
            const auto& spline = static_cast<const OdGeNurbCurve3d&>(*s->pieces().front().curve);
            OdGeNurbCurve3d segment;
            if (sdk::detail::nurbsSegment(spline, cuts[i], cuts[i + 1], segment)) {
                auto* piece = new OdDbSpline;
                piece->setFromGeCurve(segment);
                curveSegments.append(owned(piece));
            }
        } else {
            curveSegments.append(owned(polylineFrom(p.piece(cuts[i], cuts[i + 1]), *this)));
        }
    }
    return eOk;
}

OdResult OdDb2dPolyline::getOrthoProjectedCurve(const OdGePlane& plane,
                                                OdDbCurve*& projectedCurve) const {
    PlanarPolyline p = planar();
    if (plane.normal().isParallelTo(m_normal)) {
        // The signed distance of the plane from the origin along the polyline's normal, not the
        // plane's. A plane through (0, 0, 5) gives -5 when the polyline's normal is -Z.
        p.elevation = (plane.pointOnPlane() - OdGePoint3d::kOrigin).dotProduct(m_normal);
        auto* projected = polylineFrom(p, *this);
        // polylineFrom makes a simple polyline; without this a projected control frame would be
        // read as straight segments.
        projected->m_type = m_type;
        projectedCurve = projected;
        return eOk;
    }
    // Projecting the control points is enough for a spline, because an affine map of the frame
    // maps the curve the same way.
    OdGePoint3dArray points;
    for (unsigned i = 0; i < p.vertices.size(); ++i) {
        // An open polyline has fewer segments than vertices, so the last vertex starts none and
        // its bulge must not be asked for.
        if (!isSplineFit() && i < p.numSegments() && p.segType(i) == sdk::detail::kSegArc) {
            return eNotApplicable;  // an arc seen slanted is no arc
        }
        points.append(p.toWorld(p.vertices[i].point).orthoProject(plane));
    }
    projectedCurve =
        new OdDb3dPolyline(m_type == OdDb::k2dQuadSplinePoly    ? OdDb::k3dQuadSplinePoly
                           : m_type == OdDb::k2dCubicSplinePoly ? OdDb::k3dCubicSplinePoly
                                                                : OdDb::k3dSimplePoly,
                           points, m_closed);
    return eOk;
}

// The stored normal settles the plane, so it is defined even when the vertices lie on one line or
// there are none.
OdResult OdDb2dPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    assertReadEnabled();
    plane.set(OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(0, 0, m_elevation), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

// The polygon with its bulges is not the curve of a spline type, so that case goes to the base
// class.
OdResult OdDb2dPolyline::getArea(double& area) const {
    if (isSplineFit()) {
        return OdDbCurve::getArea(area);
    }
    area = planar().area();
    return eOk;
}

// Spline types break up into chords of the curve, the others into their own segments.
OdResult OdDb2dPolyline::explode(OdRxObjectPtrArray& entities) const {
    if (isSplineFit()) {
        if (const auto s = shape(false)) {
            sdk::detail::explodeToChords(*s, entities);
        }
        return eOk;
    }
    planar().explode(entities);
    return eOk;
}

// Limited to similarities: arcs stay arcs and one factor fits all widths. Points go from the old
// plane system to the world, through the transform and into the new plane system. Bulges stay as
// they are, since the new normal follows a mirror and keeps the sense of turning. The angle shift
// is not needed, because the points themselves are carried over.
OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& transform) {
    double scale = 1.0;
    if (!sdk::detail::similarityScale(transform, scale)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    OdGeVector3d newNormal;
    double shift = 0.0;
    sdk::detail::transformCircleFrame(transform, m_normal, newNormal, shift);
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(newNormal);
    // The loop below still needs the old height after m_elevation has been overwritten. All
    // vertices share it, so one point is enough to find the new height: elevation 3 with normal Z,
    // scaled by 2 about the origin, gives 6.
    const double elevation = m_elevation;
    m_elevation = (toPlane * (transform * (toWorld * OdGePoint3d(0, 0, elevation)))).z;
    // Each vertex is opened for write in turn (read without an open when outside a database).
    OdDbObjectIteratorPtr it = m_vertices->iterator();
    for (it->start(); !it->done(); it->step()) {
        OdDbEntity* entity = it->entity(OdDb::kForWrite);
        auto* v = static_cast<OdDb2dVertex*>(entity);
        if (!v) {
            continue;
        }
        const OdGePoint3d p = v->position();
        const OdGePoint3d moved =
            toPlane * (transform * (toWorld * OdGePoint3d(p.x, p.y, elevation)));
        v->setPosition(OdGePoint3d(moved.x, moved.y, m_elevation));
        v->setStartWidth(v->startWidth() * scale);
        v->setEndWidth(v->endWidth() * scale);
        v->close();
    }
    m_normal = newNormal;
    m_thickness *= scale;
    return eOk;
}

// A source of the wrong class throws before any field has changed.
void OdDb2dPolyline::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDb2dPolyline>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_type = other.m_type;
    m_closed = other.m_closed;
    m_normal = other.m_normal;
    m_elevation = other.m_elevation;
    m_thickness = other.m_thickness;
    m_defaultStartWidth = other.m_defaultStartWidth;
    m_defaultEndWidth = other.m_defaultEndWidth;
    // A chain belongs to one owner, so the copy gets a fresh one bound to this object and then
    // fills it from the other's vertices. The previous vertices go with the old chain.
    m_vertices = std::make_unique<VertexChain>(*this);
    m_vertices->copyFrom(*other.m_vertices);
    sdk::detail::copyEntityTraits(other, *this);
}

// All refusals come before the write check, so a failed call leaves this object unchanged. Spline
// types are refused because their vertices are a control frame and would turn into a plain
// polygon.
OdResult OdDbPolyline::convertFrom(OdDbEntity* source, bool transferId) {
    if (transferId) {
        return eNotImplementedYet;
    }
    const OdDb2dPolyline* polyline = source && source->isKindOf(OdDb2dPolyline::desc())
                                         ? static_cast<const OdDb2dPolyline*>(source)
                                         : nullptr;
    if (!polyline || polyline->isSplineFit()) {
        return eIllegalEntityType;
    }
    assertWriteEnabled();
    setPlanar(polyline->planar());
    // PlanarPolyline doesn't carry the thickness, so it is copied separately.
    m_thickness = polyline->thickness();
    return eOk;
}

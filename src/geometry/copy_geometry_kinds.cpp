/*
 * Overwrites the geometry of one drawing entity with that of another of the same kind, with one
 * copier class per kind. Each copy first checks and casts both pointers, so a null or mismatched
 * pair is refused before the target is touched. Simple curves are then copied through their
 * setters, and a spline through its fit data or its NURBS data. Polylines whose vertices are
 * separate objects have those replaced first, and their own properties are set only once that has
 * succeeded. The copiers share no state and report refusal as false.
 */
#include "copy_geometry_kinds.h"

#include <vector>

#include <sdk/db_2d_polyline.h>
#include <sdk/db_3d_polyline.h>
#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_polyline.h>
#include <sdk/db_ray.h>
#include <sdk/db_spline.h>
#include <sdk/db_vertex.h>
#include <sdk/ge/point2d.h>

#include "geometry/spline_data.h"

namespace {

// Both entities as T, or false when either is null or of another class.
template <class T>
bool castPair(OdDbEntity* target, OdDbEntity* source, T*& to, const T*& from) {
    // The null tests must come first, as isKindOf is called through the pointers. It also accepts
    // classes derived from T, so the two entities need not have exactly the same class, and it is
    // what makes the static casts below valid. On false, to and from are not assigned.
    if (!target || !source || !target->isKindOf(T::desc()) || !source->isKindOf(T::desc())) {
        return false;
    }
    to = static_cast<T*>(target);
    from = static_cast<const T*>(source);
    return true;
}

// Serves the construction line and the ray alike, since both are defined by a base point and a
// unit direction and have the same accessors for them.
template <class Straight>
bool copyStraight(OdDbEntity* target, OdDbEntity* source) {
    Straight* to = nullptr;
    const Straight* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    to->setBasePoint(from->basePoint());
    to->setUnitDir(from->unitDir());
    return true;
}

// The vertex of a 2D or 3D polyline with all that a copy carries.
OdDb2dVertex* copyVertex(const OdDb2dVertex& from) {
    // The new vertex belongs to the caller until a polyline accepts it.
    auto* vertex = new OdDb2dVertex(from.position(), from.bulge(), from.startWidth(),
                                    from.endWidth(), from.tangent(), from.vertexIdentifier());
    return vertex;
}

// The overload is chosen by the vertex type, which lets replaceVertices serve both polyline
// classes. A vertex here is built from its position alone.
OdDb3dPolylineVertex* copyVertex(const OdDb3dPolylineVertex& from) {
    return new OdDb3dPolylineVertex(from.position());
}

// Replaces the target's vertices by copies of the source's. Both polylines must give a vertex
// walk, and every old vertex is opened for write before any is erased, so that a vertex that
// cannot be erased (a target outside a database keeps its vertices) refuses the copy with
// nothing changed.
template <class Vertex, class Polyline>
bool replaceVertices(Polyline& to, const Polyline& from) {
    OdDbObjectIteratorPtr walk = to.vertexIterator();
    OdDbObjectIteratorPtr source = from.vertexIterator();
    if (walk.isNull() || source.isNull()) {
        return false;
    }
    // Holds vertices that are open for write. Both ways out of this function after this point
    // close them.
    std::vector<Vertex*> old;
    for (walk->start(false, true); !walk->done(); walk->step(false, true)) {
        Vertex* vertex = nullptr;
        // Residency is tested per vertex, so a target that has no vertices yet passes this loop
        // even outside a database.
        if (!to.isDatabaseResident() ||
            to.openVertex(vertex, walk->objectId(), OdDb::kForWrite) != eOk) {
            // The vertices opened before the failure are still unmodified and only need closing;
            // left open for write, they would block later attempts to open them.
            for (Vertex* opened : old) {
                opened->close();
            }
            return false;
        }
        old.push_back(vertex);
    }
    // Reached only when every old vertex is open, so no refusal can come after the first erase.
    // Erasing marks the object instead of freeing it, which is why it can and must still be
    // closed.
    for (Vertex* vertex : old) {
        vertex->erase(true);
        vertex->close();
    }

    for (source->start(false, true); !source->done(); source->step(false, true)) {
        OdDbEntity* entity = source->entity();
        if (!entity) {
            continue;
        }
        // Sub-entities of any other class are passed over, which also makes the cast to Vertex
        // valid.
        if (entity->isKindOf(Vertex::desc())) {
            Vertex* copy = copyVertex(static_cast<const Vertex&>(*entity));
            // Once appended, the vertex belongs to the polyline and is only closed. If the append
            // is refused it still belongs to this function and is deleted.
            if (to.appendVertex(copy) == eOk) {
                copy->close();
            } else {
                delete copy;
            }
        }
        entity->close();
    }
    return true;
}

}  // namespace

WyLineCopyGeometry::~WyLineCopyGeometry() = default;
WyXLineCopyGeometry::~WyXLineCopyGeometry() = default;
WyRayCopyGeometry::~WyRayCopyGeometry() = default;
WyArcCopyGeometry::~WyArcCopyGeometry() = default;
WyCircleCopyGeometry::~WyCircleCopyGeometry() = default;
WyEllipseCopyGeometry::~WyEllipseCopyGeometry() = default;
WySplineCopyGeometry::~WySplineCopyGeometry() = default;
WyPolylineCopyGeometry::~WyPolylineCopyGeometry() = default;
Wy2dPolylineCopyGeometry::~Wy2dPolylineCopyGeometry() = default;
Wy3dPolylineCopyGeometry::~Wy3dPolylineCopyGeometry() = default;

bool WyLineCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    OdDbLine* to = nullptr;
    const OdDbLine* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    to->setStartPoint(from->startPoint());
    to->setEndPoint(from->endPoint());
    return true;
}

bool WyXLineCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    return copyStraight<OdDbXline>(target, source);
}

bool WyRayCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    return copyStraight<OdDbRay>(target, source);
}

bool WyArcCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    OdDbArc* to = nullptr;
    const OdDbArc* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    to->setCenter(from->center());
    to->setRadius(from->radius());
    to->setStartAngle(from->startAngle());
    to->setEndAngle(from->endAngle());
    return true;
}

bool WyCircleCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    OdDbCircle* to = nullptr;
    const OdDbCircle* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    to->setCenter(from->center());
    to->setRadius(from->radius());
    return true;
}

bool WyEllipseCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    OdDbEllipse* to = nullptr;
    const OdDbEllipse* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    // All the values go in with one call, so the target never combines its old normal with the new
    // major axis, which must be perpendicular to each other.
    to->set(from->center(), from->normal(), from->majorAxis(), from->radiusRatio(),
            from->startAngle(), from->endAngle());
    return true;
}

bool WySplineCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    OdDbSpline* to = nullptr;
    const OdDbSpline* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    // A spline that has fit points is rebuilt from them, so the copy is still defined by fit
    // points. Only a spline without them is copied by control points, knots and weights.
    if (from->hasFitData()) {
        OdGePoint3dArray fitPoints;
        int degree = 0;
        double fitTolerance = 0.0;
        bool tangentsExist = false;
        OdGeVector3d startTangent;
        OdGeVector3d endTangent;
        if (from->getFitData(fitPoints, degree, fitTolerance, tangentsExist, startTangent,
                             endTangent) != eOk) {
            return false;
        }
        return to->setFitData(fitPoints, degree, fitTolerance, startTangent, endTangent) == eOk;
    }
    // The source is read completely before the target is written, so a failed read leaves the
    // target as it was.
    geometry::detail::SplineData data;
    if (data.read(*from) != eOk) {
        return false;
    }
    return to->setNurbsData(data.degree, data.rational, data.closed, data.periodic,
                            data.controlPoints, data.knots, data.weights, data.controlPtTol,
                            data.knotTol) == eOk;
}

bool WyPolylineCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    OdDbPolyline* to = nullptr;
    const OdDbPolyline* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    // Empties the target first. The index i then equals the current vertex count on each pass, so
    // every insertion lands at the end and no old vertex is left behind the new ones.
    to->reset(false, 0);
    for (unsigned int i = 0; i < from->numVerts(); ++i) {
        OdGePoint2d point;
        double bulge = 0.0;
        from->getPointAt(i, point);
        from->getBulgeAt(i, bulge);
        // Inserted with a bulge of 0.0; the source's bulge is set on the same index just after.
        to->addVertexAt(i, point, 0.0, -1.0, -1.0, 0);
        to->setPointAt(i, point);
        to->setBulgeAt(i, bulge);
    }
    to->setClosed(from->isClosed());
    // The vertices are in the source's object coordinates: they need its plane.
    to->setNormal(from->normal());
    // The 2D points lie at this height along the normal: with normal (0, 0, 1) and elevation 5,
    // the vertex (1, 2) stands at (1, 2, 5).
    to->setElevation(from->elevation());
    return true;
}

bool Wy2dPolylineCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    OdDb2dPolyline* to = nullptr;
    const OdDb2dPolyline* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    // Comes before the setters because it is the step that can refuse; a false here leaves the
    // type, plane and closure of the target unchanged.
    if (!replaceVertices<OdDb2dVertex>(*to, *from)) {
        return false;
    }
    to->setPolyType(from->polyType());
    to->setNormal(from->normal());
    to->setElevation(from->elevation());
    // Opening is explicit, because a target that was closed before would otherwise stay closed
    // when the source is open.
    from->isClosed() ? to->makeClosed() : to->makeOpen();
    return true;
}

bool Wy3dPolylineCopyGeometry::copyGeometryData(OdDbEntity* target, OdDbEntity* source) const {
    OdDb3dPolyline* to = nullptr;
    const OdDb3dPolyline* from = nullptr;
    if (!castPair(target, source, to, from)) {
        return false;
    }
    // No normal or elevation is copied after this, as the vertices of a 3D polyline hold full 3D
    // positions.
    if (!replaceVertices<OdDb3dPolylineVertex>(*to, *from)) {
        return false;
    }
    to->setPolyType(from->polyType());
    from->isClosed() ? to->makeClosed() : to->makeOpen();
    return true;
}

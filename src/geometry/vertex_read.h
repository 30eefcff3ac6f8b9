// Reading the vertices of a 2D or 3D polyline in order, past erased ones: opened for read
// by id (openVertex) once the polyline is in a database, else the vertex objects themselves.
#pragma once

#include <sdk/db_object_iterator.h>
#include <sdk/od_result.h>

namespace geometry::detail {

// read(const Vertex&) returns false to stop. False when there is no iterator or a vertex
// does not open.
template <class Vertex, class Polyline, class Read>
bool readVertices(const Polyline& pline, Read read) {
    OdDbObjectIteratorPtr it = pline.vertexIterator();
    if (it.isNull()) {
        return false;
    }
    for (it->start(false, true); !it->done(); it->step(false, true)) {
        if (!pline.isDatabaseResident()) {
            const OdDbEntity* entity = it->entity();
            if (!entity || !entity->isKindOf(Vertex::desc())) {
                return false;
            }
            if (!read(static_cast<const Vertex&>(*entity))) {
                return true;
            }
            continue;
        }
        Vertex* vertex = nullptr;
        if (pline.openVertex(vertex, it->objectId(), OdDb::kForRead, false) != eOk) {
            return false;
        }
        const bool more = read(*vertex);
        vertex->close();
        if (!more) {
            return true;
        }
    }
    return true;
}

}  // namespace geometry::detail

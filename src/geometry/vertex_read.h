// Reading the vertices of a 2D or 3D polyline in order, past erased ones: opened for read
// by id (openVertex) once the polyline is in a database, else the vertex objects themselves.
#pragma once

#include <sdk/db_object_iterator.h>
#include <sdk/od_result.h>

namespace geometry::detail {

// read(const Vertex&) returns false to stop. 3 when there is no iterator, a vertex's open
// code when it does not open.
template <class Vertex, class Polyline, class Read>
OdResult readVertices(const Polyline& pline, Read read) {
    OdDbObjectIteratorPtr it = pline.vertexIterator();
    if (it.isNull()) {
        return eInvalidInput;
    }
    for (it->start(false, true); !it->done(); it->step(false, true)) {
        if (!pline.isDatabaseResident()) {
            const OdDbEntity* entity = it->entity();
            if (!entity || !entity->isKindOf(Vertex::desc())) {
                return eInvalidInput;
            }
            if (!read(static_cast<const Vertex&>(*entity))) {
                return eOk;
            }
            continue;
        }
        Vertex* vertex = nullptr;
        if (const OdResult opened = pline.openVertex(vertex, it->objectId(), OdDb::kForRead, false);
            opened != eOk) {
            return opened;
        }
        const bool more = read(*vertex);
        vertex->close();
        if (!more) {
            return eOk;
        }
    }
    return eOk;
}

}  // namespace geometry::detail

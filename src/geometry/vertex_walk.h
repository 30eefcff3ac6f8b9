// Vertices of 2D and 3D polylines by an index that counts only the vertices not erased, in
// forward order (walk: start (not at end, skip erased), step (forward, skip erased)).
#pragma once

#include <sdk/db_object_iterator.h>
#include <sdk/od_error.h>
#include <sdk/od_result.h>

namespace geometry::detail {

// The number of vertices; erased ones count too when countErased (a polyline outside a
// database, whose vertices cannot be erased, is walked without the test). 0 without an
// iterator.
template <class Polyline>
unsigned int countVertices(const Polyline& pline, bool countErased) {
    OdDbObjectIteratorPtr it = pline.vertexIterator();
    if (it.isNull()) {
        return 0;
    }
    unsigned int count = 0;
    for (it->start(false, !countErased); !it->done(); it->step(false, !countErased)) {
        if (countErased || !it->objectId().isErased()) {
            ++count;
        }
    }
    return count;
}

// Vertex `index`, opened (for write unless said otherwise): through openVertex once the
// polyline is in a database, else the vertex itself (an object outside a database is always
// writable). 3 for an index beyond the vertices or an erased vertex; the open's code otherwise.
template <class Vertex, class Polyline>
OdResult openVertexAt(const Polyline& pline, unsigned int index, Vertex*& vertex,
                      OdDb::OpenMode mode = OdDb::kForWrite) {
    vertex = nullptr;
    OdDbObjectIteratorPtr it = pline.vertexIterator();
    if (it.isNull()) {
        return eInvalidInput;
    }
    unsigned int count = 0;
    bool found = false;
    for (it->start(false, true); !it->done(); it->step(false, true)) {
        if (it->objectId().isErased()) {
            continue;
        }
        if (count == index) {
            found = true;
            break;
        }
        ++count;
    }
    if (!found) {
        return eInvalidInput;
    }
    if (!pline.isDatabaseResident()) {
        OdDbEntity* entity = it->entity();
        vertex =
            entity && entity->isKindOf(Vertex::desc()) ? static_cast<Vertex*>(entity) : nullptr;
        return vertex ? eOk : eInvalidInput;
    }
    const OdDbObjectId id = it->objectId();
    if (id.isErased()) {
        return eInvalidInput;
    }
    return pline.openVertex(vertex, id, mode, false);
}

// Inserts a new vertex so that it becomes vertex `index`: after vertex index - 1, or at the
// start for index 0. The new vertex is closed on success and deleted on failure; vertex
// index - 1 is closed afterwards. A polyline that is not open for write gives that code.
template <class Vertex, class Polyline>
OdResult insertVertex(Polyline& pline, unsigned int index, Vertex* newVertex) {
    Vertex* previous = nullptr;
    if (index > 0) {
        if (const OdResult found = openVertexAt(pline, index - 1, previous); found != eOk) {
            delete newVertex;
            return found;
        }
    }
    OdResult result;
    try {
        if (previous && pline.isDatabaseResident()) {
            OdDbObjectId newId;
            result = pline.insertVertexAt(newId, previous->objectId(), newVertex);
        } else {
            // Outside a database vertices have no ids: after the vertex itself (or first).
            result = pline.insertVertexAt(previous, newVertex);
        }
    } catch (const OdError& error) {
        result = error.code();
    }
    if (previous) {
        previous->close();
    }
    if (result == eOk) {
        newVertex->close();
    } else {
        delete newVertex;
    }
    return result;
}

// Erases vertex `index` and closes it.
template <class Vertex, class Polyline>
OdResult eraseVertex(const Polyline& pline, unsigned int index) {
    Vertex* vertex = nullptr;
    if (const OdResult found = openVertexAt(pline, index, vertex); found != eOk) {
        return found;
    }
    const OdResult erased = vertex->erase(true);
    vertex->close();
    return erased;
}

}  // namespace geometry::detail

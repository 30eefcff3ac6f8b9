/*
 * Gives indexed access to the vertices of a 3D polyline handed in at construction, with no
 * converted copy in between. Edits act directly on that polyline, and a null one makes the methods
 * return eInvalidInput. Positions pass through unconverted, because 3D polyline vertices are
 * stored in world coordinates.
 */
#include <plinthos/polyline_views.h>

#include "geometry/vertex_walk.h"

Moed3dPolyLine::Moed3dPolyLine(OdDb3dPolyline* pline) : m_source(pline) {}

OdResult Moed3dPolyLine::getNumVerts(unsigned int& count) {
    if (m_source == nullptr) {
        return eInvalidInput;
    }
    // Without an iterator there is nothing to walk, which is reported as an error rather than as a
    // count of 0.
    if (m_source->vertexIterator().isNull()) {
        return eInvalidInput;
    }
    count = geometry::detail::countVertices(*m_source, false);
    return eOk;
}

OdResult Moed3dPolyLine::getVertexAt(unsigned int index, OdDb3dPolylineVertex*& vertex) {
    if (m_source == nullptr) {
        return eInvalidInput;
    }
    return geometry::detail::openVertexAt(*m_source, index, vertex);
}

OdResult Moed3dPolyLine::getPointAt(unsigned int index, OdGePoint3d& point) {
    OdDb3dPolylineVertex* vertex = nullptr;
    if (const OdResult found = getVertexAt(index, vertex); found != eOk) {
        return found;
    }
    point = vertex->position();
    vertex->close();
    return eOk;
}

OdResult Moed3dPolyLine::setPointAt(unsigned int index, const OdGePoint3d& point) {
    OdDb3dPolylineVertex* vertex = nullptr;
    if (const OdResult found = getVertexAt(index, vertex); found != eOk) {
        return found;
    }
    // The setter's result is kept so that the vertex is closed whether or not the move succeeded.
    const OdResult result = vertex->setPosition(point);
    vertex->close();
    return result;
}

OdResult Moed3dPolyLine::addVertexAt(unsigned int index, const OdGePoint3d& point) {
    if (m_source == nullptr) {
        return eInvalidInput;
    }
    return geometry::detail::insertVertex(*m_source, index, new OdDb3dPolylineVertex(point));
}

OdResult Moed3dPolyLine::removeVertexAt(unsigned int index) {
    if (m_source == nullptr) {
        return eInvalidInput;
    }
    return geometry::detail::eraseVertex<OdDb3dPolylineVertex>(*m_source, index);
}

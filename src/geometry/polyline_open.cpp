// Polyline widths and making closed polylines open.
#include <plinthos/curve_conversion.h>
#include <plinthos/curve_predicates.h>

#include <sdk/od_error.h>

#include "geometry/vertex_read.h"
#include "geometry/vertex_walk.h"

namespace {

// Appends the copy of the first vertex; a copy that is not appended is deleted.
template <class Vertex, class Polyline>
OdResult appendCopy(Polyline& pline, Vertex* copy) {
    OdResult appended;
    // appendVertex can fail by status or by exception; both are brought to one status so that the
    // copy is deleted in a single place. Once appended, the vertex belongs to the polyline and is
    // only closed.
    try {
        appended = pline.appendVertex(copy);
    } catch (const OdError& error) {
        appended = error.code();
    }
    if (appended != eOk) {
        delete copy;
        return appended;
    }
    return copy->close();
}

}  // namespace

namespace wyutads {

bool isPolylineHasWidth(const OdDb2dPolyline* pline) {
    if (pline == nullptr) {
        return false;
    }
    bool hasWidth = false;
    geometry::detail::readVertices<OdDb2dVertex>(*pline, [&hasWidth](const OdDb2dVertex& v) {
        hasWidth = v.startWidth() != 0.0 || v.endWidth() != 0.0;
        // Returning false ends the walk at the first vertex with a width; going on would let a
        // later vertex without one overwrite the result.
        return !hasWidth;
    });
    return hasWidth;
}

OdResult makePolyLineOpen(OdDbPolyline* pline) {
    if (pline == nullptr) {
        return eInvalidInput;
    }
    if (!pline->isClosed()) {
        return eOk;
    }
    try {
        OdGePoint2d first;
        if (const OdResult r = pline->getPointAt(0, first); r != eOk) {
            return r;
        }
        // A closed polyline of 4 vertices gets a fifth at index 4, on top of vertex 0. The old
        // last vertex keeps its bulge and now leads to the copy, so the closing segment survives
        // when the flag is cleared. Adding first means a failure here leaves the polyline closed.
        if (const OdResult r = pline->addVertexAt(pline->numVerts(), first, 0.0, -1.0, -1.0, 0);
            r != eOk) {
            return r;
        }
        return pline->setClosed(false);
    } catch (const OdError& error) {
        return error.code();
    }
}

OdResult makePolyLineOpen(OdDb2dPolyline* pline) {
    if (pline == nullptr) {
        return eInvalidInput;
    }
    if (!pline->isClosed()) {
        return eOk;
    }
    OdDb2dVertex* first = nullptr;
    if (const OdResult r = geometry::detail::openVertexAt(*pline, 0, first, OdDb::kForRead);
        r != eOk) {
        return r;
    }
    OdRxObjectPtr copy = first->clone();
    first->close();
    if (copy.isNull()) {
        return eInvalidInput;
    }
    // After detach no smart pointer owns the copy, so each failing path below has to delete it
    // until appendCopy takes over.
    auto* closing = static_cast<OdDb2dVertex*>(copy.detach());
    // The old last vertex keeps its bulge, so a closing arc stays an arc; the new one ends
    // the polyline.
    closing->setBulge(0.0);
    try {
        if (const OdResult r = pline->makeOpen(); r != eOk) {
            delete closing;
            return r;
        }
    } catch (const OdError& error) {
        delete closing;
        return error.code();
    }
    return appendCopy(*pline, closing);
}

OdResult makePolyLineOpen(OdDb3dPolyline* pline) {
    if (pline == nullptr) {
        return eInvalidInput;
    }
    if (!pline->isClosed()) {
        return eOk;
    }
    OdDb3dPolylineVertex* first = nullptr;
    if (const OdResult r = geometry::detail::openVertexAt(*pline, 0, first, OdDb::kForRead);
        r != eOk) {
        return r;
    }
    auto* closing = new OdDb3dPolylineVertex;
    // The contents are taken while the first vertex is still open for reading; it is closed before
    // the polyline is changed.
    closing->copyFrom(first);
    first->close();
    // The copy is appended while the polyline is still closed, so a failed append returns with it
    // unopened; appendCopy has then already deleted the vertex.
    if (const OdResult r = appendCopy(*pline, closing); r != eOk) {
        return r;
    }
    try {
        return pline->makeOpen();
    } catch (const OdError& error) {
        return error.code();
    }
}

}  // namespace wyutads

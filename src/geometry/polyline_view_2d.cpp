/*
 * Gives indexed access to the vertices and segments of a 2D polyline through two representations.
 * Vertex reads and edits go straight to the source polyline, while segment queries are answered
 * from a lightweight copy that Set converts from it. Set therefore has to run first, and again
 * after an edit before the segment queries can reflect it. Points pass in and out in world
 * coordinates, although the vertices store them in the polyline's own coordinate system.
 */
#include <plinthos/polyline_views.h>

#include <host/coordinates.h>

#include "geometry/vertex_walk.h"

using geometry::detail::countVertices;
using geometry::detail::openVertexAt;

Moed2dPolyLine::Moed2dPolyLine() = default;
Moed2dPolyLine::Moed2dPolyLine(const Moed2dPolyLine& other) = default;
Moed2dPolyLine::Moed2dPolyLine(Moed2dPolyLine&& other) noexcept = default;
Moed2dPolyLine& Moed2dPolyLine::operator=(const Moed2dPolyLine& other) = default;
Moed2dPolyLine& Moed2dPolyLine::operator=(Moed2dPolyLine&& other) noexcept = default;
Moed2dPolyLine::~Moed2dPolyLine() = default;

// A null polyline is refused before a member changes, so the view keeps what it had.
OdResult Moed2dPolyLine::Set(const OdDb2dPolyline* pline, const OdGeLine3d* extendTo) {
    if (pline == nullptr) {
        return eInvalidInput;
    }
    m_source = pline;
    const OdDb::Poly2dType type = pline->polyType();
    // Simple and curve-fitted polylines go on to the conversion; the two spline types stop here.
    // For those the vertex methods still work, because m_source is already set, but the segment
    // queries return eInvalidInput.
    if (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly) {
        // Its vertices are a spline's frame, not drawn segments: nothing to convert, and
        // nothing of a polyline set before stays.
        m_isConverted = 0;
        m_vertexMap = VertexMap();
        m_polyline = OdGeCompositeCurve3d();
        return eOk;
    }
    const OdResult converted = m_converted.convertFrom(const_cast<OdDb2dPolyline*>(pline), false);
    if (converted != eOk) {
        return converted;
    }
    m_isConverted = 1;
    // The remaining setup reads the converted copy, so m_converted has to be filled before this
    // call.
    return MoedLwPolyLine::Set(&m_converted, extendTo);
}

unsigned int Moed2dPolyLine::numVerts() const {
    if (m_source == nullptr) {
        return 0;
    }
    return countVertices(*m_source, !m_source->isDatabaseResident());
}

// On eOk the vertex comes back open and the caller must close it, as the methods below do on each
// of their paths.
OdResult Moed2dPolyLine::getVertexAt(unsigned int index, OdDb2dVertex*& vertex) {
    if (m_source == nullptr) {
        return eInvalidInput;
    }
    return openVertexAt(*m_source, index, vertex);
}

OdResult Moed2dPolyLine::getPointAt(unsigned int index, OdGePoint3d& point) {
    OdDb2dVertex* vertex = nullptr;
    if (const OdResult found = getVertexAt(index, vertex); found != eOk) {
        return found;
    }
    // The polyline is asked, not the vertex, because the vertex's own position is in the
    // polyline's coordinate system and the caller expects a world point.
    point = m_source->vertexPosition(*vertex);
    vertex->close();
    return eOk;
}

OdResult Moed2dPolyLine::getBulgeAt(unsigned int index, double& bulge) {
    OdDb2dVertex* vertex = nullptr;
    if (const OdResult found = getVertexAt(index, vertex); found != eOk) {
        return found;
    }
    bulge = vertex->bulge();
    // The value is read before closing; a failed close is still reported, with bulge already
    // written.
    return vertex->close();
}

OdResult Moed2dPolyLine::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) {
    OdDb2dVertex* vertex = nullptr;
    if (const OdResult found = getVertexAt(index, vertex); found != eOk) {
        return found;
    }
    startWidth = vertex->startWidth();
    endWidth = vertex->endWidth();
    return vertex->close();
}

OdResult Moed2dPolyLine::setBulgeAt(unsigned int index, const double& bulge) {
    OdDb2dVertex* vertex = nullptr;
    if (const OdResult found = getVertexAt(index, vertex); found != eOk) {
        return found;
    }
    const OdResult result = vertex->setBulge(bulge);
    vertex->close();
    return result;
}

OdResult Moed2dPolyLine::setWidthsAt(unsigned int index, const double& startWidth,
                                     const double& endWidth) {
    OdDb2dVertex* vertex = nullptr;
    if (const OdResult found = getVertexAt(index, vertex); found != eOk) {
        return found;
    }
    // Zero is stored here as a real width, unlike in setPointAt. The end width is tried only after
    // the start width was accepted, and a refused end width does not undo the start: the start
    // stays changed and the error is returned.
    OdResult result = vertex->setStartWidth(startWidth);
    if (result == eOk) {
        result = vertex->setEndWidth(endWidth);
    }
    vertex->close();
    return result;
}

OdResult Moed2dPolyLine::setPointAt(unsigned int index, const OdGePoint3d& point, double bulge,
                                    double startWidth, double endWidth) {
    OdDb2dVertex* vertex = nullptr;
    if (const OdResult found = getVertexAt(index, vertex); found != eOk) {
        return found;
    }
    OdGePoint3d local;
    // World to the polyline's plane system, the reverse of what getPointAt returns. The vertex is
    // already open, so this exit has to close it too.
    if (!modbWcs2Ecs(point, local, m_source->normal(), false)) {
        vertex->close();
        return eInvalidInput;
    }
    // The position goes first, so a refused move leaves bulge and widths as they were.
    if (const OdResult moved = vertex->setPosition(local); moved != eOk) {
        vertex->close();
        return moved;
    }
    vertex->setBulge(bulge);
    // A width of 0 keeps the vertex's own.
    if (startWidth != 0.0) {
        vertex->setStartWidth(startWidth);
    }
    if (endWidth != 0.0) {
        vertex->setEndWidth(endWidth);
    }
    vertex->close();
    return eOk;
}

OdResult Moed2dPolyLine::addVertexAt(unsigned int index, const OdGePoint3d& point, double bulge,
                                     double startWidth, double endWidth) {
    if (m_source == nullptr) {
        return eInvalidInput;
    }
    OdGePoint3d local;
    // Converting before the vertex is allocated means a failed conversion leaves nothing to free.
    // Widths of 0 are stored as given here, since a new vertex has none of its own to keep.
    if (!modbWcs2Ecs(point, local, m_source->normal(), false)) {
        return eInvalidInput;
    }
    return geometry::detail::insertVertex(
        const_cast<OdDb2dPolyline&>(*m_source), index,
        new OdDb2dVertex(local, bulge, startWidth, endWidth, 0.0, 0));
}

OdResult Moed2dPolyLine::removeVertexAt(unsigned int index) {
    if (m_source == nullptr) {
        return eInvalidInput;
    }
    return geometry::detail::eraseVertex<OdDb2dVertex>(*m_source, index);
}

OdGeVector3d Moed2dPolyLine::normal() {
    return m_source ? m_source->normal() : OdGeVector3d::kZAxis;
}

int Moed2dPolyLine::isClosed() const {
    return m_source && m_source->isClosed() ? 1 : 0;
}

OdResult Moed2dPolyLine::segType(unsigned int index, OdDbPolyline::SegType& type) {
    // The answer comes from the converted copy, so a spline-type polyline is refused here.
    if (!m_isConverted) {
        return eInvalidInput;
    }
    type = m_converted.segType(index);
    return eOk;
}

OdResult Moed2dPolyLine::getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const {
    return m_isConverted ? m_converted.getLineSegAt(index, line) : eInvalidInput;
}

OdResult Moed2dPolyLine::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const {
    return m_isConverted ? m_converted.getArcSegAt(index, arc) : eInvalidInput;
}

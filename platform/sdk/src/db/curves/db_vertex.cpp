/*
 * Holds the data of single polyline vertices: the 2D kind has a position plus bulge, widths,
 * tangent, identifier and type, the 3D kind just a position and type. Setters store their value
 * and compute no geometry from it, so the polyline's shape has to be derived elsewhere from these
 * fields. Getters assert read access and setters write access before touching a field. The tangent
 * direction and the flag that says whether it counts are separate pieces of state.
 */
#include <sdk/db_vertex.h>

#include <sdk/rx_class.h>

#include "curve_support.h"

RX_BUILTIN_NO_CONS_DEFINE_MEMBERS(OdDbVertex, OdDbEntity)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDb2dVertex, OdDbVertex)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex)

OdDbVertex::OdDbVertex() = default;
OdDbVertex::~OdDbVertex() = default;

OdDb2dVertex::OdDb2dVertex() = default;

// Values are stored as given, without the checks that the width setters make. The tangent-used
// flag and the type are not set here and keep their class defaults, even when a tangent is passed.
OdDb2dVertex::OdDb2dVertex(const OdGePoint3d& position, double bulge, double startWidth,
                           double endWidth, double tangent, int vertexIdentifier)
    : m_position(position),
      m_bulge(bulge),
      m_startWidth(startWidth),
      m_endWidth(endWidth),
      m_tangent(tangent),
      m_identifier(vertexIdentifier) {}

OdDb2dVertex::~OdDb2dVertex() = default;

OdDb::Vertex2dType OdDb2dVertex::vertexType() const {
    assertReadEnabled();
    return m_type;
}

OdResult OdDb2dVertex::setVertexType(OdDb::Vertex2dType type) {
    assertWriteEnabled();
    m_type = type;
    return eOk;
}

OdGePoint3d OdDb2dVertex::position() const {
    assertReadEnabled();
    return m_position;
}

OdResult OdDb2dVertex::setPosition(const OdGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return eOk;
}

double OdDb2dVertex::bulge() const {
    assertReadEnabled();
    return m_bulge;
}

// The bulge is the tangent of a quarter of the arc's sweep, positive for counter-clockwise: 0 is a
// straight segment, 1 a half circle, -1 a half circle the other way.
OdResult OdDb2dVertex::setBulge(double bulge) {
    assertWriteEnabled();
    m_bulge = bulge;
    return eOk;
}

double OdDb2dVertex::startWidth() const {
    assertReadEnabled();
    return m_startWidth;
}

OdResult OdDb2dVertex::setStartWidth(double width) {
    // Zero is a valid width. Written as a negation so that NaN is refused along with negatives,
    // and placed before the write so that a refusal changes nothing.
    if (!(width >= 0.0)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_startWidth = width;
    return eOk;
}

double OdDb2dVertex::endWidth() const {
    assertReadEnabled();
    return m_endWidth;
}

OdResult OdDb2dVertex::setEndWidth(double width) {
    if (!(width >= 0.0)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_endWidth = width;
    return eOk;
}

double OdDb2dVertex::tangent() const {
    assertReadEnabled();
    return m_tangent;
}

OdResult OdDb2dVertex::setTangent(double tangent) {
    assertWriteEnabled();
    m_tangent = tangent;
    // Giving a direction also switches it on, so no separate call to useTangent is needed.
    m_tangentUsed = true;
    return eOk;
}

bool OdDb2dVertex::isTangentUsed() const {
    assertReadEnabled();
    return m_tangentUsed;
}

OdResult OdDb2dVertex::useTangent() {
    assertWriteEnabled();
    m_tangentUsed = true;
    return eOk;
}

// The direction itself survives: after setTangent(0.5) and ignoreTangent, tangent() still returns
// 0.5, and useTangent brings it back into force.
OdResult OdDb2dVertex::ignoreTangent() {
    assertWriteEnabled();
    m_tangentUsed = false;
    return eOk;
}

int OdDb2dVertex::vertexIdentifier() const {
    assertReadEnabled();
    return m_identifier;
}

OdResult OdDb2dVertex::setVertexIdentifier(int id) {
    assertWriteEnabled();
    m_identifier = id;
    return eOk;
}

// The flag is copied apart from the tangent, so an ignored direction stays ignored in the copy. A
// member added to the class needs a line here too.
void OdDb2dVertex::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDb2dVertex>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_position = other.m_position;
    m_bulge = other.m_bulge;
    m_startWidth = other.m_startWidth;
    m_endWidth = other.m_endWidth;
    m_tangent = other.m_tangent;
    m_tangentUsed = other.m_tangentUsed;
    m_identifier = other.m_identifier;
    m_type = other.m_type;
    sdk::detail::copyEntityTraits(other, *this);
}

OdDb3dPolylineVertex::OdDb3dPolylineVertex() = default;
OdDb3dPolylineVertex::OdDb3dPolylineVertex(const OdGePoint3d& position) : m_position(position) {}
OdDb3dPolylineVertex::~OdDb3dPolylineVertex() = default;

OdDb::Vertex3dType OdDb3dPolylineVertex::vertexType() const {
    assertReadEnabled();
    return m_type;
}

OdResult OdDb3dPolylineVertex::setVertexType(OdDb::Vertex3dType type) {
    assertWriteEnabled();
    m_type = type;
    return eOk;
}

OdGePoint3d OdDb3dPolylineVertex::position() const {
    assertReadEnabled();
    return m_position;
}

OdResult OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return eOk;
}

OdResult OdDb3dPolylineVertex::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    // The position is the only geometry this vertex has, so the type is left as it is.
    m_position.transformBy(transform);
    return eOk;
}

void OdDb3dPolylineVertex::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDb3dPolylineVertex>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_position = other.m_position;
    m_type = other.m_type;
    sdk::detail::copyEntityTraits(other, *this);
}

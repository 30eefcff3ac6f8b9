// The vertices of 2D and 3D polylines: database objects owned by their polyline, reached
// through its vertex iterator and openVertex once the polyline is in a database.
#pragma once

#include <sdk/db_entity.h>
#include <sdk/ge/point3d.h>

namespace OdDb {

enum Vertex2dType {
    k2dVertex = 0,
    k2dSplineCtlVertex = 1,
    k2dSplineFitVertex = 2,
    k2dCurveFitVertex = 3,
};

enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };

}  // namespace OdDb

class OdDbVertex : public OdDbEntity {
    RX_DECLARE_MEMBERS(OdDbVertex);

  public:
    OdDbVertex();
    ~OdDbVertex() override;
};
using OdDbVertexPtr = OdSmartPtr<OdDbVertex>;

// A vertex of a 2D polyline: its position in the polyline's object coordinates (the Z
// coordinate is not used: the polyline's elevation is), the bulge and widths of the segment
// that starts at it.
class OdDb2dVertex : public OdDbVertex {
    RX_DECLARE_MEMBERS(OdDb2dVertex);

  public:
    OdDb2dVertex();
    OdDb2dVertex(const OdGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                 double endWidth = 0.0, double tangent = 0.0, int vertexIdentifier = 0);
    ~OdDb2dVertex() override;

    OdDb::Vertex2dType vertexType() const;
    OdResult setVertexType(OdDb::Vertex2dType type);
    OdGePoint3d position() const;
    OdResult setPosition(const OdGePoint3d& position);
    double bulge() const;
    OdResult setBulge(double bulge);
    // eInvalidInput for a negative width.
    double startWidth() const;
    OdResult setStartWidth(double width);
    double endWidth() const;
    OdResult setEndWidth(double width);
    double tangent() const;
    OdResult setTangent(double tangent);
    bool isTangentUsed() const;
    OdResult useTangent();
    OdResult ignoreTangent();
    int vertexIdentifier() const;
    OdResult setVertexIdentifier(int id);

    // A 2D vertex moves with its polyline, never alone (transformBy: eNotApplicable).
    void copyFrom(const OdRxObject* source) override;

  private:
    OdGePoint3d m_position;
    double m_bulge = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    double m_tangent = 0.0;
    bool m_tangentUsed = false;
    int m_identifier = 0;
    OdDb::Vertex2dType m_type = OdDb::k2dVertex;
};
using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;

// A vertex of a 3D polyline, at a world position.
class OdDb3dPolylineVertex : public OdDbVertex {
    RX_DECLARE_MEMBERS(OdDb3dPolylineVertex);

  public:
    OdDb3dPolylineVertex();
    explicit OdDb3dPolylineVertex(const OdGePoint3d& position);
    ~OdDb3dPolylineVertex() override;

    OdDb::Vertex3dType vertexType() const;
    OdResult setVertexType(OdDb::Vertex3dType type);
    OdGePoint3d position() const;
    OdResult setPosition(const OdGePoint3d& position);

    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  private:
    OdGePoint3d m_position;
    OdDb::Vertex3dType m_type = OdDb::k3dSimpleVertex;
};
using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;

// A 3D polyline: a chain of OdDb3dPolylineVertex sub-objects at world positions, walked and
// opened as the 2D polyline's vertices are. A simple polyline runs straight from vertex to
// vertex (parameter: vertex index + fraction, counting the vertices that are not erased); a
// quadratic or cubic spline polyline is the B-spline of that degree on its vertices, as
// the 2D polyline's spline-fit kinds are.
#pragma once

#include <memory>

#include <sdk/db_curve.h>
#include <sdk/db_object_iterator.h>
#include <sdk/db_vertex.h>

namespace OdDb {

enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };

}  // namespace OdDb

namespace sdk::detail {
class VertexChain;
}  // namespace sdk::detail

class OdDb3dPolyline : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDb3dPolyline);

  public:
    OdDb3dPolyline();
    OdDb3dPolyline(OdDb::Poly3dType type, const OdGePoint3dArray& vertices, bool closed = false);
    ~OdDb3dPolyline() override;

    OdDb::Poly3dType polyType() const;
    OdResult setPolyType(OdDb::Poly3dType type);
    bool isClosed() const override;
    OdResult makeClosed();
    OdResult makeOpen();

    // As OdDb2dPolyline's.
    OdResult appendVertex(OdDb3dPolylineVertex* vertex);
    OdResult appendVertex(OdDbObjectId& id, OdDb3dPolylineVertex* vertex);
    OdResult insertVertexAt(OdDbObjectId& newId, const OdDbObjectId& indexVertexId,
                            OdDb3dPolylineVertex* vertex);
    OdResult insertVertexAt(const OdDb3dPolylineVertex* indexVertex, OdDb3dPolylineVertex* vertex);
    OdResult openVertex(OdDb3dPolylineVertex*& vertex, const OdDbObjectId& id, OdDb::OpenMode mode,
                        bool openErased = false) const;
    OdDbObjectIteratorPtr vertexIterator() const;

    // In a plane with that normal only (eNotApplicable otherwise), joined at the vertices.
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getArea(double& area) const override;
    // Lines from vertex to vertex (along the curve's chords for a spline polyline).
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    // Any transform: the vertices move.
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;
    OdResult subErase(bool erasing) override;
    void subAddedToDatabase() override;

  private:
    OdGePoint3dArray positions() const;

    std::unique_ptr<sdk::detail::VertexChain> m_vertices;
    OdDb::Poly3dType m_type = OdDb::k3dSimplePoly;
    bool m_closed = false;
};
using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;

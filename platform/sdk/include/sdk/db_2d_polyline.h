// A 2D polyline: a chain of OdDb2dVertex sub-objects in the plane of its normal at its
// elevation. The vertices are walked with vertexIterator and, once the polyline is in a
// database, opened with openVertex; before that the iterator hands out the vertices
// themselves (objects outside a database need no open).
//
// Geometry: a simple or curve-fit polyline is drawn through its vertices with their bulges,
// like a lightweight polyline (parameter: vertex index + fraction, counting the vertices
// that are not erased); a quadratic or cubic spline-fit polyline is the B-spline of that
// degree whose control points are its vertices (uniform knots, so the parameter runs from
// 0 to the vertex count less the degree; closed, the frame wraps and the parameter runs to
// the vertex count).
#pragma once

#include <memory>

#include <sdk/db_curve.h>
#include <sdk/db_object_iterator.h>
#include <sdk/db_vertex.h>

namespace OdDb {

enum Poly2dType {
    k2dSimplePoly = 0,
    k2dFitCurvePoly = 1,
    k2dQuadSplinePoly = 2,
    k2dCubicSplinePoly = 3,
};

}  // namespace OdDb

namespace sdk::detail {
class VertexChain;
struct PlanarPolyline;
}  // namespace sdk::detail

class OdDb2dPolyline : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDb2dPolyline);

  public:
    OdDb2dPolyline();
    // Vertices at the given object coordinates (bulges, when given, one per vertex).
    OdDb2dPolyline(OdDb::Poly2dType type, const OdGePoint3dArray& vertices, double elevation = 0.0,
                   bool closed = false, double defStartWidth = 0.0, double defEndWidth = 0.0,
                   const OdGeDoubleArray* bulges = nullptr);
    ~OdDb2dPolyline() override;

    OdDb::Poly2dType polyType() const;
    OdResult setPolyType(OdDb::Poly2dType type);
    bool isClosed() const override;
    OdResult makeClosed();
    OdResult makeOpen();
    OdGeVector3d normal() const;
    OdResult setNormal(const OdGeVector3d& normal);  // normalised; eInvalidInput for zero
    double elevation() const;
    OdResult setElevation(double elevation);
    double thickness() const;
    OdResult setThickness(double thickness);
    double defaultStartWidth() const;
    double defaultEndWidth() const;
    OdResult setDefaultStartWidth(double width);
    OdResult setDefaultEndWidth(double width);

    // Appends or inserts a new vertex (one outside any database, eAlreadyInDb otherwise),
    // owned by the polyline from then on. Once the polyline is in a database the vertex is
    // made resident too; either way it is left open for write for the caller to close.
    // Insertion goes after the index vertex, at the start for a null one; eInvalidInput for
    // an index vertex that is not one of the polyline's. Needs the polyline open for write.
    OdResult appendVertex(OdDb2dVertex* vertex);
    OdResult appendVertex(OdDbObjectId& id, OdDb2dVertex* vertex);
    OdResult insertVertexAt(OdDbObjectId& newId, const OdDbObjectId& indexVertexId,
                            OdDb2dVertex* vertex);
    OdResult insertVertexAt(const OdDb2dVertex* indexVertex, OdDb2dVertex* vertex);
    // eNotInDatabase before the polyline is in a database, eInvalidInput for an id that is
    // no vertex of it, else the open's result.
    OdResult openVertex(OdDb2dVertex*& vertex, const OdDbObjectId& id, OdDb::OpenMode mode,
                        bool openErased = false) const;
    OdDbObjectIteratorPtr vertexIterator() const;
    // The vertex's place in world coordinates (its X and Y at the polyline's elevation).
    OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;

    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    // Onto a parallel plane: a 2D polyline; onto another only one without arcs, as a 3D
    // polyline.
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getArea(double& area) const override;
    // Lines and arcs; a spline-fit polyline gives the lines of its curve's chords.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    // Needs a transform that keeps circles circles (eInvalidInput otherwise).
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    // The geometry and a copy of every vertex not erased.
    void copyFrom(const OdRxObject* source) override;

  protected:
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;
    OdResult subErase(bool erasing) override;
    void subAddedToDatabase() override;

  private:
    friend class OdDbPolyline;
    bool isSplineFit() const;
    // The vertices not erased as a planar polyline (simple and curve-fit geometry).
    sdk::detail::PlanarPolyline planar() const;

    std::unique_ptr<sdk::detail::VertexChain> m_vertices;
    OdDb::Poly2dType m_type = OdDb::k2dSimplePoly;
    bool m_closed = false;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_defaultStartWidth = 0.0;
    double m_defaultEndWidth = 0.0;
};
using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;

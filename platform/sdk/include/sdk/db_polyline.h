// A lightweight polyline: vertices in its own plane (object coordinates of its normal by
// the arbitrary-axis rule, at its elevation), each with the bulge of the segment that
// starts there (tan of a quarter of the arc's angle, positive counter-clockwise about the
// normal) and the widths at both ends of that segment. Segment i runs from vertex i to
// vertex i + 1, on a closed polyline the last one back to vertex 0.
//
// The parameter is vertex index + fraction along the segment (by length on a straight
// segment, by angle on an arc): 0 to numVerts - 1, to numVerts when closed.
//
// Unlike other database objects a polyline can be used by value: a copy is a new polyline
// outside any database with the same geometry (and colour), never sharing data.
#pragma once

#include <memory>

#include <sdk/db_curve.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/point2d.h>

namespace sdk::detail {

// One vertex of a polyline in its own plane and the segment that starts there.
struct PlanarVertex {
    OdGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    int identifier = 0;
};
struct PlanarPolyline;

}  // namespace sdk::detail

class OdDbPolyline : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDbPolyline);

  public:
    // kLine and kArc segments have extent; kCoincident ones join two equal vertices;
    // kPoint is the segment of a polyline's last vertex when it is open (and of the only
    // vertex); kEmpty an index with no vertex.
    enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

    OdDbPolyline();
    OdDbPolyline(const OdDbPolyline& other);
    OdDbPolyline& operator=(const OdDbPolyline& other);
    ~OdDbPolyline() override;

    unsigned int numVerts() const;
    // Index up to numVerts (appends). A width of -1 takes the polyline's constant width
    // (0 when it has none). eInvalidIndex beyond numVerts.
    OdResult addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge = 0.0,
                         double startWidth = -1.0, double endWidth = -1.0,
                         int vertexIdentifier = 0);
    OdResult removeVertexAt(unsigned int index);
    void reset(bool reuse, unsigned int numVerts);  // keeps the first numVerts when reuse

    // Vertex access: eInvalidIndex for an index at or beyond numVerts.
    OdResult getPointAt(unsigned int index, OdGePoint2d& point) const;  // object coordinates
    OdResult getPointAt(unsigned int index, OdGePoint3d& point) const;  // world coordinates
    OdResult setPointAt(unsigned int index, const OdGePoint2d& point);
    OdResult getBulgeAt(unsigned int index, double& bulge) const;
    OdResult setBulgeAt(unsigned int index, double bulge);
    OdResult getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    OdResult setWidthsAt(unsigned int index, double startWidth, double endWidth);
    OdResult getVertexIdentifierAt(unsigned int index, int& id) const;

    SegType segType(unsigned int index) const;
    // World coordinates; eInvalidIndex for a missing segment, eInvalidInput for a segment of
    // another type. The arc runs from the segment's start to its end: for a negative bulge
    // its normal is the polyline's reversed.
    OdResult getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const;
    OdResult getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const;

    bool isClosed() const override;
    OdResult setClosed(bool closed);
    OdGeVector3d normal() const;
    OdResult setNormal(const OdGeVector3d& normal);  // normalised; eInvalidInput for zero
    double elevation() const;
    OdResult setElevation(double elevation);
    double thickness() const;
    OdResult setThickness(double thickness);
    // The width every segment has, -1 when the widths differ.
    double getConstantWidth() const;
    OdResult setConstantWidth(double width);
    bool hasWidth() const;
    bool hasBulges() const;
    bool isOnlyLines() const;

    // Takes the geometry of a simple or curve-fit OdDb2dPolyline (vertices in object
    // coordinates with their bulges and widths, closed flag, normal, elevation,
    // thickness). Handing the source's id over (transferId) is not supported
    // (eNotImplementedYet); eIllegalEntityType for any other entity or a spline-fit 2D
    // polyline, whose vertices are no drawn segments. The polyline must be open for write.
    OdResult convertFrom(OdDbEntity* source, bool transferId = true);

    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    // Onto a plane parallel to the polyline's own: a polyline; onto any other plane only a
    // polyline without arcs can go (as a 3D polyline), else eNotApplicable.
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getArea(double& area) const override;
    // Lines and arcs, one per segment with extent, outside any database.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    // Needs a transform that keeps circles circles: eNotApplicable otherwise.
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  protected:
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;

  private:
    friend class OdDb2dPolyline;
    // The geometry itself, read in place (no copy per query). Inline: every segment query
    // goes through it.
    const sdk::detail::PlanarPolyline& planar() const {
        assertReadEnabled();
        return *m_geometry;
    }
    void setPlanar(const sdk::detail::PlanarPolyline& geometry);
    void copyGeometry(const OdDbPolyline& other);

    // Vertices, closed flag, normal and elevation.
    std::unique_ptr<sdk::detail::PlanarPolyline> m_geometry;
    double m_thickness = 0.0;
    double m_constantWidth = 0.0;
};
using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;

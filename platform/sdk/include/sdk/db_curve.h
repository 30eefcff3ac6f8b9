// The base of the database's curves: lines, rays, construction lines, circles, arcs,
// ellipses, splines and the three polyline kinds.
//
// Conventions of every curve:
// - Parameters: an OdDbLine's parameter is the distance from its start point (0 to its
//   length); a ray's and a construction line's the signed distance from the base point
//   along the unit direction; circles, arcs and ellipses take their angles as parameters
//   (an ellipse's angle is its parameter, not a polar angle); a spline's are its knots'; a
//   polyline's parameter is vertex index + fraction along the segment that starts there.
// - Offsets: getOffsetCurvesGivenPlaneNormal with a positive distance offsets to
//   tangent x normal, the right of the direction of travel seen from the tip of normal (a
//   circle grows). The geometry kernel's getTrimmedOffset offsets to the left.
// - A point counts as on the curve within 1e-9 of it (relative to the point's distance
//   from the origin when that is larger than 1); a parameter outside the curve's range is
//   refused, except on periodic curves (full circles and ellipses, periodic splines), whose
//   parameters wrap.
// - Failures: eInvalidInput for a point off the curve or a parameter out of range,
//   eNotApplicable for a question the curve cannot answer (the end point of a ray, any
//   question to a curve without geometry), eDegenerateGeometry for a curve without extent
//   where one is needed.
// Reading needs the curve open for read and changing it open for write (OdDbObject).
// A class gives its geometry through shape(); every question of the base is answered
// from it (eNotApplicable for a class without geometry).
#pragma once

#include <memory>

#include <sdk/db_entity.h>
#include <sdk/ge/curve3d.h>
#include <sdk/ge/plane.h>
#include <sdk/ge/tol.h>
#include <sdk/ge/vector3d.h>

namespace OdDb {

enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

}  // namespace OdDb

namespace sdk::detail {
class CurveShape;
struct CurveAccess;
}  // namespace sdk::detail

class OdDbCurve : public OdDbEntity {
    RX_DECLARE_MEMBERS(OdDbCurve);

  public:
    OdDbCurve();
    ~OdDbCurve() override;

    virtual bool isClosed() const;
    virtual bool isPeriodic() const;

    virtual OdResult getStartParam(double& param) const;
    virtual OdResult getEndParam(double& param) const;
    virtual OdResult getStartPoint(OdGePoint3d& point) const;
    virtual OdResult getEndPoint(OdGePoint3d& point) const;
    virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const;
    virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
    // Arc length from the start parameter (from the base point for a construction line).
    virtual OdResult getDistAtParam(double param, double& dist) const;
    virtual OdResult getParamAtDist(double dist, double& param) const;
    virtual OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
    // Derivatives with respect to the curve's own parameter.
    virtual OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const;
    virtual OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& deriv) const;
    virtual OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const;

    // The point of the curve nearest to givenPoint. With extend, straight curves run on as
    // infinite lines, arcs and elliptical arcs as whole circles and ellipses, and the end
    // segments of an open polyline, when straight, beyond its ends.
    virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                       bool extend = false) const;
    // The point of the curve nearest to the line through givenPoint along direction (the
    // closest point seen along direction); a zero direction gives the plain closest point.
    virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                       OdGePoint3d& pointOnCurve, bool extend = false) const;

    // New curves (outside any database, the caller's) at the distance in the curve's own
    // plane: getOffsetCurvesGivenPlaneNormal with the curve's normal. eNotApplicable for a
    // curve without a plane (a straight curve has its normal, by default Z).
    virtual OdResult getOffsetCurves(double offsetDist, OdRxObjectPtrArray& offsetCurves) const;
    // Positive distances to tangent x normal (see above). eNotApplicable when the curve
    // does not lie in a plane with that normal; eInvalidInput when the offset vanishes (a
    // circle offset inwards by its radius).
    virtual OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                     OdRxObjectPtrArray& offsetCurves) const;
    // The pieces at the given parameters (sorted, each once; those off the curve dropped,
    // eInvalidInput when none is left), new curves of the same kind where the kind allows
    // (a circle's pieces are arcs, an ellipse's elliptical arcs). Most curves give the
    // pieces from the start through the cuts to the end (a cut at an end cuts nothing, so
    // a whole copy may come back). A circle and a full ellipse have no ends: one piece from
    // each cut to the next, the last over the seam; a circle needs two cuts.
    virtual OdResult getSplitCurves(const OdGeDoubleArray& params,
                                    OdRxObjectPtrArray& curveSegments) const;
    // The same at the parameters of points on the curve (points off it: eInvalidInput).
    virtual OdResult getSplitCurves(const OdGePoint3dArray& points,
                                    OdRxObjectPtrArray& curveSegments) const;
    // A new curve (the caller's): the curve projected perpendicularly onto the plane.
    // eNotApplicable when the projection is no curve of the SDK's kinds (a circle seen
    // edge-on, a polyline with arcs onto a plane not parallel to its own).
    virtual OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                            OdDbCurve*& projectedCurve) const;
    // The curve's plane: kPlanar with the plane, kLinear for a straight curve (the plane
    // holds it), kNonPlanar otherwise.
    virtual OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;
    bool isPlanar() const;
    // The area enclosed by the curve, an open one closed by the chord between its ends.
    virtual OdResult getArea(double& area) const;
    // A new geometry curve of the same shape in world coordinates (the caller deletes it):
    // the kernel's line segment, ray, line, arc, elliptical arc or NURBS curve, a composite
    // curve for a polyline (its zero-length segments left out).
    virtual OdResult getOdGeCurve(OdGeCurve3d*& curve,
                                  const OdGeTol& tol = OdGeContext::gTol) const;

    OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect mode, OdGePoint3dArray& points,
                           OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const override;
    // Both curves projected along the plane's normal onto it; the points are on this curve.
    OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect mode,
                           const OdGePlane& projectionPlane, OdGePoint3dArray& points,
                           OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  protected:
    friend struct sdk::detail::CurveAccess;
    // The geometry extended for an intersection (getOdGeCurve of shape(true)).
    virtual OdResult getExtendedGeCurve(OdGeCurve3d*& curve) const;
    // The curve's geometry with the map from its parameters; extended as getClosestPointTo
    // says when extend is true. Null for a curve without geometry (a polyline without
    // vertices, and the base). Needs the curve open for read.
    virtual std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const;
    // Parameters of a periodic curve's seam are wrapped into its range; the period is 0
    // for any other curve.
    virtual double period() const { return 0.0; }
};
using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;

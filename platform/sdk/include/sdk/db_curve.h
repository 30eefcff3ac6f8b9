// The base of entities that are curves. Parameters, points and areas are answered by each
// curve class; the base answers eNotApplicable. Intersections go through the curves'
// geometry (getOdGeCurve), so a class that gives its geometry intersects with every other.
#pragma once

#include <sdk/db_entity.h>
#include <sdk/ge/curve3d.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/tol.h>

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
    // eInvalidInput for a point off the curve.
    virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
    // The area enclosed (an open curve as if closed by the chord between its ends).
    virtual OdResult getArea(double& area) const;
    // A new geometry curve of the same shape in world coordinates (the caller deletes it).
    virtual OdResult getOdGeCurve(OdGeCurve3d*& curve,
                                  const OdGeTol& tol = OdGeContext::gTol) const;

    // With another curve: the meeting points of the two geometry curves, bounded or extended
    // as mode says (straight curves to infinite lines, arcs to whole circles). Touching
    // counts. eNotApplicable when either gives no geometry.
    OdResult intersectWith(const OdDbEntity* other, OdDb::Intersect mode, OdGePoint3dArray& points,
                           OdGsMarker thisMarker = 0, OdGsMarker otherMarker = 0) const override;

  protected:
    // The geometry extended for an intersection: by default the curve itself.
    virtual OdResult getExtendedGeCurve(OdGeCurve3d*& curve) const;
};
using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;

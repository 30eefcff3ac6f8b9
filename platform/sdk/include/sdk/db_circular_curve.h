// What circles and arcs share: a centre, a radius and a normal (with a thickness along it),
// angles measured counter-clockwise about the normal from the X axis of the normal's own
// system (its perpVector, by the arbitrary-axis rule).
#pragma once

#include <sdk/db_curve.h>
#include <sdk/ge/vector3d.h>

namespace sdk::detail {

class OdDbCircularCurve : public OdDbCurve {
  public:
    OdGePoint3d center() const;
    OdResult setCenter(const OdGePoint3d& center);
    double radius() const;
    // eInvalidInput for a radius that is not positive.
    OdResult setRadius(double radius);
    OdGeVector3d normal() const;
    // eInvalidInput for a zero normal; the normal is kept as a unit vector.
    OdResult setNormal(const OdGeVector3d& normal);
    double thickness() const;
    OdResult setThickness(double thickness);

    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  protected:
    OdDbCircularCurve(const OdGePoint3d& center, double radius, const OdGeVector3d& normal);
    ~OdDbCircularCurve() override;

    // The radius after an offset with getOffsetCurvesGivenPlaneNormal's convention:
    // eNotApplicable for a normal not parallel to the curve's, eInvalidInput when the
    // offset vanishes.
    OdResult offsetRadius(const OdGeVector3d& normal, double offsetDist, double& radius) const;
    // The ellipse (from angle start to end) the curve becomes projected onto a plane not
    // parallel to its own; eNotApplicable seen edge-on.
    OdResult projectAsEllipse(const OdGePlane& plane, double start, double end,
                              OdDbCurve*& projectedCurve) const;
    // A similarity applied: the angle to add to every angle, measured in the new plane;
    // false (nothing changed) for a transform that would not keep circles.
    bool transformFrame(const OdGeMatrix3d& transform, double& angleShift);
    void copyCircular(const OdDbCircularCurve& other);

    OdGePoint3d m_center;
    double m_radius = 1.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_thickness = 0.0;
};

}  // namespace sdk::detail

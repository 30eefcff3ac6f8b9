// Intersections of two curves, computed when the object is made.
//
// planeNormal zero (OdGeVector3d::kIdentity): true 3D intersections. Any other normal:
// the curves are projected along it onto a plane and intersected there; intPoint gives
// the point on the first curve.
//
// Counting: crossings within equalPoint of each other are one point, so a tangency
// within the tolerance gives exactly one point, a clear miss none, and two nearby but
// distinct cuts (a slightly enlarged circle) two. Overlapping pieces give no points.
#pragma once

#include <sdk/ge/curve3d.h>

#include <vector>

class OdGeCurveCurveInt3d : public OdGeEntity3d {
  public:
    OdGeCurveCurveInt3d();
    OdGeCurveCurveInt3d(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                        const OdGeVector3d& planeNormal = OdGeVector3d::kIdentity,
                        const OdGeTol& tol = OdGeContext::gTol);
    // Only intersections whose parameters lie in range1 and range2.
    OdGeCurveCurveInt3d(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                        const OdGeInterval& range1, const OdGeInterval& range2,
                        const OdGeVector3d& planeNormal = OdGeVector3d::kIdentity,
                        const OdGeTol& tol = OdGeContext::gTol);
    OdGeCurveCurveInt3d(const OdGeCurveCurveInt3d& other);
    OdGeCurveCurveInt3d& operator=(const OdGeCurveCurveInt3d& other);

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3d* copy() const override;

    OdGeCurveCurveInt3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                             const OdGeVector3d& planeNormal = OdGeVector3d::kIdentity,
                             const OdGeTol& tol = OdGeContext::gTol);
    OdGeCurveCurveInt3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                             const OdGeInterval& range1, const OdGeInterval& range2,
                             const OdGeVector3d& planeNormal = OdGeVector3d::kIdentity,
                             const OdGeTol& tol = OdGeContext::gTol);

    int numIntPoints() const { return m_count; }
    // The intersection on the first curve; the origin for an index out of range.
    OdGePoint3d intPoint(int intNum) const;
    // Parameters on the first and the second curve; 0, 0 for an index out of range.
    void getIntParams(int intNum, double& param1, double& param2) const;
    OdGeVector3d planeNormal() const { return m_normal; }
    OdGeTol tolerance() const { return m_tol; }

  private:
    // Plain values, so that the inline points are left unset until added: only the first
    // m_count points are ever read or copied.
    struct IntPoint {
        double x, y, z;
        double param1;
        double param2;
    };
    void add(const OdGePoint3d& point, double param1, double param2);
    const IntPoint& at(int intNum) const;

    // The first points (all that two conics can have) need no heap.
    static constexpr int kInline = 4;
    IntPoint m_inline[kInline];
    std::vector<IntPoint> m_more;
    int m_count = 0;
    OdGeVector3d m_normal;
    OdGeTol m_tol;
};

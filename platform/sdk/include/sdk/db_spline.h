// A NURBS curve, given either by its definition data (degree, knots, control points,
// weights) or by fit data (points it passes through, end tangents, a fit tolerance), from
// which the definition is interpolated (a cubic through the points by chord length).
// Its parameters are its knots'. A zero end tangent in fit data is left free.
#pragma once

#include <sdk/db_curve.h>
#include <sdk/ge/nurb_curve3d.h>

class OdDbSpline : public OdDbCurve {
    RX_DECLARE_MEMBERS(OdDbSpline);

  public:
    OdDbSpline();  // empty: no geometry until data is set
    ~OdDbSpline() override;

    // eInvalidInput for data that makes no curve (degree below 1, fewer control points than
    // degree + 1, a knot count other than points + degree + 1, decreasing knots, weights
    // not matching the points or not positive). closed is taken from the curve itself.
    OdResult setNurbsData(int degree, bool rational, bool closed, bool periodic,
                          const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                          const OdGeDoubleArray& weights, double controlPtTol = 1e-10,
                          double knotTol = 1e-10);
    // eDegenerateGeometry for a spline without geometry. weights is empty for a
    // non-rational spline.
    OdResult getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                          OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots,
                          OdGeDoubleArray& weights, double& controlPtTol, double& knotTol) const;

    // Replaces the curve by the interpolation of the points (at least 2 distinct ones,
    // else eInvalidInput).
    OdResult setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                        const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
    // eNotApplicable when the spline has no fit data. tangentsExist: either tangent is set.
    OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                        bool& tangentsExist, OdGeVector3d& startTangent,
                        OdGeVector3d& endTangent) const;
    bool hasFitData() const;
    // Keeps the curve and forgets how it was made.
    OdResult purgeFitData();

    // Fit-point edits re-interpolate the curve when at least two distinct points remain
    // (with fewer the curve stays as it was until there are). eInvalidIndex for an index
    // outside the points (insertion also accepts the count, appending), eNotApplicable
    // without fit data.
    int numFitPoints() const;
    OdResult getFitPointAt(int index, OdGePoint3d& point) const;
    OdResult setFitPointAt(int index, const OdGePoint3d& point);
    OdResult insertFitPointAt(int index, const OdGePoint3d& point);
    OdResult removeFitPointAt(int index);
    double fitTolerance() const;
    OdResult setFitTol(double tolerance);
    OdResult getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
    OdResult setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);

    int degree() const;
    bool isRational() const;
    bool isNull() const;  // no geometry
    int numControlPoints() const;
    OdResult getControlPointAt(int index, OdGePoint3d& point) const;
    int numKnots() const;
    double weightAt(int index) const;  // 1 for a non-rational spline

    bool isClosed() const override;
    bool isPeriodic() const override;
    OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                             OdRxObjectPtrArray& offsetCurves) const override;
    OdResult getSplitCurves(const OdGeDoubleArray& params,
                            OdRxObjectPtrArray& curveSegments) const override;
    using OdDbCurve::getSplitCurves;
    OdResult getOrthoProjectedCurve(const OdGePlane& plane,
                                    OdDbCurve*& projectedCurve) const override;
    // From the control points, which span the curve's plane.
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    // Any affine transform; fit data moves along.
    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

    // The curve as the kernel holds it (null geometry: an empty curve).
    const OdGeNurbCurve3d& geCurve() const;
    // Takes over the kernel curve's definition and fit data.
    OdResult setFromGeCurve(const OdGeNurbCurve3d& curve);

  protected:
    std::unique_ptr<sdk::detail::CurveShape> shape(bool extend) const override;
    double period() const override;

  private:
    void refit();

    OdGeNurbCurve3d m_curve;
    bool m_hasCurve = false;
    // Fit data as given; the kernel curve holds it too once interpolated.
    bool m_hasFit = false;
    OdGePoint3dArray m_fitPoints;
    int m_fitDegree = 3;
    double m_fitTol = 0.0;
    OdGeVector3d m_startTangent;
    OdGeVector3d m_endTangent;
    double m_controlPtTol = 1e-10;
    double m_knotTol = 1e-10;
};
using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;

// The bridge between OdGeNurbCurve3d and the numerical kernel (OpenCASCADE). Nothing here
// is visible outside the geometry sources.
#pragma once

#include <sdk/ge/nurb_curve3d.h>

#include <Geom_BSplineCurve.hxx>

namespace odge::detail {

struct NurbsCache {
    Handle(Geom_BSplineCurve) curve;  // null when the data do not make a valid curve

    // The curve's own data handed to the kernel; null on invalid data or a kernel failure.
    static Handle(Geom_BSplineCurve) build(const OdGeNurbCurve3d& c);
};

// Interpolation through the points (consecutive coincident points dropped) with optional
// end tangents, by chord length; false when fewer than two distinct points remain or the
// kernel fails.
bool interpolate(const OdGePoint3dArray& points, const OdGeVector3d* startTangent,
                 const OdGeVector3d* endTangent, int& degree, OdGeKnotVector& knots,
                 OdGePoint3dArray& controlPoints);

// Parameter of the nearest point by orthogonal projection; false when the kernel finds
// none or fails.
bool project(const Handle(Geom_BSplineCurve) & curve, const OdGePoint3d& p, double t0, double t1,
             double& param);

}  // namespace odge::detail

// A database spline's definition data as one value, and the kernel curve it makes.
#pragma once

#include <sdk/db_spline.h>
#include <sdk/ge/knot_vector.h>
#include <sdk/ge/nurb_curve3d.h>

namespace geometry::detail {

struct SplineData {
    int degree = 0;
    bool rational = false;
    bool closed = false;
    bool periodic = false;
    OdGePoint3dArray controlPoints;
    OdGeDoubleArray knots;
    OdGeDoubleArray weights;
    double controlPtTol = 0.0;
    double knotTol = 0.0;

    OdResult read(const OdDbSpline& spline) {
        return spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots,
                                   weights, controlPtTol, knotTol);
    }
    // The kernel curve on these knots (tolerance 1e-9), with weights when rational; the
    // closed flag has no part in it.
    OdGeNurbCurve3d* newCurve() const {
        const OdGeKnotVector knotVector(knots, 1e-9);
        return rational ? new OdGeNurbCurve3d(degree, knotVector, controlPoints, weights, periodic)
                        : new OdGeNurbCurve3d(degree, knotVector, controlPoints, periodic);
    }
};

}  // namespace geometry::detail

// The cyclic linear system behind the closed-spline start derivative, and its two solvers:
// dense (CMatrix) for small systems, banded for large ones.
#pragma once

#include <plinthos/export.h>
#include <sdk/ge/point3d.h>
#include <sdk/ge/vector3d.h>
#include <sdk/od_array.h>

// Band storage: n rows of 7 doubles. Column j of row i is at position j when j < 2 (the
// wrap-around columns of the cyclic system), else at j - i + 4 (columns i - 2 .. i + 2).
// Eliminates from the last column towards the first and returns x0; band and rhs are
// overwritten. The components are NaN when a pivot is zero (the system is singular).
OdGeVector3d solveBandSystem(double* band, int n, OdGeVector3d* rhs);

namespace geometry::detail {

// Row i: coefficients at columns i, i + 1 and i + 2 (modulo n), and the right-hand side.
struct ClosedSplineRow {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    OdGeVector3d rhs;
};

// Chord-length parameters over the points whose distance to their input neighbour exceeds
// 1e-9, then one row per distinct point. False when fewer than 4 points are retained.
bool buildClosedSplineSystem(const OdArray<OdGePoint3d>& fitPoints, OdArray<ClosedSplineRow>& rows);

// x0 of the system; false when it is singular (or gives a non-finite value).
bool solveClosedSplineDense(const OdArray<ClosedSplineRow>& rows, OdGeVector3d& x0);
bool solveClosedSplineBand(const OdArray<ClosedSplineRow>& rows, OdGeVector3d& x0);

}  // namespace geometry::detail

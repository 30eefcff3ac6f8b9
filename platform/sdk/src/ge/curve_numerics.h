// Numerics that work on any curve through its evaluator: closest points, arc length,
// adaptive sampling. Concrete curves use exact code where they have it and fall back here.
#pragma once

#include <sdk/ge/curve3d.h>

namespace odge::detail {

struct CurveAccess {
    static void eval(const OdGeCurve3d& c, double t, int numDeriv, OdGePoint3d& p,
                     OdGeVector3d* derivs) {
        c.evaluate(t, numDeriv, p, derivs);
    }
    static OdGePoint3d point(const OdGeCurve3d& c, double t) {
        OdGePoint3d p;
        c.evaluate(t, 0, p, nullptr);
        return p;
    }
    static OdGeVector3d deriv(const OdGeCurve3d& c, double t) {
        OdGePoint3d p;
        OdGeVector3d d;
        c.evaluate(t, 1, p, &d);
        return d;
    }
};

// Parameter in [t0, t1] of the point nearest to p; with projDir, nearest in the view
// along projDir (the component along it is ignored). samples: initial subdivision.
double closestParam(const OdGeCurve3d& c, const OdGePoint3d& p, double t0, double t1, int samples,
                    const OdGeVector3d* projDir = nullptr);

// Arc length between a and b (a <= b), to a relative accuracy of about tol.
double arcLength(const OdGeCurve3d& c, double a, double b, double tol);

// Parameter at which the arc length from datum reaches len (len >= 0, forward when
// forward), clamped to [lo, hi].
double paramAtArcLength(const OdGeCurve3d& c, double datum, double len, bool forward, double lo,
                        double hi, double tol);

// Adaptive chord sampling of [a, b] (a may exceed b: sampled from a down to b).
void samplePoints(const OdGeCurve3d& c, double a, double b, double eps, int initialSpans,
                  OdGePoint3dArray& points, OdGeDoubleArray& params);

// A plane through the points when they all lie within tol of one; collinear or
// coincident points give false with linear set (any plane through them holds them).
bool fitPlane(const OdGePoint3dArray& pts, const OdGeTol& tol, OdGePoint3d& origin,
              OdGeVector3d& normal, bool& linear);

// Left unit normal in the plane: unit(n x d); zero when d is along n or zero.
OdGeVector3d leftNormal(const OdGeVector3d& planeNormal, const OdGeVector3d& d);

// A sampled offset of the curve fitted by an interpolating NURBS curve (points moved by
// distance along unit(planeNormal x d)); null when too few samples remain.
std::shared_ptr<OdGeCurve3d> sampledOffset(const OdGeCurve3d& c, double distance,
                                           const OdGeVector3d& planeNormal, double eps);

}  // namespace odge::detail

// Numerics that work on any curve through its evaluator: closest points, arc length,
// adaptive sampling. Concrete curves use exact code where they have it and fall back here.
#pragma once

#include <sdk/ge/curve3d.h>
#include <sdk/ge/plane.h>

#include <algorithm>
#include <cmath>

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

// Brent's minimiser of f on [a, b] started from x (golden sections with parabolic steps);
// accurate to about sqrt(machine epsilon) relative in x.
template <class F>
double brentMinimize(F f, double a, double b, double x) {
    constexpr double kGolden = 0.3819660112501051;
    double w = x, v = x;
    double fx = f(x), fw = fx, fv = fx;
    double d = 0.0, e = 0.0;
    for (int iter = 0; iter < 60; ++iter) {
        const double m = 0.5 * (a + b);
        const double tol1 = 1e-10 * std::fabs(x) + 1e-14;
        const double tol2 = 2.0 * tol1;
        if (std::fabs(x - m) <= tol2 - 0.5 * (b - a)) {
            break;
        }
        bool golden = true;
        if (std::fabs(e) > tol1) {
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double pp = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0) {
                pp = -pp;
            }
            q = std::fabs(q);
            if (std::fabs(pp) < std::fabs(0.5 * q * e) && pp > q * (a - x) && pp < q * (b - x)) {
                e = d;
                d = pp / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) {
                    d = (x < m) ? tol1 : -tol1;
                }
                golden = false;
            }
        }
        if (golden) {
            e = (x < m) ? b - x : a - x;
            d = kGolden * e;
        }
        const double u = (std::fabs(d) >= tol1) ? x + d : x + (d > 0 ? tol1 : -tol1);
        const double fu = f(u);
        if (fu <= fx) {
            (u < x ? b : a) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return x;
}

// Brent's root finder on [a, b] with f(a), f(b) of opposite signs.
template <class F>
double brentRoot(F f, double a, double b, double fa, double fb) {
    double c = a, fc = fa, d = b - a, e = d;
    for (int iter = 0; iter < 100; ++iter) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2e-16 * std::fabs(b) + 1e-300;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0.0) {
            return b;
        }
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            double p, q, r;
            const double s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                q = fa / fc;
                r = fb / fc;
                p = s * (2 * m * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
        fb = f(b);
    }
    return b;
}

// The angle q that makes u cos q + v sin q and -u sin q + v cos q the principal semi-axes
// of the ellipse with conjugate semi-diameters u and v, the first the longer. 0 when u and
// v already are principal and u is not the shorter (a circle included), so that a
// transform and its inverse give the axes back.
double principalAngle(const OdGeVector3d& u, const OdGeVector3d& v);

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

// A plane holding all the points: their own plane, or for collinear points one through
// their line (by the arbitrary-axis rule; the XY orientation for coincident points).
// False when they span no plane within tol.
bool planeOfPoints(const OdGePoint3dArray& pts, const OdGeTol& tol, OdGePlane& plane);

// Left unit normal in the plane: unit(n x d); zero when d is along n or zero.
OdGeVector3d leftNormal(const OdGeVector3d& planeNormal, const OdGeVector3d& d);

// The offset of [a, b] of the curve (points moved by distance along unit(planeNormal x d))
// as an interpolating NURBS curve through samples, refined until the fit stays within eps
// of the true offset (eps is capped at a small part of the distance, so a short offset
// keeps its side); null when too few samples remain.
std::shared_ptr<OdGeCurve3d> sampledOffset(const OdGeCurve3d& c, double a, double b,
                                           double distance, const OdGeVector3d& planeNormal,
                                           double eps);

}  // namespace odge::detail

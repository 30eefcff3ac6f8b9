/*
 * Measures, samples and approximates curves by evaluating them at chosen parameters, mostly with a
 * coarse pass that is then refined. The closest-point search samples squared distances, then
 * polishes each local minimum; arc length sums adaptive quadrature over pieces, and its inverse
 * repeats that integral inside a bracketed Newton search. Offsetting chains these parts: it
 * samples the curve, moves the samples sideways, fits a NURBS curve through them and measures the
 * fit with the closest-point search, tightening the sampling between rounds. The plane helpers
 * work on point arrays alone. No state is kept between calls.
 */
#include "curve_numerics.h"

#include <sdk/ge/nurb_curve3d.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace odge::detail {

namespace {

// Removes the component of v along dir, which must be of unit length for the subtraction to be
// exact; a null dir leaves v as it is.
OdGeVector3d flatten(const OdGeVector3d& v, const OdGeVector3d* dir) {
    return dir ? v - *dir * v.dotProduct(*dir) : v;
}

double distSq(const OdGeCurve3d& c, double t, const OdGePoint3d& p, const OdGeVector3d* dir) {
    return flatten(CurveAccess::point(c, t) - p, dir).lengthSqrd();
}

// Brent's minimiser, then Newton on the derivative of the squared distance for full
// precision (Brent alone stops at about sqrt(eps) in t).
double refineMinimum(const OdGeCurve3d& c, const OdGePoint3d& p, double a, double b, double x,
                     const OdGeVector3d* dir) {
    x = brentMinimize([&](double t) { return distSq(c, t, p, dir); }, a, b, x);
    double fx = distSq(c, x, p, dir);
    for (int iter = 0; iter < 4; ++iter) {
        OdGePoint3d q;
        OdGeVector3d dd[2];
        CurveAccess::eval(c, x, 2, q, dd);
        const OdGeVector3d r = flatten(q - p, dir);
        const OdGeVector3d d1 = flatten(dd[0], dir);
        const double g = r.dotProduct(d1);
        // Both g and gp are half the true derivatives of the squared distance, so the factor 2
        // cancels in g / gp.
        const double gp = d1.lengthSqrd() + r.dotProduct(flatten(dd[1], dir));
        // Without positive curvature a Newton step could head for a maximum, so the value reached
        // so far stands.
        if (gp <= 0.0) {
            break;
        }
        const double nx = std::clamp(x - g / gp, a, b);
        // An equal distance is accepted: near the minimum the squared distance is flat to rounding
        // while t can still improve.
        if (distSq(c, nx, p, dir) > fx) {
            break;
        }
        fx = distSq(c, nx, p, dir);
        x = nx;
    }
    return x;
}

// Eight-point Gauss-Legendre on [a, b].
double gauss8(const OdGeCurve3d& c, double a, double b) {
    static const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                0.9602898564975363};
    static const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                0.1012285362903763};
    const double h = 0.5 * (b - a), m = 0.5 * (a + b);
    double s = 0.0;
    for (int i = 0; i < 4; ++i) {
        // The four weights add up to 1 and each serves a mirrored pair of nodes, so a constant
        // speed of 3 on [0, 2] gives s = 6, h = 1 and length 6.
        s += w[i] * (CurveAccess::deriv(c, m - h * x[i]).length() +
                     CurveAccess::deriv(c, m + h * x[i]).length());
    }
    return s * h;
}

// whole is the caller's eight-point estimate for [a, b], compared here with the sum of the two
// halves. Each half's estimate is handed down as its own whole, so no interval is integrated
// twice. The tolerance is relative to each piece, so it need not shrink on halving; depth bounds
// the recursion.
double adaptiveLength(const OdGeCurve3d& c, double a, double b, double whole, double tol,
                      int depth) {
    const double m = 0.5 * (a + b);
    const double left = gauss8(c, a, m), right = gauss8(c, m, b);
    if (depth <= 0 || std::fabs(left + right - whole) <= tol * whole) {
        return left + right;
    }
    return adaptiveLength(c, a, m, left, tol, depth - 1) +
           adaptiveLength(c, m, b, right, tol, depth - 1);
}

// Distance from q to the segment ab, not to its infinite line. With a = (0, 0), b = (10, 0), q =
// (13, 4), s is clamped from 1.3 to 1 and the result is 5. Coinciding ends, as on a closed piece,
// would divide by zero and are measured from a.
double chordDeviation(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& q) {
    const OdGeVector3d ab = b - a;
    const double len2 = ab.lengthSqrd();
    if (len2 == 0.0) {
        return q.distanceTo(a);
    }
    const double s = std::clamp((q - a).dotProduct(ab) / len2, 0.0, 1.0);
    return q.distanceTo(a + ab * s);
}

// Appends only the end of each accepted piece; the caller must already have stored the start. That
// way joints appear once, and taking the first half before the second keeps the points in order
// along the curve.
void subdivide(const OdGeCurve3d& c, double a, const OdGePoint3d& pa, double b,
               const OdGePoint3d& pb, double eps, int depth, OdGePoint3dArray& points,
               OdGeDoubleArray& params) {
    // Quarter points as well as the middle, so an S-shaped piece whose middle lies on the
    // chord is still split.
    const double m = 0.5 * (a + b);
    const OdGePoint3d pm = CurveAccess::point(c, m);
    double dev = chordDeviation(pa, pb, pm);
    if (dev <= eps) {
        dev = std::max(chordDeviation(pa, pb, CurveAccess::point(c, 0.5 * (a + m))),
                       chordDeviation(pa, pb, CurveAccess::point(c, 0.5 * (m + b))));
    }
    // At depth 0 the piece is accepted whatever its deviation, which ends the recursion where the
    // curve cannot meet eps.
    if (dev > eps && depth > 0) {
        subdivide(c, a, pa, m, pm, eps, depth - 1, points, params);
        subdivide(c, m, pm, b, pb, eps, depth - 1, points, params);
        return;
    }
    points.push_back(pb);
    params.push_back(b);
}

}  // namespace

double principalAngle(const OdGeVector3d& u, const OdGeVector3d& v) {
    const double uu = u.lengthSqrd(), vv = v.lengthSqrd(), uv = u.dotProduct(v);
    constexpr double kRelative = 1e-12;
    // A dot product this small is treated as zero, so rounding noise does not turn axes that are
    // already perpendicular. The quarter turn then only puts the longer one first: lengths 1 and 2
    // give pi/2, equal lengths give 0.
    if (std::fabs(uv) <= kRelative * std::max(uu, vv)) {
        return vv > uu * (1.0 + kRelative) ? M_PI / 2 : 0.0;
    }
    // |u cos q + v sin q|^2 is greatest where tan 2q = 2 u.v / (|u|^2 - |v|^2).
    return 0.5 * std::atan2(2.0 * uv, uu - vv);
}

// Samples the range evenly, refines around every sample no farther than its neighbours, and keeps
// the nearest result. A dip narrower than the sample spacing can be missed, so samples should suit
// the curve's shape.
double closestParam(const OdGeCurve3d& c, const OdGePoint3d& p, double t0, double t1, int samples,
                    const OdGeVector3d* projDir) {
    OdGeVector3d dir;
    if (projDir) {
        dir = projDir->normal();
        // Redirected to the local unit vector, as flatten requires; if no direction is left, the
        // search uses plain 3D distance.
        projDir = dir.isZeroLength() ? nullptr : &dir;
    }
    // Written as a negation so that a NaN bound also returns here, along with an empty or reversed
    // range.
    if (!(t1 > t0)) {
        return t0;
    }
    samples = std::max(samples, 4);
    std::vector<double> d(static_cast<std::size_t>(samples) + 1);
    const double h = (t1 - t0) / samples;
    for (int i = 0; i <= samples; ++i) {
        d[static_cast<std::size_t>(i)] = distSq(c, i == samples ? t1 : t0 + i * h, p, projDir);
    }
    double best = t0;
    double bestD = d[0];
    for (int i = 0; i <= samples; ++i) {
        const double di = d[static_cast<std::size_t>(i)];
        // An end has no neighbour on one side and passes that test, so minima at t0 and t1 are
        // found too. Allowing equality keeps flat stretches from being skipped.
        const bool leftOk = i == 0 || di <= d[static_cast<std::size_t>(i - 1)];
        const bool rightOk = i == samples || di <= d[static_cast<std::size_t>(i + 1)];
        if (!leftOk || !rightOk) {
            continue;
        }
        // One step either side of the sample, cut to the range: for [0, 8] with 4 samples, i = 2
        // searches [2, 6] and i = 0 searches [0, 2].
        const double a = std::max(t0, t0 + (i - 1) * h);
        const double b = std::min(t1, t0 + (i + 1) * h);
        const double t = refineMinimum(c, p, a, b, std::clamp(t0 + i * h, t0, t1), projDir);
        const double dt = distSq(c, t, p, projDir);
        // The strict comparison keeps the earlier parameter when two minima are equally near.
        if (dt < bestD) {
            bestD = dt;
            best = t;
        }
    }
    return best;
}

double arcLength(const OdGeCurve3d& c, double a, double b, double tol) {
    if (b <= a) {
        return 0.0;
    }
    // Integrated between the knots, where the speed is smooth (at a knot it may jump or
    // kink, which no quadrature rule across it sees). Each piece is split first so the
    // adaptive rule is not fooled by a symmetric curve.
    std::vector<double> cuts{a};
    if (c.type() == OdGe::kNurbCurve3d) {
        const OdGeKnotVector& knots = static_cast<const OdGeNurbCurve3d&>(c).knots();
        for (int i = 0; i < knots.length(); ++i) {
            // Comparing with the last cut drops repeated knots and those at or before a, so no
            // piece has zero length.
            if (knots[i] > cuts.back() && knots[i] < b) {
                cuts.push_back(knots[i]);
            }
        }
    }
    cuts.push_back(b);
    // Fewer knot spans get more parts each: one span is cut into 8, three into 2 each, and eight
    // or more are left whole.
    const int split = std::max(1, 8 / static_cast<int>(cuts.size() - 1));
    double total = 0.0;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double h = (cuts[k + 1] - cuts[k]) / split;
        for (int i = 0; i < split; ++i) {
            const double s = cuts[k] + i * h, e = (i + 1 == split) ? cuts[k + 1] : s + h;
            total += adaptiveLength(c, s, e, gauss8(c, s, e), std::max(tol, 1e-14), 30);
        }
    }
    return total;
}

// Solves for the parameter by repeated integration from datum. a is the end where the length is
// too short and b the end where it is too long, so going backward a is greater than b.
double paramAtArcLength(const OdGeCurve3d& c, double datum, double len, bool forward, double lo,
                        double hi, double tol) {
    double a = datum, b = forward ? hi : lo;
    auto lengthTo = [&](double t) {
        return forward ? arcLength(c, datum, t, tol) : arcLength(c, t, datum, tol);
    };
    // The curve is too short, or just long enough, on this side, so the bound itself is the
    // answer.
    if (lengthTo(b) <= len) {
        return b;
    }
    // Bisection keeps within the bracket; Newton steps speed it up where |C'| is sane.
    double t = a + (b - a) * 0.5;
    for (int iter = 0; iter < 100; ++iter) {
        const double f = lengthTo(t) - len;
        if (std::fabs(f) <= tol) {
            break;
        }
        if (f > 0) {
            b = t;
        } else {
            a = t;
        }
        const double speed = CurveAccess::deriv(c, t).length();
        // Going backward, length grows as t falls, hence the sign change. From datum 10 at speed 2
        // with len 6, t = 5 measures 10, f is 4 and the step lands on 7.
        double next = speed > 0 ? t - (forward ? f : -f) / speed : 0.5 * (a + b);
        // Also catches a NaN step, which fails both comparisons and is replaced by the midpoint.
        if (!(next > std::min(a, b) && next < std::max(a, b))) {
            next = 0.5 * (a + b);
        }
        t = next;
    }
    return t;
}

// Appends to both arrays in step, so points[i] lies at params[i] if they start out equally long.
// The initial spans guard against a feature that the first chord's few test points would miss; h
// is negative when a exceeds b.
void samplePoints(const OdGeCurve3d& c, double a, double b, double eps, int initialSpans,
                  OdGePoint3dArray& points, OdGeDoubleArray& params) {
    eps = std::max(eps, 1e-12);
    OdGePoint3d pa = CurveAccess::point(c, a);
    points.push_back(pa);
    params.push_back(a);
    if (a == b) {
        return;
    }
    initialSpans = std::max(initialSpans, 1);
    const double h = (b - a) / initialSpans;
    for (int i = 1; i <= initialSpans; ++i) {
        const double t = (i == initialSpans) ? b : a + i * h;
        const OdGePoint3d pt = CurveAccess::point(c, t);
        subdivide(c, a + (i - 1) * h, pa, t, pt, eps, 24, points, params);
        pa = pt;
    }
}

// A false result with linear unset means no points or points off a common plane. The normal's sign
// follows from the order of the points, so callers should not rely on its side.
bool fitPlane(const OdGePoint3dArray& pts, const OdGeTol& tol, OdGePoint3d& origin,
              OdGeVector3d& normal, bool& linear) {
    linear = false;
    const std::size_t n = pts.size();
    if (n == 0) {
        return false;
    }
    origin = pts[0];
    // Farthest point from the first, then the point farthest from that chord: the widest
    // triangle gives a well-conditioned normal.
    std::size_t far1 = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (pts[i].distanceTo(origin) > pts[far1].distanceTo(origin)) {
            far1 = i;
        }
    }
    const OdGeVector3d axis = pts[far1] - origin;
    if (axis.length() <= tol.equalPoint()) {
        linear = true;
        return false;
    }
    const OdGeVector3d u = axis.normal();
    std::size_t far2 = 0;
    double best = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Since u has unit length, the cross product's length is the distance from the line
        // through origin.
        const double d = (pts[i] - origin).crossProduct(u).length();
        if (d > best) {
            best = d;
            far2 = i;
        }
    }
    if (best <= tol.equalPoint()) {
        linear = true;
        return false;
    }
    normal = u.crossProduct(pts[far2] - origin).normal();
    for (std::size_t i = 0; i < n; ++i) {
        if (std::fabs((pts[i] - origin).dotProduct(normal)) > tol.equalPoint()) {
            return false;
        }
    }
    return true;
}

bool planeOfPoints(const OdGePoint3dArray& pts, const OdGeTol& tol, OdGePlane& plane) {
    OdGePoint3d origin;
    OdGeVector3d normal;
    bool linear = false;
    if (fitPlane(pts, tol, origin, normal, linear)) {
        plane.set(origin, normal);
        return true;
    }
    // Only collinear or coincident points go on from here; an empty array or a non-planar set has
    // no plane.
    if (!linear || pts.size() == 0) {
        return false;
    }
    std::size_t far = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].distanceTo(pts[0]) > pts[far].distanceTo(pts[0])) {
            far = i;
        }
    }
    const OdGeVector3d dir = pts[far] - pts[0];
    plane.set(pts[0], dir.isZeroLength(tol) ? OdGeVector3d::kZAxis : dir.perpVector());
    return true;
}

// For normal (0, 0, 1) and d = (3, 0, 0) the result is (0, 1, 0).
OdGeVector3d leftNormal(const OdGeVector3d& planeNormal, const OdGeVector3d& d) {
    const OdGeVector3d v = planeNormal.crossProduct(d);
    const double len = v.length();
    return len > 0.0 ? v / len : OdGeVector3d::kIdentity;
}

namespace {

OdGePoint3d offsetPoint(const OdGeCurve3d& c, double t, double distance,
                        const OdGeVector3d& planeNormal) {
    OdGePoint3d p;
    OdGeVector3d d;
    CurveAccess::eval(c, t, 1, p, &d);
    // Where the derivative vanishes or runs along planeNormal, the normal is zero and the point
    // stays on the curve.
    return p + leftNormal(planeNormal, d) * distance;
}

// The largest gap between the fit and the true offset, halfway between fit points (whose
// parameters are the fit's distinct knots); -1 when the fit's knots do not show them.
double fitError(const OdGeCurve3d& c, const OdGeNurbCurve3d& fit, const OdGeDoubleArray& params,
                double distance, const OdGeVector3d& planeNormal) {
    OdGeDoubleArray knots;
    fit.knots().getDistinctKnots(knots);
    if (knots.size() != params.size()) {
        return -1.0;
    }
    double worst = 0.0;
    for (std::size_t i = 0; i + 1 < params.size(); ++i) {
        const OdGePoint3d q = fit.evalPoint(0.5 * (knots[i] + knots[i + 1]));
        // q's foot on the curve, near the middle of the two samples' parameters.
        const double lo = std::min(params[i], params[i + 1]);
        const double hi = std::max(params[i], params[i + 1]);
        const double t = closestParam(c, q, lo, hi, 4);
        worst = std::max(worst, q.distanceTo(offsetPoint(c, t, distance, planeNormal)));
    }
    return worst;
}

}  // namespace

std::shared_ptr<OdGeCurve3d> sampledOffset(const OdGeCurve3d& c, double a, double b,
                                           double distance, const OdGeVector3d& planeNormal,
                                           double eps) {
    // The fit must stay well inside the distance, or a short offset could cross the curve.
    const double target = std::min(eps, std::max(1e-3 * std::fabs(distance), 1e-12));
    std::shared_ptr<OdGeNurbCurve3d> best;
    double bestError = 0.0;
    // Samples within eps of the curve, then each round twice as dense (a chord's error falls
    // with the square of its length, the fit's with the fourth power).
    double chord = eps;
    for (int round = 0; round < 5; ++round, chord /= 4) {
        OdGePoint3dArray pts;
        OdGeDoubleArray params;
        samplePoints(c, a, b, chord, 8, pts, params);
        // A range with a equal to b gives a single sample, through which no curve can be fitted.
        if (pts.size() < 2) {
            return nullptr;
        }
        OdGePoint3dArray moved;
        moved.reserve(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            moved.push_back(offsetPoint(c, params[i], distance, planeNormal));
        }
        auto fit = std::make_shared<OdGeNurbCurve3d>();
        // A planar offset runs parallel to its curve, so the curve's own derivatives serve as end
        // tangents.
        fit->setFitData(moved, CurveAccess::deriv(c, params[0]),
                        CurveAccess::deriv(c, params[params.size() - 1]));
        if (!fit->hasFitData()) {
            return best;
        }
        const double error = fitError(c, *fit, params, distance, planeNormal);
        if (error < 0.0) {
            return best ? best : fit;  // the fit cannot be checked
        }
        // A denser round is not certain to fit better, so the best is remembered; it is returned
        // after the fifth round even if it is above target.
        if (!best || error < bestError) {
            best = fit;
            bestError = error;
        }
        if (error <= target) {
            break;
        }
    }
    return best;
}

}  // namespace odge::detail

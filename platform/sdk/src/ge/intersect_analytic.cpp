#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/linear_ent3d.h>

#include <algorithm>
#include <cmath>

#include "angle_sweep.h"
#include "curve_numerics.h"
#include "intersect.h"

namespace odge::detail {

namespace {

double cross(const OdGeVector2d& a, const OdGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}

// The sum of the absolute coordinates: a bound on a length, cheaper than the length.
double size(const OdGeVector3d& v) {
    return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

}  // namespace

Curve2::Curve2(const OdGeCurve3d& c3, const Frame& f) : curve(&c3), frame(&f) {
    OdGeInterval iv;
    c3.getInterval(iv);
    boundedLo = iv.isBoundedBelow();
    boundedHi = iv.isBoundedAbove();
    lo = iv.lowerBound();
    hi = iv.upperBound();
    double period = 0.0;
    periodic = c3.isPeriodic(period);
    const OdGe::EntityId id = c3.type();
    if (id == OdGe::kCircArc3d) {
        const OdGeCircArc3d& a = static_cast<const OdGeCircArc3d&>(c3);
        kind = Kind::Conic;
        circle = true;
        const OdGePoint3d centre = a.center();
        c = f.map(centre);
        u = f.map(a.refVec() * a.radius());
        v = f.map(a.normal().crossProduct(a.refVec()) * a.radius());
        baseSize = size(centre.asVector());
        spanSize = 4.0 * a.radius();
    } else if (id == OdGe::kEllipArc3d) {
        const OdGeEllipArc3d& e = static_cast<const OdGeEllipArc3d&>(c3);
        kind = Kind::Conic;
        const OdGePoint3d centre = e.center();
        c = f.map(centre);
        u = f.map(e.majorAxis() * e.majorRadius());
        v = f.map(e.minorAxis() * e.minorRadius());
        baseSize = size(centre.asVector());
        spanSize = 4.0 * (e.majorRadius() + e.minorRadius());
    } else if (c3.isKindOf(OdGe::kLinearEnt3d)) {
        const OdGeLinearEnt3d& l = static_cast<const OdGeLinearEnt3d&>(c3);
        kind = Kind::Linear;
        const OdGePoint3d point = l.pointOnLine();
        // The parameter's own vector: the derivative.
        const OdGeVector3d dir = odge::detail::CurveAccess::deriv(c3, 0.0);
        p = f.map(point);
        d = f.map(dir);
        baseSize = size(point.asVector());
        spanSize = size(dir);
    }
    if (kind == Kind::Conic) {
        a0 = f.map(c3.evalPoint(0.0));
    }
}

OdGePoint2d Curve2::at(double t) const {
    switch (kind) {
        case Kind::Linear:
            return p + d * t;
        case Kind::Conic: {
            const double h = std::sin(0.5 * t);  // cos t - 1 = -2 sin^2(t / 2)
            return a0 + u * (-2.0 * h * h) + v * std::sin(t);
        }
        default:
            return frame->map(curve->evalPoint(t));
    }
}

OdGeVector2d Curve2::deriv(double t) const {
    switch (kind) {
        case Kind::Linear:
            return d;
        case Kind::Conic:
            return u * -std::sin(t) + v * std::cos(t);
        default:
            return frame->map(odge::detail::CurveAccess::deriv(*curve, t));
    }
}

OdGeVector2d Curve2::deriv2(double t) const {
    switch (kind) {
        case Kind::Linear:
            return OdGeVector2d::kIdentity;
        case Kind::Conic:
            return u * -std::cos(t) + v * -std::sin(t);
        default: {
            OdGePoint3d q;
            OdGeVector3d d[2];
            odge::detail::CurveAccess::eval(*curve, t, 2, q, d);
            return frame->map(d[1]);
        }
    }
}

void Curve2::evalWithDerivs(double t, OdGePoint2d& point, OdGeVector2d& d1,
                            OdGeVector2d& d2) const {
    if (kind != Kind::Other) {
        point = at(t);
        d1 = deriv(t);
        d2 = deriv2(t);
        return;
    }
    OdGePoint3d q;
    OdGeVector3d d[2];
    odge::detail::CurveAccess::eval(*curve, t, 2, q, d);
    point = frame->map(q);
    d1 = frame->map(d[0]);
    d2 = frame->map(d[1]);
}

void Curve2::evalWithDeriv(double t, OdGePoint2d& point, OdGeVector2d& d1) const {
    if (kind != Kind::Other) {
        point = at(t);
        d1 = deriv(t);
        return;
    }
    OdGePoint3d q;
    OdGeVector3d d;
    odge::detail::CurveAccess::eval(*curve, t, 1, q, &d);
    point = frame->map(q);
    d1 = frame->map(d);
}

double Curve2::conicParam(const OdGePoint2d& q) const {
    OdGeVector2d w;
    if (!conicCoords(q - c, w)) {
        return lo;
    }
    return intoTurn(std::atan2(w.y, w.x), lo);
}

void polishHit(const Curve2& a, const Curve2& b, Hit& h) {
    // The gap at the current parameters, carried from one step to the next.
    OdGeVector2d r = a.at(h.t1) - b.at(h.t2);
    double gap = r.length();
    for (int iter = 0; iter < 8; ++iter) {
        const OdGeVector2d da = a.deriv(h.t1), db = -b.deriv(h.t2);
        const double j11 = da.dotProduct(da), j12 = da.dotProduct(db), j22 = db.dotProduct(db);
        const double g1 = da.dotProduct(r), g2 = db.dotProduct(r);
        const double det = j11 * j22 - j12 * j12;
        if (!(std::fabs(det) > 1e-300)) {
            return;
        }
        const Hit next{h.t1 - (j22 * g1 - j12 * g2) / det, h.t2 - (j11 * g2 - j12 * g1) / det};
        const OdGeVector2d nextR = a.at(next.t1) - b.at(next.t2);
        const double nextGap = nextR.length();
        if (nextGap >= gap) {
            return;
        }
        h = next;
        r = nextR;
        gap = nextGap;
    }
}

void intersectLineLine(const Curve2& a, const Curve2& b, std::vector<Hit>& hits) {
    const double den = cross(a.d, b.d);
    // Parallel (or collinear: an overlap, which gives no points).
    if (std::fabs(den) <= 1e-14 * a.d.length() * b.d.length() || den == 0.0) {
        return;
    }
    const OdGeVector2d w = b.p - a.p;
    hits.push_back({cross(w, b.d) / den, cross(w, a.d) / den});
}

void intersectLineConic(const Curve2& line, const Curve2& conic, double tol,
                        std::vector<Hit>& hits) {
    // In conic coordinates the conic is the unit circle and the line is A + s B.
    OdGeVector2d A, B;
    if (!conic.conicCoords(line.p - conic.c, A) || !conic.conicCoords(line.d, B)) {
        return;
    }
    const double bb = B.lengthSqrd();
    if (bb == 0.0) {
        return;
    }
    const double ab = A.dotProduct(B), aa = A.lengthSqrd();
    const double disc = ab * ab - bb * (aa - 1.0);
    if (disc >= 0.0) {
        const double r = std::sqrt(disc);
        // The root without cancellation first, the other from the product of the roots.
        const double q = -(ab + std::copysign(r, ab));
        const double s1 = q / bb;
        const double s2 = q != 0.0 ? (aa - 1.0) / q : s1;
        hits.push_back({s1, conic.conicParam(line.at(s1))});
        if (s2 != s1) {
            hits.push_back({s2, conic.conicParam(line.at(s2))});
        }
    }
    // The line's point nearest the conic's centre in conic coordinates: a near touch when
    // its gap to the conic is within the tolerance.
    const double sm = -ab / bb;
    const OdGePoint2d q = line.at(sm);
    const double tc = conic.conicParam(q);
    if (q.distanceTo(conic.at(tc)) <= tol) {
        hits.push_back({sm, tc});
    }
}

bool isPlaneCircle(const Curve2& c) {
    const double uu = c.u.lengthSqrd(), vv = c.v.lengthSqrd();
    return c.circle && std::fabs(uu - vv) <= 1e-12 * uu &&
           std::fabs(c.u.dotProduct(c.v)) <= 1e-12 * uu;
}

namespace {

// The points where a's ends lie within tol of the conic b: an arc may end where it touches
// the other conic.
void endTouches(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits) {
    for (double t : {a.lo, a.hi}) {
        const OdGePoint2d q = a.at(t);
        const double onB = b.conicParam(q);
        if (q.distanceTo(b.at(onB)) <= tol) {
            hits.push_back({t, onB});
        }
    }
}

}  // namespace

bool intersectCircleCircle(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits) {
    if (!isPlaneCircle(a) || !isPlaneCircle(b)) {
        return false;
    }
    const double ra = a.u.length(), rb = b.u.length();
    const OdGeVector2d dc = b.c - a.c;
    const double dd = dc.lengthSqrd(), dist = std::sqrt(dd);
    // Concentric circles have no points or are one circle: the sampled search tells which.
    if (!(dist > 1e-12 * (ra + rb))) {
        return false;
    }
    auto report = [&](const OdGePoint2d& p) {
        const double t = a.conicParam(p);
        hits.push_back({t, b.conicParam(a.at(t))});
    };
    const double along = (dd + ra * ra - rb * rb) / (2.0 * dist);
    const double h2 = ra * ra - along * along;
    if (h2 >= 0.0) {
        const OdGePoint2d foot = a.c + dc * (along / dist);
        const OdGeVector2d across = OdGeVector2d(-dc.y, dc.x) * (std::sqrt(h2) / dist);
        report(foot + across);
        if (h2 > 0.0) {
            report(foot - across);
        }
    }
    // The points of a nearest to and farthest from b's centre, where a may touch b: a
    // touch when the gap is within tolerance and the point lies on the arc.
    for (double side : {1.0, -1.0}) {
        const OdGePoint2d p = a.c + dc * (side * ra / dist);
        if (std::fabs(p.distanceTo(b.c) - rb) > tol) {
            continue;
        }
        const double t = a.conicParam(p);
        if (t <= a.hi) {
            hits.push_back({t, b.conicParam(a.at(t))});
        }
    }
    endTouches(a, b, tol, hits);
    return true;
}

bool intersectConicConic(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits) {
    // f(t) = |M_b^-1 (a(t) - c_b)|^2 - 1: zero where a(t) lies on b.
    OdGeVector2d a0, au, av;
    if (!b.conicCoords(a.c - b.c, a0) || !b.conicCoords(a.u, au) || !b.conicCoords(a.v, av)) {
        return false;
    }
    auto w = [&](double t) { return a0 + au * std::cos(t) + av * std::sin(t); };
    auto f = [&](double t) { return w(t).lengthSqrd() - 1.0; };
    auto fp = [&](double t) { return 2.0 * w(t).dotProduct(au * -std::sin(t) + av * std::cos(t)); };
    const double t0 = a.lo, t1 = a.hi;
    // f is a trigonometric polynomial of degree 2: at most four roots and four extrema
    // per turn, which 64 samples per turn separate for any sensible pair of conics.
    const int n = std::max(8, static_cast<int>(std::ceil(64.0 * (t1 - t0) / kTwoPi)));
    const double h = (t1 - t0) / n;
    double fmax = 0.0;
    std::vector<double> ts(static_cast<std::size_t>(n) + 1), fs(ts.size()), ds(ts.size());
    for (int i = 0; i <= n; ++i) {
        const double t = (i == n) ? t1 : t0 + i * h;
        // f and fp from one cosine and one sine.
        const double cs = std::cos(t), sn = std::sin(t);
        const OdGeVector2d wt = a0 + au * cs + av * sn;
        ts[static_cast<std::size_t>(i)] = t;
        fs[static_cast<std::size_t>(i)] = wt.lengthSqrd() - 1.0;
        ds[static_cast<std::size_t>(i)] = 2.0 * wt.dotProduct(au * -sn + av * cs);
        fmax = std::max(fmax, std::fabs(fs[static_cast<std::size_t>(i)]));
    }
    if (fmax <= 1e-12) {
        return true;  // the same conic: an overlap, no points
    }
    auto report = [&](double t) { hits.push_back({t, b.conicParam(a.at(t))}); };
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        double lo = ts[k], hi = ts[k + 1], flo = fs[k], fhi = fs[k + 1];
        if (flo == 0.0) {
            report(lo);
        } else if (ds[k] == 0.0) {
            // An extremum right on a sample: a touch when the gap is within tolerance.
            const OdGePoint2d q = a.at(lo);
            if (q.distanceTo(b.at(b.conicParam(q))) <= tol) {
                report(lo);
            }
        }
        // Split at an extremum inside the step, so two roots close together are found.
        if ((ds[k] > 0) != (ds[k + 1] > 0) && ds[k] != 0.0 && ds[k + 1] != 0.0) {
            const double te = brentRoot(fp, lo, hi, ds[k], ds[k + 1]);
            const double fe = f(te);
            const OdGePoint2d q = a.at(te);
            if (q.distanceTo(b.at(b.conicParam(q))) <= tol) {
                report(te);
            }
            if ((flo > 0) != (fe > 0) && flo != 0.0 && fe != 0.0) {
                report(brentRoot(f, lo, te, flo, fe));
            }
            lo = te;
            flo = fe;
        }
        if ((flo > 0) != (fhi > 0) && flo != 0.0 && fhi != 0.0) {
            report(brentRoot(f, lo, hi, flo, fhi));
        }
    }
    endTouches(a, b, tol, hits);
    return true;
}

}  // namespace odge::detail

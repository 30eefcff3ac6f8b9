// Intersections through the numerical kernel: every curve becomes a B-spline (conics
// exactly, as rational quadratics), the kernel's crossings and near-touching extrema are
// taken, and each pair of parameters is brought back to the curves' own and polished.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/nurb_curve3d.h>

#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Elips2d.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "angle_sweep.h"
#include "curve_numerics.h"
#include "intersect.h"
#include "spline_crossings.h"

namespace odge::detail {

namespace {

// B-spline data in the curve's 3D space.
struct SplineData {
    int degree = 1;
    OdGePoint3dArray poles;
    OdGeDoubleArray weights;  // empty: non-rational
    OdGeDoubleArray knots;    // flat
    bool ownParam = true;     // the spline's parameter is the curve's own
};

// A bounded stand-in for an unbounded line: the stretch that covers the other curve.
void lineStretch(const OdGeCurve3d& line, const OdGeCurve3d& other, double& s0, double& s1) {
    OdGeInterval iv;
    line.getInterval(iv);
    const OdGePoint3d p = line.evalPoint(0.0);
    const OdGeVector3d d = CurveAccess::deriv(line, 0.0);
    OdGePoint3dArray pts;
    other.getSamplePoints(65, pts);
    double lo = 0.0, hi = 1.0;
    if (pts.size() > 0 && d.lengthSqrd() > 0.0) {
        lo = hi = (pts[0] - p).dotProduct(d) / d.lengthSqrd();
        double size = 0.0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const double s = (pts[i] - p).dotProduct(d) / d.lengthSqrd();
            lo = std::min(lo, s);
            hi = std::max(hi, s);
            size = std::max(size, pts[i].distanceTo(pts[0]));
        }
        // The other curve seen from the side may reach farther than its samples.
        const double margin = (hi - lo) * 0.5 + (size + p.distanceTo(pts[0])) / d.length() + 1.0;
        lo -= margin;
        hi += margin;
    }
    s0 = iv.isBoundedBelow() ? std::max(lo, iv.lowerBound()) : lo;
    s1 = iv.isBoundedAbove() ? std::min(hi, iv.upperBound()) : hi;
    if (!(s1 > s0)) {
        s1 = s0 + 1.0;
    }
}

SplineData toSpline(const OdGeCurve3d& c, const OdGeCurve3d& other) {
    SplineData s;
    if (c.isKindOf(OdGe::kLinearEnt3d)) {
        double s0 = 0.0, s1 = 1.0;
        lineStretch(c, other, s0, s1);
        s.poles.push_back(c.evalPoint(s0));
        s.poles.push_back(c.evalPoint(s1));
        s.knots.push_back(s0);
        s.knots.push_back(s0);
        s.knots.push_back(s1);
        s.knots.push_back(s1);
        return s;
    }
    const OdGeNurbCurve3d* nurbs = nullptr;
    OdGeNurbCurve3d conic;
    if (c.type() == OdGe::kCircArc3d) {
        conic = OdGeNurbCurve3d(OdGeEllipArc3d(static_cast<const OdGeCircArc3d&>(c)));
        nurbs = &conic;
        s.ownParam = false;
    } else if (c.type() == OdGe::kEllipArc3d) {
        conic = OdGeNurbCurve3d(static_cast<const OdGeEllipArc3d&>(c));
        nurbs = &conic;
        s.ownParam = false;
    } else if (c.type() == OdGe::kNurbCurve3d) {
        nurbs = static_cast<const OdGeNurbCurve3d*>(&c);
    }
    if (nurbs) {
        bool rational = false, periodic = false;
        OdGeKnotVector k;
        nurbs->getDefinitionData(s.degree, rational, periodic, k, s.poles, s.weights);
        s.knots = k.getArray();
        return s;
    }
    // Any other curve: a polyline through fine samples, its knots the samples' parameters.
    OdGeInterval iv;
    c.getInterval(iv);
    OdGeDoubleArray params;
    c.getSamplePoints(iv.lowerBound(), iv.upperBound(), 1e-4, s.poles, params);
    if (s.poles.size() < 2) {
        s.poles.clear();
        return s;
    }
    s.knots.push_back(params[0]);
    for (std::size_t i = 0; i < params.size(); ++i) {
        s.knots.push_back(params[i]);
    }
    s.knots.push_back(params[params.size() - 1]);
    return s;
}

bool validSpline(const SplineData& s) {
    return s.poles.size() >= static_cast<unsigned>(s.degree + 1) &&
           s.knots.size() == s.poles.size() + static_cast<unsigned>(s.degree) + 1;
}

// The kernel's B-spline (2D or 3D, by the pole type) of the data, poles mapped by pole().
template <class Spline, class PoleArray, class PoleFn>
Handle(Spline) toKernel(const SplineData& s, PoleFn pole) {
    if (!validSpline(s)) {
        return {};
    }
    const int n = static_cast<int>(s.poles.size());
    PoleArray poles(1, n);
    for (int i = 0; i < n; ++i) {
        poles.SetValue(i + 1, pole(s.poles[static_cast<unsigned>(i)]));
    }
    OdGeDoubleArray distinct;
    OdGeIntArray mult;
    OdGeKnotVector(s.knots, 0.0).getDistinctKnots(distinct, &mult);
    const int nk = static_cast<int>(distinct.size());
    TColStd_Array1OfReal knots(1, nk);
    TColStd_Array1OfInteger mults(1, nk);
    for (int i = 0; i < nk; ++i) {
        knots.SetValue(i + 1, distinct[static_cast<unsigned>(i)]);
        mults.SetValue(i + 1, mult[static_cast<unsigned>(i)]);
    }
    if (s.weights.size() == s.poles.size()) {
        TColStd_Array1OfReal w(1, n);
        for (int i = 0; i < n; ++i) {
            w.SetValue(i + 1, s.weights[static_cast<unsigned>(i)]);
        }
        return new Spline(poles, w, knots, mults, s.degree);
    }
    return new Spline(poles, knots, mults, s.degree);
}

Handle(Geom2d_BSplineCurve) toKernel2d(const SplineData& s, const Frame& f) {
    return toKernel<Geom2d_BSplineCurve, TColgp_Array1OfPnt2d>(s, [&](const OdGePoint3d& p) {
        const OdGePoint2d q = f.map(p);
        return gp_Pnt2d(q.x, q.y);
    });
}

// A conic lying in the working plane as the kernel's own circle or ellipse, trimmed to its
// arc, which the kernel meets faster and more surely than its rational spline; null when
// the conic is seen at a slant (its spline serves then).
Handle(Geom2d_Curve) kernelConic(const Curve2& c) {
    if (c.kind != Curve2::Kind::Conic) {
        return {};
    }
    const double ru = c.u.length(), rv = c.v.length();
    if (!(ru > 0.0) || !(rv > 0.0) || std::fabs(c.u.dotProduct(c.v)) > 1e-12 * ru * rv) {
        return {};
    }
    const gp_Ax22d axes(gp_Pnt2d(c.c.x, c.c.y), gp_Dir2d(c.u.x, c.u.y),
                        c.u.crossProduct(c.v) > 0.0);
    Handle(Geom2d_Curve) conic;
    if (std::fabs(ru - rv) <= 1e-12 * ru) {
        conic = new Geom2d_Circle(gp_Circ2d(axes, ru));
    } else if (ru > rv) {
        conic = new Geom2d_Ellipse(gp_Elips2d(axes, ru, rv));
    } else {
        return {};
    }
    if (isFullTurn(c.lo, c.hi)) {
        return conic;
    }
    return new Geom2d_TrimmedCurve(conic, c.lo, c.hi);
}

// The kernel's curve for one side of a pair: a conic as itself, anything else as its spline.
Handle(Geom2d_Curve) toKernelCurve2d(const Curve2& c, const SplineData& s) {
    Handle(Geom2d_Curve) conic = kernelConic(c);
    if (!conic.IsNull()) {
        return conic;
    }
    return toKernel2d(s, *c.frame);
}

Handle(Geom_BSplineCurve) toKernel3d(const SplineData& s) {
    return toKernel<Geom_BSplineCurve, TColgp_Array1OfPnt>(
        s, [](const OdGePoint3d& p) { return gp_Pnt(p.x, p.y, p.z); });
}

double ownParam2d(const Curve2& c, const SplineData& s, double t, const OdGePoint2d& q) {
    return s.ownParam ? t : c.conicParam(q);
}

// Parameter range a spline stands for: the curve's own, or the stretch of a line.
void splineRange(const Curve2& c, const SplineData& s, double& lo, double& hi) {
    if (c.boundedLo && c.boundedHi) {
        lo = c.lo;
        hi = c.hi;
        return;
    }
    lo = s.knots[0];
    hi = s.knots[s.knots.size() - 1];
}

// Samples for the distance searches: the ends of a line; else at least 96 and sixteen per
// spline span, so that between two samples the distance turns at most once.
std::vector<double> searchSamples(const Curve2& c, const SplineData& s, double lo, double hi) {
    int n = 1;
    if (c.kind != Curve2::Kind::Linear) {
        OdGeDoubleArray distinct;
        OdGeKnotVector(s.knots, 0.0).getDistinctKnots(distinct);
        n = std::clamp(16 * (static_cast<int>(distinct.size()) - 1), 96, 1024);
    }
    std::vector<double> ts;
    for (int i = 0; i <= n; ++i) {
        ts.push_back(i == n ? hi : lo + (hi - lo) * i / n);
    }
    return ts;
}

// Foot of q on b near t by Newton on (b(t) - q) . b'(t) = 0.
double footOn(const Curve2& b, const OdGePoint2d& q, double t, double lo, double hi) {
    for (int iter = 0; iter < 12; ++iter) {
        OdGePoint2d at;
        OdGeVector2d d1, d2;
        b.evalWithDerivs(t, at, d1, d2);
        const OdGeVector2d r = at - q;
        const double g = r.dotProduct(d1);
        const double gp = d1.lengthSqrd() + r.dotProduct(d2);
        if (!(gp > 0.0)) {
            break;
        }
        const double next = std::clamp(t - g / gp, lo, hi);
        if (std::fabs(next - t) <= 1e-15 * (1.0 + std::fabs(t))) {
            t = next;
            break;
        }
        t = next;
    }
    return t;
}

// The distance from a to b along a's samples, each foot first found on b's polyline and
// then on b itself. Two searches use it:
// - near touches: the local minima of the distance, each refined by minimising
//   |a(t) - b(foot(t))| over t (the two-parameter problem is degenerate at a touch, where
//   both tangents agree, so it is solved as one parameter);
// - crossings: the signed distance (positive to the left of b) split at its extrema, and
//   every sign change between them solved. A crossing next to a touch, where the distance
//   dips just across zero, has no minimum of its own and needs this.
// Sign changes where a passes beyond b's ends or the foot jumps are no crossings; the
// caller drops them by their gap.
void distanceSearch2d(const Curve2& a, const Curve2& b, const SplineData& sa, const SplineData& sb,
                      double tol, std::vector<Hit>& hits) {
    if (a.kind == Curve2::Kind::Linear) {
        return;  // two samples tell nothing; the search from the other side covers it
    }
    double alo, ahi, blo, bhi;
    splineRange(a, sa, alo, ahi);
    splineRange(b, sb, blo, bhi);
    const std::vector<double> ta = searchSamples(a, sa, alo, ahi);
    const std::vector<double> tb = searchSamples(b, sb, blo, bhi);
    std::vector<OdGePoint2d> pb;
    for (double t : tb) {
        pb.push_back(b.at(t));
    }
    const std::size_t n = ta.size();
    std::vector<double> dist(n), foot(n), side(n), slope(n);
    std::vector<OdGePoint2d> pa(n);
    for (std::size_t i = 0; i < n; ++i) {
        pa[i] = a.at(ta[i]);
    }
    // Each sample's nearest segment of b's polyline: the first of least squared distance,
    // its distance taken once. Segments whose boxes lie farther than the best so far are
    // passed over; the previous sample's segment gives a first best.
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (std::size_t j = 0; j + 1 < pb.size(); ++j) {
        boxes.push_back({std::min(pb[j].x, pb[j + 1].x), std::min(pb[j].y, pb[j + 1].y),
                         std::max(pb[j].x, pb[j + 1].x), std::max(pb[j].y, pb[j + 1].y)});
    }
    std::size_t seed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const OdGePoint2d q = pa[i];
        double best = std::numeric_limits<double>::infinity();
        std::size_t chosen = boxes.size();
        OdGePoint2d nearest;
        const auto consider = [&](std::size_t j) {
            const OdGeVector2d seg = pb[j + 1] - pb[j];
            const double len2 = seg.lengthSqrd();
            const double s =
                len2 > 0.0 ? std::clamp((q - pb[j]).dotProduct(seg) / len2, 0.0, 1.0) : 0.0;
            const OdGePoint2d f = pb[j] + seg * s;
            const double d2 = (q - f).lengthSqrd();
            if (d2 < best || (d2 == best && j < chosen)) {
                best = d2;
                chosen = j;
                nearest = f;
                foot[i] = tb[j] + (tb[j + 1] - tb[j]) * s;
            }
        };
        if (seed < boxes.size()) {
            consider(seed);
        }
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            const Box& b2 = boxes[j];
            const double dx = std::max({b2.x0 - q.x, 0.0, q.x - b2.x1});
            const double dy = std::max({b2.y0 - q.y, 0.0, q.y - b2.y1});
            // A margin for rounding: a point of the segment may round to just outside.
            if (j != chosen && !(dx * dx + dy * dy > best * (1.0 + 1e-9))) {
                consider(j);
            }
        }
        seed = chosen;
        dist[i] = chosen < boxes.size() ? q.distanceTo(nearest) : 1e300;
    }
    // Signed distance and its derivative along a, the foot followed from a start (a point
    // and its tangent from one evaluation of each curve).
    auto signedGap = [&](double t, double& t2, double* derivative) {
        OdGePoint2d q;
        OdGeVector2d da;
        a.evalWithDeriv(t, q, da);
        t2 = footOn(b, q, t2, blo, bhi);
        OdGePoint2d onB;
        OdGeVector2d tangent;
        b.evalWithDeriv(t2, onB, tangent);
        const double len = tangent.length();
        if (!(len > 0.0)) {
            if (derivative) {
                *derivative = 0.0;
            }
            return 0.0;
        }
        const OdGeVector2d r = q - onB;
        if (derivative) {
            *derivative = (tangent.x * da.y - tangent.y * da.x) / len;
        }
        return (tangent.x * r.y - tangent.y * r.x) / len;
    };
    // Only samples near b can lead to a touch or a crossing: the distance changes no faster
    // than the arc length, and the polyline of b strays from b by less than its longest
    // chord (a line's is the line). A sample farther than that from b, with twice its
    // chords for the arc, is passed over.
    double chordB = 0.0;
    for (std::size_t j = 0; j + 1 < pb.size() && b.kind != Curve2::Kind::Linear; ++j) {
        chordB = std::max(chordB, pb[j].distanceTo(pb[j + 1]));
    }
    std::vector<char> near(n), needed(n);
    for (std::size_t i = 0; i < n; ++i) {
        double reach = 0.0;
        if (i > 0) {
            reach = std::max(reach, pa[i].distanceTo(pa[i - 1]));
        }
        if (i + 1 < n) {
            reach = std::max(reach, pa[i].distanceTo(pa[i + 1]));
        }
        near[i] = !(dist[i] > tol + 2.0 * reach + chordB);
    }
    for (std::size_t i = 0; i < n; ++i) {
        needed[i] = near[i] || (i > 0 && near[i - 1]) || (i + 1 < n && near[i + 1]);
        if (needed[i]) {
            side[i] = signedGap(ta[i], foot[i], &slope[i]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!near[i]) {
            continue;
        }
        const bool leftOk = i == 0 || dist[i] <= dist[i - 1];
        const bool rightOk = i + 1 == n || dist[i] <= dist[i + 1];
        if (!leftOk || !rightOk) {
            continue;
        }
        const double lo = ta[i == 0 ? 0 : i - 1], hi = ta[i + 1 == n ? i : i + 1];
        double t2 = foot[i];
        auto gap = [&](double t) {
            const OdGePoint2d q = a.at(t);
            t2 = footOn(b, q, t2, blo, bhi);
            return q.distanceTo(b.at(t2));
        };
        const double t1 = brentMinimize(gap, lo, hi, ta[i]);
        if (gap(t1) <= tol) {
            hits.push_back({t1, t2});
        }
    }
    auto root = [&](double lo, double hi, double flo, double fhi, double t2) {
        auto f = [&](double t) { return signedGap(t, t2, nullptr); };
        const double t = brentRoot(f, lo, hi, flo, fhi);
        f(t);
        hits.push_back({t, t2});
    };
    auto opposite = [](double x, double y) { return x != 0.0 && y != 0.0 && (x > 0) != (y > 0); };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!near[i] && !near[i + 1]) {
            continue;
        }
        double lo = ta[i], flo = side[i];
        const double hi = ta[i + 1], fhi = side[i + 1];
        if (opposite(slope[i], slope[i + 1])) {
            double t2 = foot[i];
            auto fp = [&](double t) {
                double d = 0.0;
                signedGap(t, t2, &d);
                return d;
            };
            const double te = brentRoot(fp, lo, hi, slope[i], slope[i + 1]);
            const double fe = signedGap(te, t2, nullptr);
            if (opposite(flo, fe)) {
                root(lo, te, flo, fe, foot[i]);
            }
            lo = te;
            flo = fe;
        }
        if (opposite(flo, fhi)) {
            root(lo, hi, flo, fhi, foot[i + 1]);
        }
    }
}

}  // namespace

void intersectKernel2d(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits) {
    if (cleanSplineCrossings(a, b, tol, hits)) {
        return;
    }
    const SplineData sa = toSpline(*a.curve, *b.curve);
    const SplineData sb = toSpline(*b.curve, *a.curve);
    if (!validSpline(sa) || !validSpline(sb)) {
        return;
    }
    // Touches and crossings the crossing finder may miss, searched from both curves (and
    // kept when the kernel gives up on the pair).
    distanceSearch2d(a, b, sa, sb, tol, hits);
    std::vector<Hit> fromB;
    distanceSearch2d(b, a, sb, sa, tol, fromB);
    for (const Hit& h : fromB) {
        hits.push_back({h.t2, h.t1});
    }
    try {
        const Handle(Geom2d_Curve) ka = toKernelCurve2d(a, sa);
        const Handle(Geom2d_Curve) kb = toKernelCurve2d(b, sb);
        if (ka.IsNull() || kb.IsNull()) {
            return;
        }
        std::vector<Hit> raw;
        Geom2dAPI_InterCurveCurve inter(ka, kb, std::max(tol, 1e-9));
        for (int i = 1; i <= inter.NbPoints(); ++i) {
            const IntRes2d_IntersectionPoint& ip = inter.Intersector().Point(i);
            const gp_Pnt2d pt = ip.Value();
            const OdGePoint2d q(pt.X(), pt.Y());
            raw.push_back({ownParam2d(a, sa, ip.ParamOnFirst(), q),
                           ownParam2d(b, sb, ip.ParamOnSecond(), q)});
        }
        // Ends touching the other curve (an arc ending tangent to it): each end projected
        // onto the other curve.
        auto endTouches = [&](const Handle(Geom2d_Curve) & from, const Handle(Geom2d_Curve) & onto,
                              bool first) {
            for (double u : {from->FirstParameter(), from->LastParameter()}) {
                const gp_Pnt2d e = from->Value(u);
                Geom2dAPI_ProjectPointOnCurve proj(e, onto);
                if (proj.NbPoints() == 0 || proj.LowerDistance() > tol) {
                    continue;
                }
                const gp_Pnt2d f = onto->Value(proj.LowerDistanceParameter());
                const double own =
                    ownParam2d(first ? a : b, first ? sa : sb, u, OdGePoint2d(e.X(), e.Y()));
                const double other =
                    ownParam2d(first ? b : a, first ? sb : sa, proj.LowerDistanceParameter(),
                               OdGePoint2d(f.X(), f.Y()));
                raw.push_back(first ? Hit{own, other} : Hit{other, own});
            }
        };
        endTouches(ka, kb, true);
        endTouches(kb, ka, false);
        hits.insert(hits.end(), raw.begin(), raw.end());
    } catch (const Standard_Failure&) {
        // The kernel gave up on this pair: no points rather than an exception.
    }
}

void intersectKernel3d(const OdGeCurve3d& a, const OdGeCurve3d& b, double tol,
                       std::vector<Hit>& hits) {
    const SplineData sa = toSpline(a, b);
    const SplineData sb = toSpline(b, a);
    try {
        const Handle(Geom_BSplineCurve) ka = toKernel3d(sa);
        const Handle(Geom_BSplineCurve) kb = toKernel3d(sb);
        if (ka.IsNull() || kb.IsNull()) {
            return;
        }
        GeomAPI_ExtremaCurveCurve ext(ka, kb, ka->FirstParameter(), ka->LastParameter(),
                                      kb->FirstParameter(), kb->LastParameter());
        for (int i = 1; i <= ext.NbExtrema(); ++i) {
            if (ext.Distance(i) > tol) {
                continue;
            }
            double u1 = 0.0, u2 = 0.0;
            ext.Parameters(i, u1, u2);
            const gp_Pnt p1 = ka->Value(u1), p2 = kb->Value(u2);
            hits.push_back({sa.ownParam ? u1 : a.paramOf(OdGePoint3d(p1.X(), p1.Y(), p1.Z())),
                            sb.ownParam ? u2 : b.paramOf(OdGePoint3d(p2.X(), p2.Y(), p2.Z()))});
        }
        // Ends touching the other curve, which the extrema leave out.
        for (int side = 0; side < 2; ++side) {
            const OdGeCurve3d& from = side == 0 ? a : b;
            const OdGeCurve3d& onto = side == 0 ? b : a;
            OdGePoint3d ends[2];
            const bool has[2] = {from.hasStartPoint(ends[0]), from.hasEndPoint(ends[1])};
            for (int k = 0; k < 2; ++k) {
                if (!has[k]) {
                    continue;
                }
                const double t = onto.paramOf(ends[k]);
                if (onto.evalPoint(t).distanceTo(ends[k]) <= tol) {
                    const double own = from.paramOf(ends[k]);
                    hits.push_back(side == 0 ? Hit{own, t} : Hit{t, own});
                }
            }
        }
    } catch (const Standard_Failure&) {
    }
}

}  // namespace odge::detail

// Intersections through the numerical kernel: every curve becomes a B-spline (conics
// exactly, as rational quadratics), the kernel's crossings and near-touching extrema are
// taken, and each pair of parameters is brought back to the curves' own and polished.
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/nurb_curve3d.h>

#include <Geom2dAPI_ExtremaCurveCurve.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>

#include <algorithm>
#include <cmath>

#include "curve_numerics.h"
#include "intersect.h"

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

// Distinct knots and multiplicities of a flat knot sequence.
void knotsAndMults(const OdGeDoubleArray& flat, TColStd_Array1OfReal*& kk,
                   TColStd_Array1OfInteger*& mm) {
    OdGeDoubleArray distinct;
    OdGeIntArray mult;
    OdGeKnotVector(flat, 0.0).getDistinctKnots(distinct, &mult);
    const int n = static_cast<int>(distinct.size());
    kk = new TColStd_Array1OfReal(1, n);
    mm = new TColStd_Array1OfInteger(1, n);
    for (int i = 0; i < n; ++i) {
        kk->SetValue(i + 1, distinct[static_cast<std::size_t>(i)]);
        mm->SetValue(i + 1, mult[static_cast<std::size_t>(i)]);
    }
}

bool validSpline(const SplineData& s) {
    return s.poles.size() >= static_cast<unsigned>(s.degree + 1) &&
           s.knots.size() == s.poles.size() + static_cast<unsigned>(s.degree) + 1;
}

Handle(Geom2d_BSplineCurve) toKernel2d(const SplineData& s, const Frame& f) {
    if (!validSpline(s)) {
        return {};
    }
    const int n = static_cast<int>(s.poles.size());
    TColgp_Array1OfPnt2d poles(1, n);
    for (int i = 0; i < n; ++i) {
        const OdGePoint2d q = f.map(s.poles[static_cast<std::size_t>(i)]);
        poles.SetValue(i + 1, gp_Pnt2d(q.x, q.y));
    }
    TColStd_Array1OfReal* kk = nullptr;
    TColStd_Array1OfInteger* mm = nullptr;
    knotsAndMults(s.knots, kk, mm);
    std::unique_ptr<TColStd_Array1OfReal> kHold(kk);
    std::unique_ptr<TColStd_Array1OfInteger> mHold(mm);
    if (s.weights.size() == s.poles.size()) {
        TColStd_Array1OfReal w(1, n);
        for (int i = 0; i < n; ++i) {
            w.SetValue(i + 1, s.weights[static_cast<std::size_t>(i)]);
        }
        return new Geom2d_BSplineCurve(poles, w, *kk, *mm, s.degree);
    }
    return new Geom2d_BSplineCurve(poles, *kk, *mm, s.degree);
}

Handle(Geom_BSplineCurve) toKernel3d(const SplineData& s) {
    if (!validSpline(s)) {
        return {};
    }
    const int n = static_cast<int>(s.poles.size());
    TColgp_Array1OfPnt poles(1, n);
    for (int i = 0; i < n; ++i) {
        const OdGePoint3d& q = s.poles[static_cast<std::size_t>(i)];
        poles.SetValue(i + 1, gp_Pnt(q.x, q.y, q.z));
    }
    TColStd_Array1OfReal* kk = nullptr;
    TColStd_Array1OfInteger* mm = nullptr;
    knotsAndMults(s.knots, kk, mm);
    std::unique_ptr<TColStd_Array1OfReal> kHold(kk);
    std::unique_ptr<TColStd_Array1OfInteger> mHold(mm);
    if (s.weights.size() == s.poles.size()) {
        TColStd_Array1OfReal w(1, n);
        for (int i = 0; i < n; ++i) {
            w.SetValue(i + 1, s.weights[static_cast<std::size_t>(i)]);
        }
        return new Geom_BSplineCurve(poles, w, *kk, *mm, s.degree);
    }
    return new Geom_BSplineCurve(poles, *kk, *mm, s.degree);
}

// Gauss-Newton on |a(t1) - b(t2)|^2 from the kernel's answer, kept only if it improves.
void polish2d(const Curve2& a, const Curve2& b, Hit& h) {
    for (int iter = 0; iter < 8; ++iter) {
        const OdGeVector2d r = a.at(h.t1) - b.at(h.t2);
        const OdGeVector2d da = a.deriv(h.t1), db = -b.deriv(h.t2);
        const double j11 = da.dotProduct(da), j12 = da.dotProduct(db), j22 = db.dotProduct(db);
        const double g1 = da.dotProduct(r), g2 = db.dotProduct(r);
        const double det = j11 * j22 - j12 * j12;
        if (!(std::fabs(det) > 1e-300)) {
            return;
        }
        const Hit next{h.t1 - (j22 * g1 - j12 * g2) / det, h.t2 - (j11 * g2 - j12 * g1) / det};
        if ((a.at(next.t1) - b.at(next.t2)).length() >= r.length()) {
            return;
        }
        h = next;
    }
}

double ownParam2d(const Curve2& c, const SplineData& s, double t, const OdGePoint2d& q) {
    return s.ownParam ? t : c.conicParam(q);
}

}  // namespace

void intersectKernel2d(const Curve2& a, const Curve2& b, double tol, std::vector<Hit>& hits) {
    const SplineData sa = toSpline(*a.curve, *b.curve);
    const SplineData sb = toSpline(*b.curve, *a.curve);
    try {
        const Handle(Geom2d_BSplineCurve) ka = toKernel2d(sa, *a.frame);
        const Handle(Geom2d_BSplineCurve) kb = toKernel2d(sb, *b.frame);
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
        // Touching without crossing: the minima of the distance within the tolerance.
        Geom2dAPI_ExtremaCurveCurve ext(ka, kb, ka->FirstParameter(), ka->LastParameter(),
                                        kb->FirstParameter(), kb->LastParameter());
        for (int i = 1; i <= ext.NbExtrema(); ++i) {
            if (ext.Distance(i) > tol) {
                continue;
            }
            double u1 = 0.0, u2 = 0.0;
            ext.Parameters(i, u1, u2);
            const gp_Pnt2d p1 = ka->Value(u1), p2 = kb->Value(u2);
            raw.push_back({ownParam2d(a, sa, u1, OdGePoint2d(p1.X(), p1.Y())),
                           ownParam2d(b, sb, u2, OdGePoint2d(p2.X(), p2.Y()))});
        }
        // The kernel's extrema leave out the ends, where a touch is often wanted (an arc
        // ending tangent to a curve): each end projected onto the other curve.
        auto endTouches = [&](const Handle(Geom2d_BSplineCurve) & from,
                              const Handle(Geom2d_BSplineCurve) & onto, bool first) {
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
        for (Hit& h : raw) {
            polish2d(a, b, h);
            hits.push_back(h);
        }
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

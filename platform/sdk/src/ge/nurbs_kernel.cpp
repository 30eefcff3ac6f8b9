/*
 * Translates spline data between the geometry library and OpenCASCADE. One routine packs a curve's
 * definition into a kernel curve, another interpolates points and unpacks the result, and the last
 * finds the nearest perpendicular foot on such a kernel curve. Kernel arrays count from 1 and hold
 * distinct knots with multiplicities, whereas the library counts from 0 and repeats its knots, so
 * both directions shift indices and convert knots. Kernel exceptions derived from Standard_Failure
 * end here as a null handle or false.
 */
#include "nurbs_kernel.h"

#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_HArray1OfBoolean.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfVec.hxx>
#include <TColgp_HArray1OfPnt.hxx>

#include <algorithm>
#include <cmath>

namespace odge::detail {

// The result is always a non-periodic kernel curve: the periodic flag is read along with the other
// data but plays no part in the construction.
Handle(Geom_BSplineCurve) NurbsCache::build(const OdGeNurbCurve3d& c) {
    int degree = 0;
    bool rational = false, periodic = false;
    OdGeKnotVector knots;
    OdGePoint3dArray pts;
    OdGeDoubleArray weights;
    c.getDefinitionData(degree, rational, periodic, knots, pts, weights);
    const int n = static_cast<int>(pts.size());
    // The knot count must match the poles before anything is indexed: a cubic with 4 control
    // points needs 4 + 3 + 1 = 8 knots.
    if (degree < 1 || n < degree + 1 || knots.length() != n + degree + 1) {
        return {};
    }
    OdGeDoubleArray distinct;
    OdGeIntArray mult;
    // Exact equality: the kernel is given the knots as they are.
    OdGeKnotVector exact(knots.getArray(), 0.0);
    // Splits the repeated knots into values and counts: 0,0,0,0,1,1,1,1 becomes 0,1 with
    // multiplicities 4,4.
    exact.getDistinctKnots(distinct, &mult);
    try {
        TColgp_Array1OfPnt poles(1, n);
        for (int i = 0; i < n; ++i) {
            poles.SetValue(i + 1, gp_Pnt(pts[static_cast<std::size_t>(i)].x,
                                         pts[static_cast<std::size_t>(i)].y,
                                         pts[static_cast<std::size_t>(i)].z));
        }
        const int nk = static_cast<int>(distinct.size());
        TColStd_Array1OfReal kk(1, nk);
        TColStd_Array1OfInteger mm(1, nk);
        for (int i = 0; i < nk; ++i) {
            kk.SetValue(i + 1, distinct[static_cast<std::size_t>(i)]);
            // The kernel allows at most degree + 1 at the ends and degree inside; the
            // surplus adds nothing to the curve's shape on its domain.
            const int cap = (i == 0 || i == nk - 1) ? degree + 1 : degree;
            mm.SetValue(i + 1, std::min(mult[static_cast<std::size_t>(i)], cap));
        }
        int total = 0;
        for (int i = 1; i <= nk; ++i) {
            total += mm.Value(i);
        }
        // Capping a multiplicity lowers the sum, and the poles then no longer fit the knots. A
        // cubic with 8 poles and an inner knot repeated 4 times has 4 + 4 + 4 = 12 knots, but
        // after capping 4 + 3 + 4 = 11, so the result is null.
        if (total != n + degree + 1) {
            return {};
        }
        if (rational) {
            TColStd_Array1OfReal ww(1, n);
            for (int i = 0; i < n; ++i) {
                ww.SetValue(i + 1, weights[static_cast<std::size_t>(i)]);
            }
            return new Geom_BSplineCurve(poles, ww, kk, mm, degree, false);
        }
        return new Geom_BSplineCurve(poles, kk, mm, degree, false);
    } catch (const Standard_Failure&) {
        return {};
    }
}

// The outputs are written only once the kernel has succeeded, so too few points or a failed
// Perform leaves the caller's degree, knots and control points as they were.
bool interpolate(const OdGePoint3dArray& points, const OdGeVector3d* startTangent,
                 const OdGeVector3d* endTangent, int& degree, OdGeKnotVector& knots,
                 OdGePoint3dArray& controlPoints) {
    // The kernel refuses consecutive points closer than its tolerance; such duplicates
    // carry no shape, so they are dropped here.
    double size = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        size = std::max(size, points[i].asVector().length());
    }
    // The tolerance grows with the distance from the origin, as rounding in the coordinates does:
    // points 1e6 away give 1e-6, while points within 1 unit use the floor of 1e-12.
    const double tol = std::max(1e-12, 1e-12 * size);
    OdGePoint3dArray pts;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Compares with the last point kept, not the last one read, so a run of tiny steps is
        // dropped until it has moved more than tol in total. Equal points that are not neighbours
        // stay, which lets a closed outline end where it began.
        if (pts.size() == 0 || pts[pts.size() - 1].distanceTo(points[i]) > tol) {
            pts.push_back(points[i]);
        }
    }
    const int n = static_cast<int>(pts.size());
    if (n < 2) {
        return false;
    }
    try {
        Handle(TColgp_HArray1OfPnt) hp = new TColgp_HArray1OfPnt(1, n);
        for (int i = 0; i < n; ++i) {
            const OdGePoint3d& p = pts[static_cast<std::size_t>(i)];
            hp->SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
        }
        // Uses the same tolerance as the filter above, so the kernel does not reject points that
        // the filter kept.
        GeomAPI_Interpolate interp(hp, false, tol);
        // A null or zero-length tangent means that end is left free.
        const bool hasStart = startTangent && !startTangent->isZeroLength();
        const bool hasEnd = endTangent && !endTangent->isZeroLength();
        if (hasStart || hasEnd) {
            // Unit tangents suit the chord-length parameter, whose speed is about 1.
            TColgp_Array1OfVec tangents(1, n);
            Handle(TColStd_HArray1OfBoolean) flags = new TColStd_HArray1OfBoolean(1, n);
            for (int i = 1; i <= n; ++i) {
                // The kernel wants a vector for every point; this one is a filler, and the false
                // flag keeps it from acting as a constraint.
                tangents.SetValue(i, gp_Vec(1, 0, 0));
                flags->SetValue(i, false);
            }
            if (hasStart) {
                const OdGeVector3d t = startTangent->normal();
                tangents.SetValue(1, gp_Vec(t.x, t.y, t.z));
                flags->SetValue(1, true);
            }
            if (hasEnd) {
                const OdGeVector3d t = endTangent->normal();
                tangents.SetValue(n, gp_Vec(t.x, t.y, t.z));
                flags->SetValue(n, true);
            }
            // The last argument turns off the kernel's own rescaling, so the unit lengths are used
            // as given.
            interp.Load(tangents, flags, false);
        }
        interp.Perform();
        if (!interp.IsDone()) {
            return false;
        }
        const Handle(Geom_BSplineCurve)& c = interp.Curve();
        degree = c->Degree();
        controlPoints.clear();
        for (int i = 1; i <= c->NbPoles(); ++i) {
            const gp_Pnt p = c->Pole(i);
            controlPoints.push_back(OdGePoint3d(p.X(), p.Y(), p.Z()));
        }
        // KnotSequence writes each knot as often as its multiplicity, and the array must have
        // exactly that size: 6 cubic poles need 10 entries.
        TColStd_Array1OfReal flat(1, c->NbPoles() + degree + 1);
        c->KnotSequence(flat);
        OdGeDoubleArray k;
        for (int i = flat.Lower(); i <= flat.Upper(); ++i) {
            k.push_back(flat.Value(i));
        }
        knots.set(k, 1e-9);
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

// Only perpendicular feet between t0 and t1 count. When the nearest point is an end of the range,
// there may be no foot at all, so a caller has to consider the ends itself after false; param is
// then unchanged.
bool project(const Handle(Geom_BSplineCurve) & curve, const OdGePoint3d& p, double t0, double t1,
             double& param) {
    if (curve.IsNull()) {
        return false;
    }
    try {
        GeomAPI_ProjectPointOnCurve proj(gp_Pnt(p.x, p.y, p.z), curve, t0, t1);
        if (proj.NbPoints() == 0) {
            return false;
        }
        param = proj.LowerDistanceParameter();
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

}  // namespace odge::detail

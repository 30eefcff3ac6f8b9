// Per-call cost of the line-ellipse and spline-circle fillets, beside OpenCASCADE's
// tangent-tangent-radius circles on general curves (Geom2dGcc_Circ2d2TanRad) on the same
// configurations (the same B-spline, handed over by its poles and knots); the peer's solution
// nearest the solver's reference pick is taken with its tangency points. Prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <numbers>

#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dGcc_Circ2d2TanRad.hxx>
#include <Geom2dGcc_QualifiedCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Elips2d.hxx>

#include <plinthos/fillet_arcs.h>

#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/ge/knot_vector.h>
#include "pair_report.h"

namespace {

// An ellipse 4 by 2 above the line y = -3, and a wave cut by a circle.
const OdDbEllipse& ellipse() {
    // The major axis vector has length 4 and the ratio 0.5 gives a minor radius of 2; the peer's
    // ellipse repeats 4 and 2 by hand, so a change here must be made there too.
    static const OdDbEllipse e(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0),
                               0.5);
    return e;
}
const OdDbLine kLine(OdGePoint3d(-5, -3, 0), OdGePoint3d(5, -3, 0));
// The ellipse's point right of its lowest point (so no tie between the two fillets beside it).
const OdGePoint3d& pickOnEllipse() {
    // Parameter 2*pi - 1.27 gives (4 cos 1.27, -2 sin 1.27), about (1.19, -1.91), on the lower
    // right of the ellipse. The lambda runs once, so later calls cost only the return.
    static const OdGePoint3d p = [] {
        OdGePoint3d q;
        ellipse().getPointAtParam(2 * std::numbers::pi - 1.27, q);
        return q;
    }();
    return p;
}
// Lies on kLine itself, on the same side of x = 0 as the ellipse pick.
const OdGePoint3d kPickLine(1, -3, 0);
constexpr double kLineRadius = 1.0;

const OdDbSpline& wave() {
    // The lambda runs on the first call only. The check reaches it before any timing, so building
    // the spline is not part of a measured iteration.
    static const OdDbSpline* spline = [] {
        auto* s = new OdDbSpline;  // lives as long as the program
        OdGePoint3dArray fit;
        for (const OdGePoint3d& p :
             {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(4, 0, 0),
              OdGePoint3d(6, -2, 0), OdGePoint3d(8, 0, 0)}) {
            fit.append(p);
        }
        // Degree 3, zero fit tolerance, and the same rising direction (1, 1) at both ends.
        s->setFitData(fit, 3, 0.0, OdGeVector3d(1, 1, 0), OdGeVector3d(1, 1, 0));
        return s;
    }();
    return *spline;
}
// The centre (4, 0) is also the wave's middle fit point, so the wave runs through the circle and
// crosses it on both sides.
const OdDbCircle kCircle(OdGePoint3d(4, 0, 0), 1.5);
// The top of the circle: centre y 0 plus radius 1.5.
const OdGePoint3d kPickCircle(4, 1.5, 0);
constexpr double kSplineRadius = 0.5;

OdGePoint3d pickOnWave() {
    OdGePoint3d p;
    // Closeness is judged looking along Y, so this finds the wave's point at x = 3 rather than the
    // nearest one in the plane. Both timed sides call this function in each iteration and so carry
    // the same extra cost.
    wave().getClosestPointTo(OdGePoint3d(3, 0, 0), OdGeVector3d::kYAxis, p);
    return p;
}

// The wave as the peer's B-spline: the same poles and knots.
Handle(Geom2d_BSplineCurve) peerWave() {
    // Just x, y, knots and degree are carried over. This relies on the wave being flat in XY and
    // having no weights that matter.
    const OdGeNurbCurve3d& nurbs = wave().geCurve();
    TColgp_Array1OfPnt2d poles(1, nurbs.numControlPoints());
    for (int i = 0; i < nurbs.numControlPoints(); ++i) {
        // The peer's arrays are declared from 1 while the kernel counts from 0, hence the shift by
        // one here and in the knot loop.
        poles.SetValue(i + 1, gp_Pnt2d(nurbs.controlPointAt(i).x, nurbs.controlPointAt(i).y));
    }
    OdGeDoubleArray distinct;
    OdGeIntArray multiplicity;
    // The peer wants each knot once with its multiplicity. A cubic's knots 0,0,0,0,1,2,2,2,2 would
    // become 0,1,2 with multiplicities 4,1,4.
    nurbs.knots().getDistinctKnots(distinct, &multiplicity);
    TColStd_Array1OfReal knots(1, static_cast<int>(distinct.size()));
    TColStd_Array1OfInteger mults(1, static_cast<int>(distinct.size()));
    for (unsigned i = 0; i < distinct.size(); ++i) {
        knots.SetValue(static_cast<int>(i) + 1, distinct[i]);
        mults.SetValue(static_cast<int>(i) + 1, multiplicity[i]);
    }
    return new Geom2d_BSplineCurve(poles, knots, mults, nurbs.degree());
}

// The same four shapes in the peer's types. The line here is unbounded while kLine ends at x = -5
// and x = 5, so a new configuration must keep its tangency point inside that span for the sides to
// be comparable.
struct Peer {
    Geom2dAdaptor_Curve ellipse{new Geom2d_Ellipse(
        gp_Elips2d(gp_Ax22d(gp_Pnt2d(0, 0), gp_Dir2d(1, 0), gp_Dir2d(0, 1)), 4, 2))};
    Geom2dAdaptor_Curve line{new Geom2d_Line(gp_Pnt2d(-5, -3), gp_Dir2d(1, 0))};
    Geom2dAdaptor_Curve wave{peerWave()};
    Geom2dAdaptor_Curve circle{new Geom2d_Circle(gp_Ax2d(gp_Pnt2d(4, 0), gp_Dir2d(1, 0)), 1.5)};
};

const Peer& peer() {
    // Built on first use, which happens in the check, so the adaptors are ready before timing
    // starts.
    static const Peer p;
    return p;
}

struct Touches {
    gp_Pnt2d center;
    gp_Pnt2d tan1;
    gp_Pnt2d tan2;
};

// Measures from each solution's centre, not its tangency points, to ref. On false, out is left as
// it was.
bool nearestSolution(const Geom2dGcc_Circ2d2TanRad& solver, const gp_Pnt2d& ref, Touches& out) {
    if (!solver.IsDone() || solver.NbSolutions() == 0) {
        return false;
    }
    int best = 1;
    for (int i = 2; i <= solver.NbSolutions(); ++i) {
        // Solutions count from 1. The strict comparison keeps the earlier one on a tie.
        if (solver.ThisSolution(i).Location().Distance(ref) <
            solver.ThisSolution(best).Location().Distance(ref)) {
            best = i;
        }
    }
    double parSol = 0.0;
    double parArg = 0.0;
    out.center = solver.ThisSolution(best).Location();
    // Tangency1 belongs to the first curve given to the solver and Tangency2 to the second. The
    // two parameters are required outputs that nobody reads.
    solver.Tangency1(best, parSol, parArg, out.tan1);
    solver.Tangency2(best, parSol, parArg, out.tan2);
    return true;
}

bool peerLineEllipse(Touches& out) {
    // Keeping the circle outside the ellipse leaves two mirror images resting on y = -3, with
    // centres near (3.8, -2) and (-3.8, -2); the pick at x = 1.19 selects the right one.
    const Geom2dGcc_Circ2d2TanRad solver(Geom2dGcc_QualifiedCurve(peer().ellipse, GccEnt_outside),
                                         Geom2dGcc_QualifiedCurve(peer().line, GccEnt_unqualified),
                                         kLineRadius, 1e-10);
    return nearestSolution(solver, gp_Pnt2d(pickOnEllipse().x, pickOnEllipse().y), out);
}

bool peerSplineCircle(Touches& out) {
    // The wave cuts the circle, so arcs fit on either side of both curves. No side is prescribed,
    // and the nearest centre to the wave pick decides.
    const Geom2dGcc_Circ2d2TanRad solver(
        Geom2dGcc_QualifiedCurve(peer().wave, GccEnt_unqualified),
        Geom2dGcc_QualifiedCurve(peer().circle, GccEnt_unqualified), kSplineRadius, 1e-10);
    const OdGePoint3d pick = pickOnWave();
    return nearestSolution(solver, gp_Pnt2d(pick.x, pick.y), out);
}

int lineEllipse(OdGePoint3d& center) {
    OdGePoint3d tan1, tan2;
    OdGeVector3d dir1, dir2;
    // The tangency points and directions are computed but dropped, in step with the peer, which
    // also works out its tangency points.
    return ellipse_line_fillet(&ellipse(), pickOnEllipse(), &kLine, kPickLine, kLineRadius, center,
                               tan1, dir1, tan2, dir2);
}

int splineCircle(OdGePoint3d& center) {
    OdGePoint3d tan1, tan2;
    OdGeVector3d dir1, dir2;
    return spline_circle_fillet(&wave(), pickOnWave(), &kCircle, kPickCircle, kSplineRadius, center,
                                tan1, dir1, tan2, dir2);
}

void BM_LineEllipseFillet(benchmark::State& state) {
    OdGePoint3d center;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lineEllipse(center));
    }
}
void BM_LineEllipseOcct(benchmark::State& state) {
    Touches touches;
    for (auto _ : state) {
        // The solver is built inside this call, so each iteration pays for a full solve.
        benchmark::DoNotOptimize(peerLineEllipse(touches));
    }
}
void BM_SplineCircleFillet(benchmark::State& state) {
    OdGePoint3d center;
    for (auto _ : state) {
        benchmark::DoNotOptimize(splineCircle(center));
    }
}
void BM_SplineCircleOcct(benchmark::State& state) {
    Touches touches;
    for (auto _ : state) {
        benchmark::DoNotOptimize(peerSplineCircle(touches));
    }
}

// The reporter splits a name at its first two slashes. The two names of a pair must differ only in
// the middle part, or no ratio is printed.
BENCHMARK(BM_LineEllipseFillet)->Name("fillet/ours/line_ellipse");
BENCHMARK(BM_LineEllipseOcct)->Name("fillet/peer/line_ellipse");
BENCHMARK(BM_SplineCircleFillet)->Name("fillet/ours/spline_circle");
BENCHMARK(BM_SplineCircleOcct)->Name("fillet/peer/spline_circle");

// Both sides must find the same arc (the sampled offsets place the centre within 1e-3).
bool sameCentres() {
    OdGePoint3d ours1, ours2;
    Touches peer1, peer2;
    // Any status other than 5100 counts as not solved. The chain stops at the first failure,
    // before the centres are read.
    if (lineEllipse(ours1) != 5100 || splineCircle(ours2) != 5100 || !peerLineEllipse(peer1) ||
        !peerSplineCircle(peer2)) {
        return false;
    }
    // Printed before the comparison, so the figures are there to look at when the centres differ.
    std::printf("line-ellipse centre (%.6f, %.6f) / peer (%.6f, %.6f)\n", ours1.x, ours1.y,
                peer1.center.X(), peer1.center.Y());
    std::printf("spline-circle centre (%.6f, %.6f) / peer (%.6f, %.6f)\n", ours2.x, ours2.y,
                peer2.center.X(), peer2.center.Y());
    return peer1.center.Distance(gp_Pnt2d(ours1.x, ours1.y)) < 1e-3 &&
           peer2.center.Distance(gp_Pnt2d(ours2.x, ours2.y)) < 1e-3;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runPairs(argc, argv, sameCentres);
}

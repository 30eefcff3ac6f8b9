// Per-call cost of the circle-circle and circle-line fillets, beside OpenCASCADE's
// analytic tangent-tangent-radius circles (GccAna_Circ2d2TanRad) on the same
// configurations; the peer's solution nearest the reference pick is taken with its
// tangency points, as the solvers do. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <GccAna_Circ2d2TanRad.hxx>
#include <GccEnt.hxx>
#include <GccEnt_QualifiedCirc.hxx>
#include <GccEnt_QualifiedLin.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Lin2d.hxx>

#include <plinthos/fillet_arcs.h>

#include "pair_report.h"

namespace {

// Two circles apart (an external fillet), and a circle cut by a line (the fillet below the
// line, outside the circle).
const OdGeCircArc3d kSmall(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
// The gap between the circles is 10 - 2 - 3 = 5, less than the fillet's diameter of 8, so an arc
// of radius 4 can touch both from outside.
const OdGeCircArc3d kLarge(OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, 3.0);
// Serves both configurations: it is the small circle's lowest point, and it lies below the line y
// = -1.
const OdGePoint3d kPickSmall(0, -2, 0);
// The top of the large circle. The peer's calls repeat it as the literal (10, 3), so both must
// change together.
const OdGePoint3d kPickLarge(10, 3, 0);
const OdGeLineSeg3d kLine(OdGePoint3d(-10, -1, 0), OdGePoint3d(10, -1, 0));
// Half a unit below the line rather than on it, which places the reference on the side where the
// arc is wanted.
const OdGePoint3d kPickLine(2.3, -1.5, 0);
constexpr double kCircleCircleRadius = 4.0;
constexpr double kCircleLineRadius = 1.0;

// The peer's shapes repeat the numbers above by hand and must be kept equal to them. Its line has
// no ends, unlike the segment from x = -10 to x = 10.
const gp_Circ2d kPeerSmall(gp_Ax2d(gp_Pnt2d(0, 0), gp_Dir2d(1, 0)), 2.0);
const gp_Circ2d kPeerLarge(gp_Ax2d(gp_Pnt2d(10, 0), gp_Dir2d(1, 0)), 3.0);
const gp_Lin2d kPeerLine(gp_Pnt2d(-10, -1), gp_Dir2d(1, 0));

// Only the centre is compared in the check; the tangency points are filled so that the peer does
// comparable work.
struct Touches {
    gp_Pnt2d center;
    gp_Pnt2d tan1;
    gp_Pnt2d tan2;
};

// The peer's solution nearest the reference pick, with both tangency points.
bool nearestSolution(const GccAna_Circ2d2TanRad& solver, const gp_Pnt2d& ref, Touches& out) {
    // Returns before out is touched, so a caller must not read it after false.
    if (!solver.IsDone() || solver.NbSolutions() == 0) {
        return false;
    }
    int best = 1;
    for (int i = 2; i <= solver.NbSolutions(); ++i) {
        // Indices start at 1, and an equal distance leaves the earlier solution in place.
        if (solver.ThisSolution(i).Location().Distance(ref) <
            solver.ThisSolution(best).Location().Distance(ref)) {
            best = i;
        }
    }
    double parSol = 0.0;
    double parArg = 0.0;
    out.center = solver.ThisSolution(best).Location();
    // These outputs follow the order in which the two shapes were given to the solver; parSol and
    // parArg are needed only to make the call.
    solver.Tangency1(best, parSol, parArg, out.tan1);
    solver.Tangency2(best, parSol, parArg, out.tan2);
    return true;
}

void BM_CircleCircleFillet(benchmark::State& state) {
    OdGePoint3d center, tan1, tan2;
    OdGeVector3d dir1, dir2;
    for (auto _ : state) {
        const int status =
            circle_circle_fillet(&kSmall, kPickSmall, &kLarge, kPickLarge, kCircleCircleRadius,
                                 center, tan1, dir1, tan2, dir2);
        // Both the status and the centre are marked as used, so the compiler cannot drop the call
        // or its result.
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(center);
    }
}

void BM_CircleCircleOcct(benchmark::State& state) {
    Touches touches;
    for (auto _ : state) {
        // Centres lie 2 + 4 = 6 from the small circle's and 3 + 4 = 7 from the large one's. That
        // gives x = (36 - 49 + 100) / 20 = 4.35 and y about 4.13 or -4.13; the reference (10, 3)
        // selects the upper one.
        const GccAna_Circ2d2TanRad solver(GccEnt::Outside(kPeerSmall), GccEnt::Outside(kPeerLarge),
                                          kCircleCircleRadius, 1e-10);
        benchmark::DoNotOptimize(nearestSolution(solver, gp_Pnt2d(10, 3), touches));
        benchmark::DoNotOptimize(touches);
    }
}

void BM_CircleLineFillet(benchmark::State& state) {
    OdGePoint3d center, tan1, tan2;
    OdGeVector3d dir1, dir2;
    for (auto _ : state) {
        const int status = circle_line_fillet(&kSmall, kPickSmall, &kLine, kPickLine,
                                              kCircleLineRadius, center, tan1, dir1, tan2, dir2);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(center);
    }
}

void BM_CircleLineOcct(benchmark::State& state) {
    Touches touches;
    for (auto _ : state) {
        // Being outside the circle puts the centre 3 from the origin, on y = -2 or y = 0 because
        // the line's side is left open. The four candidates are x = ±2.236 and x = ±3. The
        // reference (2.3, -1.5) is about 0.5 from (2.236, -2) and 1.7 from (3, 0), so the arc
        // below the line wins.
        const GccAna_Circ2d2TanRad solver(GccEnt::Outside(kPeerSmall),
                                          GccEnt::Unqualified(kPeerLine), kCircleLineRadius, 1e-10);
        benchmark::DoNotOptimize(nearestSolution(solver, gp_Pnt2d(2.3, -1.5), touches));
        benchmark::DoNotOptimize(touches);
    }
}

// Both sides must find the same arc, or the comparison means nothing.
bool sameCentres() {
    // The second solver call overwrites the tangency points and directions of the first; only the
    // centres are kept apart.
    OdGePoint3d center1, center2, tan1, tan2;
    OdGeVector3d dir1, dir2;
    Touches peer1, peer2;
    const bool solved =
        circle_circle_fillet(&kSmall, kPickSmall, &kLarge, kPickLarge, kCircleCircleRadius, center1,
                             tan1, dir1, tan2, dir2) == 5100 &&
        circle_line_fillet(&kSmall, kPickSmall, &kLine, kPickLine, kCircleLineRadius, center2, tan1,
                           dir1, tan2, dir2) == 5100 &&
        nearestSolution(
            GccAna_Circ2d2TanRad(GccEnt::Outside(kPeerSmall), GccEnt::Outside(kPeerLarge),
                                 kCircleCircleRadius, 1e-10),
            gp_Pnt2d(10, 3), peer1) &&
        nearestSolution(
            GccAna_Circ2d2TanRad(GccEnt::Outside(kPeerSmall), GccEnt::Unqualified(kPeerLine),
                                 kCircleLineRadius, 1e-10),
            gp_Pnt2d(2.3, -1.5), peer2);
    // If any solve failed, the short circuit keeps unset centres from being compared.
    return solved && peer1.center.Distance(gp_Pnt2d(center1.x, center1.y)) < 1e-9 &&
           peer2.center.Distance(gp_Pnt2d(center2.x, center2.y)) < 1e-9;
}

// Each ours/peer couple shares its first and last name parts, which is how the reporter matches
// them.
BENCHMARK(BM_CircleCircleFillet)->Name("fillet/ours/circle_circle");
BENCHMARK(BM_CircleCircleOcct)->Name("fillet/peer/circle_circle");
BENCHMARK(BM_CircleLineFillet)->Name("fillet/ours/circle_line");
BENCHMARK(BM_CircleLineOcct)->Name("fillet/peer/circle_line");

}  // namespace

// A false result from the check ends the program with status 1 and no timings.
int main(int argc, char** argv) {
    return bench::runPairs(argc, argv, sameCentres);
}

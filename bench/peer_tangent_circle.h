// The peer's tangent-tangent-radius circle nearest a reference point, with its two tangency
// points: how the fillet programs pick the peer's answer, as the fillet solvers pick theirs.
#pragma once

#include <gp_Pnt2d.hxx>

namespace bench {

struct Touches {
    gp_Pnt2d center;
    gp_Pnt2d tan1;
    gp_Pnt2d tan2;
};

// Solver: GccAna_Circ2d2TanRad or Geom2dGcc_Circ2d2TanRad.
template <class Solver>
bool nearestSolution(const Solver& solver, const gp_Pnt2d& ref, Touches& out) {
    if (!solver.IsDone() || solver.NbSolutions() == 0) {
        return false;
    }
    int best = 1;
    for (int i = 2; i <= solver.NbSolutions(); ++i) {
        if (solver.ThisSolution(i).Location().Distance(ref) <
            solver.ThisSolution(best).Location().Distance(ref)) {
            best = i;
        }
    }
    double parSol = 0.0;
    double parArg = 0.0;
    out.center = solver.ThisSolution(best).Location();
    solver.Tangency1(best, parSol, parArg, out.tan1);
    solver.Tangency2(best, parSol, parArg, out.tan2);
    return true;
}

}  // namespace bench

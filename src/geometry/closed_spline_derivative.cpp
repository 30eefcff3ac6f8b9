#include <plinthos/closed_spline_derivative.h>

#include <sdk/resbuf.h>

#include "geometry/closed_spline_system.h"

namespace {

// Above this many unknowns the system is solved in band storage in linear time.
constexpr unsigned kDenseLimit = 10;

}  // namespace

int moxgeGetCloseSplineFirstDer(const OdArray<OdGePoint3d>& fitPoints, OdGeVector3d& startDeriv) {
    OdArray<geometry::detail::ClosedSplineRow> rows;
    if (!geometry::detail::buildClosedSplineSystem(fitPoints, rows)) {
        return RTERROR;
    }
    OdGeVector3d x0;
    const bool solved = rows.size() <= kDenseLimit
                            ? geometry::detail::solveClosedSplineDense(rows, x0)
                            : geometry::detail::solveClosedSplineBand(rows, x0);
    if (!solved) {
        return RTERROR;
    }
    startDeriv = x0;
    return RTNORM;
}

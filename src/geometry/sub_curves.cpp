// The local piece of an ellipse or a spline around a pick, on which the solvers try first.
#include <plinthos/curve_conversion.h>
#include <plinthos/curve_offsets.h>

#include <sdk/ge/knot_vector.h>

#include "geometry/entity_kind.h"
#include "geometry/spline_data.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A pick made at parameter pi comes back a rounding above it; it still belongs to [0, pi].
bool inUpperHalf(double t) {
    return t > kPi + OdGeContext::gTol.equalVector();
}

// Of the pieces of a split (each keeps the parameters it had on the whole curve), the one
// whose range holds t: half-open, so a pick on a cut goes to the piece that starts there.
int pieceHolding(const OdRxObjectPtrArray& pieces, double t) {
    int closedMatch = -1;
    for (unsigned i = 0; i < pieces.size(); ++i) {
        const auto* curve = geometry::detail::kindOf<OdDbCurve>(pieces[i].get());
        double start = 0.0;
        double end = 0.0;
        if (curve == nullptr || curve->getStartParam(start) != eOk ||
            curve->getEndParam(end) != eOk) {
            continue;
        }
        if (start <= t && t < end) {
            return static_cast<int>(i);
        }
        if (closedMatch < 0 && start <= t && t <= end) {
            closedMatch = static_cast<int>(i);
        }
    }
    return closedMatch;
}

}  // namespace

OdResult getSubEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& pick, OdDbEllipse*& half) {
    if (ellipse == nullptr) {
        return eInvalidInput;
    }
    double t = 0.0;
    if (const OdResult found = ellipse->getParamAtPoint(pick, t); found != eOk) {
        return found;
    }
    OdSmartPtr<OdDbEllipse> copy = ellipse->clone();
    if (copy.isNull()) {
        return eInvalidInput;
    }
    const bool upper = inUpperHalf(t);
    copy->setStartAngle(upper ? kPi : 0.0);
    copy->setEndAngle(upper ? 2 * kPi : kPi);
    half = copy.detach();
    return eOk;
}

OdResult getSubEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& pick, OdGeEllipArc3d*& half) {
    OdGeCurve3d* whole = nullptr;
    if (!wyutads::moDbCurve2moGeCurveForTTR(ellipse, whole)) {
        return eInvalidInput;
    }
    auto* arc = static_cast<OdGeEllipArc3d*>(whole);
    if (inUpperHalf(arc->paramOf(pick))) {
        arc->setAngles(kPi, 2 * kPi);
    } else {
        arc->setAngles(0.0, kPi);
    }
    half = arc;
    return eOk;
}

OdResult getSubSpline(const OdDbSpline* spline, const OdGePoint3d& pick, OdDbSpline*& piece) {
    if (spline == nullptr) {
        return eInvalidInput;
    }
    geometry::detail::SplineData data;
    if (const OdResult read = data.read(*spline); read != eOk) {
        return read;
    }
    double t = 0.0;
    if (const OdResult found = spline->getParamAtPoint(pick, t); found != eOk) {
        return found;
    }
    OdGeDoubleArray distinct;
    OdGeKnotVector(data.knots, 1e-9).getDistinctKnots(distinct);
    unsigned i = 0;
    while (i < distinct.size() && !(distinct[i] > t)) {
        ++i;
    }
    if (i == distinct.size() || (i == 0 && !(distinct[0] > 0.0))) {
        return eInvalidIndex;
    }
    OdGeDoubleArray span;
    span.append(i > 0 ? distinct[i - 1] : 0.0);
    span.append(distinct[i]);
    OdRxObjectPtrArray pieces;
    if (const OdResult split = spline->getSplitCurves(span, pieces); split != eOk) {
        return split;
    }
    if (pieces.isEmpty()) {
        return eInvalidInput;
    }
    // The piece is found by its parameter range: which index it has depends on whether a
    // cut fell on an end of the curve.
    const int chosen = pieceHolding(pieces, t);
    if (chosen < 0 || !pieces[static_cast<unsigned>(chosen)]->isKindOf(OdDbSpline::desc())) {
        return eInvalidInput;  // the pieces go with the array
    }
    piece = static_cast<OdDbSpline*>(pieces[static_cast<unsigned>(chosen)].detach());
    return eOk;
}

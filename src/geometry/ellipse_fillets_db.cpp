// Fillet arcs whose first curve is a database ellipse: the half holding the pick first, then
// the whole ellipse.
#include <memory>
#include <optional>

#include <plinthos/curve_conversion.h>
#include <plinthos/curve_offsets.h>
#include <plinthos/fillet_arcs.h>
#include <plinthos/tangency_points.h>

#include "geometry/curve_kinds.h"
#include "geometry/tangent_construction.h"

using geometry::detail::keepNearest;

namespace {

// Finds the arc of a given radius that touches an ellipse near one pick and a circular curve, a
// second ellipse or a straight curve near the other. The circle and ellipse cases turn the
// database curves into geometry curves, cut an ellipse down to the half holding its pick, and hand
// the pair to the geometry overloads of the same name. When that half gives no arc, the search is
// repeated with the whole ellipse. The line case stays with database curves: it offsets both by
// the radius and takes a meeting point of the offsets as the centre. Centre, tangency points and
// directions come back through the reference parameters and count only when RTNORM is returned.
constexpr double kPi = 3.14159265358979323846;

// The whole ellipse (an arc made whole), or null.
std::unique_ptr<OdGeEllipArc3d> wholeEllipse(const OdDbEllipse& ellipse) {
    OdGeCurve3d* ge = nullptr;
    if (!wyutads::moDbCurve2moGeCurveForTTR(&ellipse, ge)) {
        return nullptr;
    }
    // The converter hands back a bare pointer; from here the unique_ptr owns it, so callers need
    // no cleanup on their early returns.
    return std::unique_ptr<OdGeEllipArc3d>(static_cast<OdGeEllipArc3d*>(ge));
}

void toHalfHolding(OdGeEllipArc3d& ellipse, const OdGePoint3d& pick) {
    // The ellipse must still be whole here, so that the pick's parameter can fall anywhere in the
    // turn. A parameter of 4.0 selects the half from pi to 2 pi and 1.0 the half from 0 to pi; one
    // at pi, or above it by no more than the tolerance, stays in the first half.
    if (ellipse.paramOf(pick) > kPi + OdGeContext::gTol.equalVector()) {
        ellipse.setAngles(kPi, 2 * kPi);
    } else {
        ellipse.setAngles(0.0, kPi);
    }
}

void toWhole(OdGeEllipArc3d& ellipse) {
    ellipse.setAngles(0.0, 2 * kPi);
}

}  // namespace

int ellipse_circle_fillet(const OdDbEllipse* curve1, const OdGePoint3d& pick1,
                          const OdDbCurve* curve2, const OdGePoint3d& pick2, const double& radius,
                          OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                          OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    // This test must come before the conversion below, whose result is cast to a circular arc
    // without another check.
    if (!geometry::detail::isCircular(*curve2)) {
        return RTREJ;
    }
    const std::unique_ptr<OdGeEllipArc3d> ellipse = wholeEllipse(*curve1);
    if (!ellipse) {
        return RTERROR;
    }
    toHalfHolding(*ellipse, pick1);
    OdGeCurve3d* ge = nullptr;
    if (!wyutads::moDbCurve2moGeCurveForTTR(curve2, ge)) {
        return RTERROR;
    }
    const std::unique_ptr<OdGeCircArc3d> circle(static_cast<OdGeCircArc3d*>(ge));
    // The geometry overload offsets the curve it is given and tests tangency against that same
    // curve, so passing the half confines the search to the pick's side of the ellipse.
    const int status = ellipse_circle_fillet(ellipse.get(), pick1, circle.get(), pick2, radius,
                                             center, tan1, dir1, tan2, dir2);
    if (status == RTNORM) {
        return status;
    }
    // Any status but RTNORM leads here, errors included, and the caller then sees the second
    // attempt's status. The circle is used again unchanged.
    toWhole(*ellipse);
    return ellipse_circle_fillet(ellipse.get(), pick1, circle.get(), pick2, radius, center, tan1,
                                 dir1, tan2, dir2);
}

int ellipse_ellipse_fillet(const OdDbEllipse* curve1, const OdGePoint3d& pick1,
                           const OdDbEllipse* curve2, const OdGePoint3d& pick2,
                           const double& radius, OdGePoint3d& center, OdGePoint3d& tan1,
                           OdGeVector3d& dir1, OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    OdGePoint3dArray meeting;
    // Both curves are extended for this test, so two elliptical arcs count as meeting even where
    // only their continuations cross.
    curve1->intersectWith(curve2, OdDb::kExtendBoth, meeting);
    const std::unique_ptr<OdGeEllipArc3d> e1 = wholeEllipse(*curve1);
    if (!e1) {
        return RTERROR;
    }
    auto attempt = [&](const OdGeEllipArc3d* a, const OdGeEllipArc3d* b) {
        return ellipse_ellipse_fillet(a, pick1, b, pick2, radius, center, tan1, dir1, tan2, dir2);
    };
    // Ellipses that do not meet are tried once, both whole; the halves matter only when they
    // cross.
    if (meeting.isEmpty()) {
        const std::unique_ptr<OdGeEllipArc3d> e2 = wholeEllipse(*curve2);
        return e2 ? attempt(e1.get(), e2.get()) : RTERROR;
    }
    toHalfHolding(*e1, pick1);
    // Unlike the first ellipse, the second gets its half straight from the database curve, by its
    // own pick; the unique_ptr below takes it over.
    OdGeEllipArc3d* half2 = nullptr;
    if (getSubEllipse(curve2, pick2, half2) != eOk) {
        return RTERROR;
    }
    const std::unique_ptr<OdGeEllipArc3d> e2(half2);
    // toWhole changes its argument in place, so halves and wholes are kept as separate copies. The
    // arrays below point at these four locals, which must outlive the loop.
    const OdGeEllipArc3d halfOfFirst = *e1;
    OdGeEllipArc3d wholeFirst = *e1;
    toWhole(wholeFirst);
    const OdGeEllipArc3d halfOfSecond = *e2;
    OdGeEllipArc3d wholeSecond = *e2;
    toWhole(wholeSecond);
    // The two arrays are read in step: i = 0 pairs both halves, i = 1 the whole first with the
    // half second, i = 2 the half first with the whole second, and i = 3 both whole. The narrowest
    // pair comes first so that an arc on the picked halves wins over one elsewhere.
    const OdGeEllipArc3d* firsts[] = {&halfOfFirst, &wholeFirst, &halfOfFirst, &wholeFirst};
    const OdGeEllipArc3d* seconds[] = {&halfOfSecond, &halfOfSecond, &wholeSecond, &wholeSecond};
    int status = RTREJ;
    // The loop stops at the first success; when all four pairs fail, the status of the last one,
    // both whole, is returned.
    for (int i = 0; i < 4 && status != RTNORM; ++i) {
        status = attempt(firsts[i], seconds[i]);
    }
    return status;
}

int ellipse_line_fillet(const OdDbEllipse* curve1, const OdGePoint3d& pick1,
                        const OdDbCurve* curve2, const OdGePoint3d& pick2, const double& radius,
                        OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                        OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    if (!geometry::detail::isStraight(*curve2)) {
        return RTREJ;
    }
    auto attempt = [&](const OdDbEllipse* ellipse) {
        return ellipse_line_filletEx(ellipse, pick1, curve2, pick2, radius, center, tan1, dir1,
                                     tan2, dir2);
    };
    OdDbEllipse* halfMade = nullptr;
    // Only a radius longer than the minor axis vector takes the half first: with a length of 5, a
    // radius of 8 does and a radius of 5 does not. If no half can be made, the ellipse is used as
    // given.
    if (radius > curve1->minorAxis().length() && getSubEllipse(curve1, pick1, halfMade) == eOk) {
        const std::unique_ptr<OdDbEllipse> half(halfMade);
        if (const int status = attempt(half.get()); status == RTNORM) {
            return status;
        }
        // The half is a separate object, so it can be widened to the full turn for the second
        // attempt while curve1 stays untouched. An elliptical arc is thus tried here as a full
        // ellipse.
        half->setStartAngle(0.0);
        half->setEndAngle(2 * kPi);
        return attempt(half.get());
    }
    return attempt(curve1);
}

int ellipse_line_filletEx(const OdDbEllipse* curve1, const OdGePoint3d& pick1,
                          const OdDbCurve* curve2, const OdGePoint3d& pick2, const double& radius,
                          OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                          OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    OdGePoint3dArray meeting;
    curve1->intersectWith(curve2, OdDb::kExtendBoth, meeting);
    OdGeVector3d lineNormal;
    double lineSide = 0.0;
    if (const int status = getCurveOffsetInfor(curve2, pick2, pick1, lineNormal, lineSide);
        status != RTNORM) {
        return status;
    }
    if (!meeting.isEmpty()) {
        OdGeVector3d unusedNormal;
        double unusedSide = 0.0;
        // Only the status is used: where the curves meet, the call ends if no offset side can be
        // found for the ellipse's pick.
        if (const int status = getCurveOffsetInfor(curve1, pick1, pick2, unusedNormal, unusedSide);
            status != RTNORM) {
            return status;
        }
    }
    OdRxObjectPtrArray lineOffsets;
    // The side is passed without a change of sign because database curves offset to the right; the
    // geometry overloads negate it for getTrimmedOffset, which offsets to the left.
    curve2->getOffsetCurvesGivenPlaneNormal(lineNormal, lineSide * radius, lineOffsets);
    // Exactly one offset is required, as only the first entry is used as the line below.
    if (lineOffsets.size() != 1) {
        return RTREJ;
    }
    // Towards the fillet centre: inwards when the line's pick lies inside the ellipse (an
    // ellipse offsets a positive distance outwards).
    OdRxObjectPtrArray ellipseOffsets;
    if (curve1->getOffsetCurves(wyutads::isPntInsideEllipse(curve1, pick2) ? -radius : radius,
                                ellipseOffsets) != eOk) {
        return RTERROR;
    }
    // This pointer is borrowed from lineOffsets, which must stay alive until the loop is done.
    const auto* line = static_cast<const OdDbEntity*>(lineOffsets[0].get());
    // One candidate is carried through all the ellipse's offsets, so they compete for the same
    // centre, measured from the ellipse's pick.
    std::optional<OdGePoint3d> nearest;
    for (const OdRxObjectPtr& offset : ellipseOffsets) {
        OdGePoint3dArray points;
        if (const auto* curve = geometry::detail::kindOf<OdDbCurve>(offset.get())) {
            curve->intersectWith(line, OdDb::kExtendBoth, points);
        }
        keepNearest(points, pick1, nearest);
    }
    if (!nearest) {
        return RTREJ;
    }
    center = *nearest;
    // The tangency points are sought on the original curves, not on their offsets. The centre has
    // already been written by then, even if this call fails.
    return getTangencyPoint(curve1, curve2, center, radius, tan1, dir1, tan2, dir2);
}

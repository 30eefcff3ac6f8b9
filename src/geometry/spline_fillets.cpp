// Fillet arcs whose first curve is a spline: the span of the spline around the pick first,
// then the whole spline.
#include <memory>

#include <plinthos/curve_offsets.h>
#include <plinthos/fillet_arcs.h>

#include <sdk/resbuf.h>

#include "geometry/curve_kinds.h"
#include "geometry/extended_intersection.h"

namespace {

// Where the spline is taken: at its pick, or, when the curves do not meet even extended, at
// its point nearest the other curve's pick.
OdGePoint3d splinePick(const OdDbSpline& spline, const OdGePoint3d& pick1, const OdDbCurve& other,
                       const OdGePoint3d& pick2) {
    OdGePoint3dArray meeting;
    intersectWithExtended(&spline, &other, OdDb::kExtendBoth, meeting, 0, 0);
    OdGePoint3d q = pick1;
    if (meeting.isEmpty()) {
        // The last argument forbids extension, so the point lies on the spline itself and can be
        // used to find a span.
        spline.getClosestPointTo(pick2, q, false);
    }
    return q;
}

// The span of the spline around the pick; null when there is none (a pick at the last knot).
std::unique_ptr<OdDbSpline> spanAt(const OdDbSpline& spline, const OdGePoint3d& pick) {
    OdDbSpline* piece = nullptr;
    // The piece is a new object from getSubSpline, and the unique_ptr takes it over so that it is
    // freed after the attempt.
    return std::unique_ptr<OdDbSpline>(getSubSpline(&spline, pick, piece) == eOk ? piece : nullptr);
}

// The span first, then the whole spline.
template <class Attempt>
int spanThenWhole(const OdDbSpline& spline, const OdGePoint3d& pick, Attempt attempt) {
    // A failed attempt on the span is not reported; the status of the whole spline's attempt is
    // returned instead. Both attempts may write to the same outputs, so these hold a result only
    // on RTNORM.
    if (const std::unique_ptr<OdDbSpline> span = spanAt(spline, pick)) {
        if (const int status = attempt(span.get()); status == RTNORM) {
            return status;
        }
    }
    return attempt(&spline);
}

}  // namespace

int spline_circle_fillet(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                         const OdDbCurve* curve2, const OdGePoint3d& pick2, const double& radius,
                         OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                         OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    // The point found here replaces pick1 both for choosing the span and as the solver's pick, so
    // the two agree on the same stretch of the spline.
    const OdGePoint3d q = splinePick(*curve1, pick1, *curve2, pick2);
    return spanThenWhole(*curve1, q, [&](const OdDbSpline* spline) {
        return spline_circle_filletEx(spline, q, curve2, pick2, radius, center, tan1, dir1, tan2,
                                      dir2);
    });
}

int spline_line_fillet(const OdDbSpline* curve1, const OdGePoint3d& pick1, const OdDbCurve* curve2,
                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& center,
                       OdGePoint3d& tan1, OdGeVector3d& dir1, OdGePoint3d& tan2,
                       OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    // A second curve that is not straight is a rejection (RTREJ), not an error, and is turned away
    // before a span is made.
    if (!geometry::detail::isStraight(*curve2)) {
        return RTREJ;
    }
    // The pick is passed on unchanged, because spline_line_filletEx measures from it along the
    // spline and finds its own nearest point when the curves do not meet.
    return spanThenWhole(*curve1, pick1, [&](const OdDbSpline* spline) {
        return spline_line_filletEx(spline, pick1, curve2, pick2, radius, center, tan1, dir1, tan2,
                                    dir2);
    });
}

int spline_ellipse_fillet(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                          const OdDbEllipse* curve2, const OdGePoint3d& pick2, const double& radius,
                          OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                          OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    OdDbEllipse* halfMade = nullptr;
    // The part of the ellipse around its pick is required: failing to get it ends the call,
    // whereas a missing spline span is merely skipped.
    if (getSubEllipse(curve2, pick2, halfMade) != eOk) {
        return RTERROR;
    }
    const std::unique_ptr<OdDbEllipse> half(halfMade);
    // A pick at the spline's last knot has no span; the whole spline still takes part.
    const std::unique_ptr<OdDbSpline> span = spanAt(*curve1, pick1);
    int status = RTREJ;
    // The order runs from most local to least: half with span, half with whole spline, whole
    // ellipse with span, then both whole. The first success wins, so a fillet near the picks is
    // preferred. The casts give both list entries one pointer type, without which the list would
    // not compile.
    for (const OdDbEllipse* ellipse : {static_cast<const OdDbEllipse*>(half.get()), curve2}) {
        for (const OdDbSpline* spline : {static_cast<const OdDbSpline*>(span.get()), curve1}) {
            if (spline == nullptr) {
                continue;
            }
            status = spline_ellipse_filletEx(spline, pick1, ellipse, pick2, radius, center, tan1,
                                             dir1, tan2, dir2);
            if (status == RTNORM) {
                return status;
            }
        }
    }
    // The last pair consists of the curves as given and is never skipped, so a failure reports the
    // status of that attempt.
    return status;
}

int spline_spline_fillet(const OdDbSpline* curve1, const OdGePoint3d& pick1,
                         const OdDbSpline* curve2, const OdGePoint3d& pick2, const double& radius,
                         OdGePoint3d& center, OdGePoint3d& tan1, OdGeVector3d& dir1,
                         OdGePoint3d& tan2, OdGeVector3d& dir2) {
    if (curve1 == nullptr || curve2 == nullptr) {
        return RTERROR;
    }
    OdGePoint3d q1 = pick1;
    OdGePoint3d q2 = pick2;
    OdGePoint3dArray meeting;
    intersectWithExtended(curve1, curve2, OdDb::kExtendBoth, meeting, 0, 0);
    if (meeting.isEmpty()) {
        // Each nearest point is measured from the other curve's original pick, not from a point
        // already moved, so the order of these two calls does not matter.
        curve1->getClosestPointTo(pick2, q1, false);
        curve2->getClosestPointTo(pick1, q2, false);
    }
    const std::unique_ptr<OdDbSpline> span1 = spanAt(*curve1, q1);
    const std::unique_ptr<OdDbSpline> span2 = spanAt(*curve2, q2);
    // The two arrays are read in step as pairs: span with span, span with whole, whole with span,
    // whole with whole. If the first spline has no span, pairs 0 and 1 are skipped and pairs 2 and
    // 3 are tried. The last pair has no null, so at least one attempt is made.
    const OdDbSpline* firsts[] = {span1.get(), span1.get(), curve1, curve1};
    const OdDbSpline* seconds[] = {span2.get(), curve2, span2.get(), curve2};
    int status = RTREJ;
    for (int i = 0; i < 4; ++i) {
        if (firsts[i] == nullptr || seconds[i] == nullptr) {
            continue;
        }
        status = spline_spline_filletEx(firsts[i], q1, seconds[i], q2, radius, center, tan1, dir1,
                                        tan2, dir2);
        if (status == RTNORM) {
            return status;
        }
    }
    return status;
}

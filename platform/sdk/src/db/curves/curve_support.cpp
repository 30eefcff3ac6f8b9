/*
 * Turns kernel curves into new database curves and does the parameter, angle and frame arithmetic
 * that the database curves share. The functions keep no state. Angles need the most care: the
 * kernel measures them from a curve's own reference vector, the database from an X axis derived
 * from the normal alone, and ecsAxes fixes that axis for the conversions of circles and arcs.
 * Offsets run through appendKernelOffsets, which hands each kernel piece to newDbCurve. Cutting
 * goes from points to parameters to a sorted list of cuts.
 */
#include "curve_support.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <sdk/db_arc.h>
#include <sdk/db_circle.h>
#include <sdk/db_ellipse.h>
#include <sdk/db_line.h>
#include <sdk/db_ray.h>
#include <sdk/db_spline.h>
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/nurb_curve3d.h>
#include <sdk/ge/ray3d.h>

#include "../../ge/curve_numerics.h"

namespace sdk::detail {

// A null layer id is not passed on, so the target then keeps the layer it already has.
void copyEntityTraits(const OdDbEntity& from, OdDbEntity& to) {
    to.setColorIndex(from.colorIndex());
    if (!from.layerId().isNull()) {
        to.setLayer(from.layerId());
    }
    to.setVisibility(from.visibility(), false);
}

void ecsAxes(const OdGeVector3d& normal, OdGeVector3d& xAxis, OdGeVector3d& yAxis) {
    const OdGeVector3d n = normal.normal();
    xAxis = n.perpVector();
    yAxis = n.crossProduct(xAxis);
}

// Only the direction's components in the plane count, and its length cancels out in atan2. A
// direction along -Y gives -pi/2, which is wrapped to 3pi/2.
double angleFromEcsX(const OdGeVector3d& normal, const OdGeVector3d& direction) {
    OdGeVector3d x;
    OdGeVector3d y;
    ecsAxes(normal, x, y);
    return normalizeAngle(std::atan2(direction.dotProduct(y), direction.dotProduct(x)));
}

// The caller owns the result and has to wrap it or hand it on; the null for other kinds must be
// tested first.
OdDbCurve* newDbCurve(const OdGeCurve3d& curve) {
    if (curve.isKindOf(OdGe::kLineSeg3d)) {
        const auto& seg = static_cast<const OdGeLineSeg3d&>(curve);
        return new OdDbLine(seg.startPoint(), seg.endPoint());
    }
    if (curve.isKindOf(OdGe::kRay3d)) {
        const auto& ray = static_cast<const OdGeRay3d&>(curve);
        auto* result = new OdDbRay;
        result->setBasePoint(ray.pointOnLine());
        result->setUnitDir(ray.direction());
        return result;
    }
    if (curve.isKindOf(OdGe::kLine3d)) {
        const auto& line = static_cast<const OdGeLine3d&>(curve);
        auto* result = new OdDbXline;
        result->setBasePoint(line.pointOnLine());
        result->setUnitDir(line.direction());
        return result;
    }
    if (curve.isKindOf(OdGe::kCircArc3d)) {
        const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
        // A full turn becomes a circle, which has no start angle to keep. The 1e-12 lets a sweep
        // that rounding left just short of 2pi still count as full.
        if (arc.endAng() - arc.startAng() >= kTwoPi - 1e-12) {
            return new OdDbCircle(arc.center(), arc.radius(), arc.normal());
        }
        // Both angles move by the angle of the reference vector, so the arc keeps its points. With
        // that vector along the database Y axis the shift is pi/2, and an arc from 0 to pi/2 is
        // stored as pi/2 to pi.
        const double shift = angleFromEcsX(arc.normal(), arc.refVec());
        return new OdDbArc(arc.center(), arc.radius(), arc.startAng() + shift, arc.endAng() + shift,
                           arc.normal());
    }
    if (curve.isKindOf(OdGe::kEllipArc3d)) {
        const auto& e = static_cast<const OdGeEllipArc3d&>(curve);
        double start = e.startAng();
        double end = e.endAng();
        OdGeVector3d major = e.majorAxis() * e.majorRadius();
        double ratio = e.minorRadius() / e.majorRadius();
        if (ratio > 1.0) {
            // The database keeps the longer axis as the major one: a quarter turn on.
            major = e.minorAxis() * e.minorRadius();
            // Radii 2 (major) and 4 (minor) give ratio 2, stored as 0.5 with a major axis of
            // length 4. The point at pi/2 lay on the longer axis, so its angle becomes 0; a start
            // of 0 becomes -pi/2.
            ratio = 1.0 / ratio;
            start -= kTwoPi / 4;
            end -= kTwoPi / 4;
        }
        return new OdDbEllipse(e.center(), e.normal().normal(), major, ratio, start, end);
    }
    if (curve.isKindOf(OdGe::kNurbCurve3d)) {
        auto* spline = new OdDbSpline;
        spline->setFromGeCurve(static_cast<const OdGeNurbCurve3d&>(curve));
        return spline;
    }
    return nullptr;
}

OdResult appendKernelOffsets(const OdGeCurve3d& curve, const OdGeVector3d& normal,
                             double offsetDist, OdRxObjectPtrArray& offsetCurves) {
    OdGeCurve3dPtrArray pieces;
    // The kernel offsets a positive distance to the left, the database curves to the right.
    curve.getTrimmedOffset(-offsetDist, normal, pieces);
    if (pieces.isEmpty()) {
        return eInvalidInput;
    }
    for (const auto& piece : pieces) {
        // Pieces of a kind without a database counterpart are left out. The array takes over the
        // reference of each new curve through owned.
        if (OdDbCurve* dbCurve = newDbCurve(*piece)) {
            offsetCurves.append(owned(dbCurve));
        }
    }
    return eOk;
}

// On an open range 0 to 10 the parameters 4, 12 and 4 give the cuts 0, 4, 10: 12 is dropped and
// the second 4 merged. With start 0 and period 2pi, -pi/2 gives the single cut 3pi/2.
bool splitParams(const OdGeDoubleArray& params, double start, double end, double period,
                 OdGeDoubleArray& cuts) {
    cuts.clear();
    // An infinite end counts as 0 here, since it would make the tolerance infinite and merge all
    // cuts. An end at 1000 gives 1e-6.
    const double size = std::max(std::isfinite(start) ? std::fabs(start) : 0.0,
                                 std::isfinite(end) ? std::fabs(end) : 0.0);
    const double tol = 1e-9 * std::max(1.0, size);
    std::vector<double> inside;
    for (double p : params) {
        // NaN has no place in an order and would break the sort; an infinite value would turn into
        // NaN in fmod.
        if (!std::isfinite(p)) {
            continue;
        }
        if (period > 0.0) {
            // fmod keeps the sign of its first argument, so a value below the start needs one more
            // period: start 1, period 6 and p = -1 give -1, then 5.
            p = start + std::fmod(p - start, period);
            if (p < start) {
                p += period;
            }
            // The end of the period is the same point as the start, so a value just short of it
            // must not become a second cut.
            if (p >= start + period - tol) {
                p = start;
            }
            inside.push_back(p);
        } else if (p >= start - tol && p <= end + tol) {
            inside.push_back(std::clamp(p, start, end));
        }
    }
    // This test has to come before the ends are added, or the list would never be empty.
    if (inside.empty()) {
        return false;
    }
    if (period <= 0.0) {
        inside.push_back(start);
        inside.push_back(end);
    }
    std::sort(inside.begin(), inside.end());
    // Each value is compared with the last one kept, so of a group within the tolerance the
    // smallest stays.
    for (double p : inside) {
        if (cuts.isEmpty() || p - cuts.last() > tol) {
            cuts.append(p);
        }
    }
    return true;
}

// Parameters keep the order of the points. The first failure ends the loop with earlier parameters
// already appended, so the array is complete only on eOk.
OdResult paramsOfPoints(const OdDbCurve& curve, const OdGePoint3dArray& points,
                        OdGeDoubleArray& params) {
    for (const OdGePoint3d& p : points) {
        double param = 0.0;
        const OdResult found = curve.getParamAtPoint(p, param);
        if (found != eOk) {
            return found;
        }
        params.append(param);
    }
    return eOk;
}

// Under a similarity the three axes have equal length, so the X axis alone gives the factor. It is
// a length and so positive for mirrors too.
bool similarityScale(const OdGeMatrix3d& transform, double& scale) {
    if (!transform.isUniScaledOrtho() || transform.isSingular()) {
        return false;
    }
    scale = transform.getCsXAxis().length();
    return scale > 0.0;
}

// Needs a similarity, so that the images of the two axes stay perpendicular. A mirror that flips
// only the X axis gives tx = -x and ty = y, hence the normal -n. Old angle 0 now lies along tx,
// whose angle in the new system is therefore the shift.
void transformCircleFrame(const OdGeMatrix3d& transform, const OdGeVector3d& normal,
                          OdGeVector3d& newNormal, double& angleShift) {
    OdGeVector3d x;
    OdGeVector3d y;
    ecsAxes(normal, x, y);
    OdGeVector3d tx = transform * x;
    OdGeVector3d ty = transform * y;
    tx.normalize();
    ty.normalize();
    // Mirrors reverse the orientation; the normal follows, so the arc keeps its points.
    newNormal = tx.crossProduct(ty).normal();
    angleShift = angleFromEcsX(newNormal, tx);
}

bool mapEllipse(const OdGeMatrix3d& map, const OdGePoint3d& center, const OdGeVector3d& u,
                const OdGeVector3d& v, double t0, double t1, EllipseForm& form) {
    const OdGeVector3d mu = map * u;
    const OdGeVector3d mv = map * v;
    const double scale = std::max(mu.length(), mv.length());
    // The area spanned by the two images is compared with the square of the longer one, which
    // makes the test independent of the drawing's size.
    if (scale <= 0.0 || mu.crossProduct(mv).length() <= 1e-12 * scale * scale) {
        return false;
    }
    // Replacing t by s + shift in mu cos t + mv sin t gives major cos s + minor sin s, with the
    // two vectors below. The angles therefore drop by shift.
    const double shift = odge::detail::principalAngle(mu, mv);
    const OdGeVector3d major = mu * std::cos(shift) + mv * std::sin(shift);
    const OdGeVector3d minor = mv * std::cos(shift) - mu * std::sin(shift);
    form.center = map * center;
    form.majorAxis = major;
    form.normal = major.crossProduct(minor).normal();
    // Rounding can push the ratio of a near circle just above 1.
    form.ratio = std::min(1.0, minor.length() / major.length());
    const double sweep = t1 - t0;
    // Only the start is wrapped and the end follows by the sweep; wrapping both would shrink a
    // full ellipse to nothing. From 0 to 2pi with shift pi/2 the result runs from 3pi/2 to 7pi/2.
    form.startAngle = normalizeAngle(t0 - shift);
    form.endAngle = form.startAngle + sweep;
    return true;
}

// The normal must have unit length for the formula to hold. For the plane z = 5 the third row is 0
// 0 0 5, so (1, 2, 3) goes to (1, 2, 5).
OdGeMatrix3d orthoProjection(const OdGePlane& plane) {
    const OdGeVector3d n = plane.normal().normal();
    const OdGePoint3d o = plane.pointOnPlane();
    OdGeMatrix3d m;
    // p - n (n . (p - o)): identity minus n n^T, translated by n (n . o).
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m(r, c) = (r == c ? 1.0 : 0.0) - n[r] * n[c];
        }
        m(r, 3) = n[r] * n.dotProduct(o.asVector());
    }
    return m;
}

}  // namespace sdk::detail

/*
 * Turns point lists into curve shapes in which segment i covers the parameters from i to i + 1.
 * Chains are assembled segment by segment from straight pieces or points, and cutting a chain
 * rebuilds its shape without extension and evaluates that. Splines take the same points as control
 * points, with a knot vector that either clamps the ends or wraps around.
 */
#include "vertex_frame.h"

#include <algorithm>
#include <cmath>

#include <sdk/db_line.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/ray3d.h>

#include "curve_support.h"

namespace sdk::detail {

void addStraightPiece(CurveShape& shape, const OdGeLineSeg3d& segment, unsigned i, bool first,
                      bool last, bool extend) {
    // The last two arguments of addLinear give the kernel parameter as offset + scale * param. For
    // a last segment with i = 2 and length 4, param 2.5 gives -8 + 4 * 2.5 = 2, halfway along the
    // segment.
    const double db = i;
    const double length = segment.length();
    const OdGeVector3d unit = segment.direction();
    if (extend && first && last) {
        shape.addLinear(std::make_shared<OdGeLine3d>(segment.startPoint(), unit), -kInfinity,
                        kInfinity, -length * db, length);
    } else if (extend && first) {
        // Back from the kept end through the free one: kernel parameter length (1 - param).
        shape.addLinear(std::make_shared<OdGeRay3d>(segment.endPoint(), -unit), -kInfinity, db + 1,
                        length * (db + 1), -length);
    } else if (extend && last) {
        shape.addLinear(std::make_shared<OdGeRay3d>(segment.startPoint(), unit), db, kInfinity,
                        -length * db, length);
    } else {
        shape.addCurve(std::make_shared<OdGeLineSeg3d>(segment), db, db + 1, 0.0, 1.0);
    }
}

std::unique_ptr<CurveShape> chainShape(const OdGePoint3dArray& points, bool closed, bool extend) {
    const unsigned n = points.size();
    if (n == 0) {
        return nullptr;
    }
    auto shape = std::make_unique<CurveShape>();
    // Four points make 3 segments open and 4 closed. A single point makes none even when closed,
    // and becomes a point at parameter 0.
    const unsigned segments = n < 2 ? 0 : (closed ? n : n - 1);
    if (segments == 0) {
        shape->addPoint(points[0], 0.0, 0.0);
        return shape;
    }
    for (unsigned i = 0; i < segments; ++i) {
        const OdGePoint3d& a = points[i];
        const OdGePoint3d& b = points[(i + 1) % n];
        // Coincident neighbours have no direction, so they become a point that still takes up its
        // unit of parameter. Later segments keep their numbers.
        if (a.isEqualTo(b)) {
            shape->addPoint(a, i, i + 1.0);
            continue;
        }
        addStraightPiece(*shape, OdGeLineSeg3d(a, b), i, !closed && i == 0,
                         !closed && i + 1 == segments, extend);
    }
    return shape;
}

OdGePoint3dArray chainPiece(const OdGePoint3dArray& points, bool closed, double from, double to) {
    OdGePoint3dArray result;
    const auto shape = chainShape(points, closed, false);
    if (!shape) {
        return result;
    }
    OdGePoint3d p;
    shape->pointAt(from, p);
    result.append(p);
    // Only vertices strictly between the ends are added here: from 1.25 to 3 gives 1.25, 2, 3,
    // with the end appended once below.
    for (double k = std::floor(from) + 1; k < to; k += 1.0) {
        shape->pointAt(k, p);
        result.append(p);
    }
    shape->pointAt(to, p);
    result.append(p);
    return result;
}

std::shared_ptr<OdGeNurbCurve3d> frameSpline(const OdGePoint3dArray& frame, int degree,
                                             bool closed) {
    const int n = static_cast<int>(frame.size());
    if (n < 2) {
        return nullptr;
    }
    // The check above guarantees n - 1 >= 1, which std::clamp needs for valid bounds.
    const int p = std::clamp(degree, 1, n - 1);
    OdGePoint3dArray ctrl = frame;
    OdGeDoubleArray knots;
    if (closed) {
        for (int i = 0; i < p; ++i) {
            ctrl.append(frame[static_cast<unsigned>(i)]);
        }
        // With n = 5 and p = 3 there are 8 control points and the 12 knots -3 to 8. The usable
        // range runs from knot p, which is 0, to knot m, which is 5 = n.
        const int m = n + p;
        for (int i = 0; i <= m + p; ++i) {
            knots.append(i - p);
        }
    } else {
        // With n = 5 and p = 3 the knots are 0 0 0 0 1 2 2 2 2, that is n + p + 1 = 9 of them.
        for (int i = 0; i <= p; ++i) {
            knots.append(0.0);
        }
        for (int i = 1; i < n - p; ++i) {
            knots.append(i);
        }
        for (int i = 0; i <= p; ++i) {
            knots.append(n - p);
        }
    }
    return std::make_shared<OdGeNurbCurve3d>(p, OdGeKnotVector(knots), ctrl, false);
}

std::unique_ptr<CurveShape> splineShape(const std::shared_ptr<OdGeNurbCurve3d>& spline) {
    if (!spline) {
        return nullptr;
    }
    return std::make_unique<CurveShape>(spline, spline->startParam(), spline->endParam());
}

void explodeToChords(const CurveShape& shape, OdRxObjectPtrArray& entities) {
    OdGePoint3dArray points;
    shape.samplePoints(1e-4, points);
    // Adding to i instead of subtracting from the unsigned size keeps an empty sample list from
    // wrapping around.
    for (unsigned i = 0; i + 1 < points.size(); ++i) {
        entities.append(owned(new OdDbLine(points[i], points[i + 1])));
    }
}

}  // namespace sdk::detail

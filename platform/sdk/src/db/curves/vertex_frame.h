// Geometry shared by the polylines made of vertex sub-objects: straight chains through
// world points and the B-splines of spline-fit polylines.
#pragma once

#include <memory>

#include <sdk/db_entity.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/nurb_curve3d.h>

#include "curve_shape.h"

namespace sdk::detail {

// Segment i of a chain as a shape piece on [i, i + 1]. Extended, the first segment of an
// open chain runs on backwards from its end and the last one forwards from its start (a
// chain of one segment as a whole line).
void addStraightPiece(CurveShape& shape, const OdGeLineSeg3d& segment, unsigned i, bool first,
                      bool last, bool extend);

// Straight from point to point (back to the first when closed); null without points.
std::unique_ptr<CurveShape> chainShape(const OdGePoint3dArray& points, bool closed, bool extend);
// The points of the chain between two parameters.
OdGePoint3dArray chainPiece(const OdGePoint3dArray& points, bool closed, double from, double to);

// The uniform B-spline of the given degree on the frame (at most the number of points less
// one): clamped at both ends when open, its parameter from 0 to points - degree; wrapped
// over the first points when closed, its parameter from 0 to the number of points. Null for
// fewer than 2 points.
std::shared_ptr<OdGeNurbCurve3d> frameSpline(const OdGePoint3dArray& frame, int degree,
                                             bool closed);

// The shape of such a spline (its own parameter).
std::unique_ptr<CurveShape> splineShape(const std::shared_ptr<OdGeNurbCurve3d>& spline);

// Lines along the curve's chords (within a small fraction of its size).
void explodeToChords(const CurveShape& shape, OdRxObjectPtrArray& entities);

}  // namespace sdk::detail

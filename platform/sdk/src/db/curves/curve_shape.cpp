/*
 * Evaluates an entity's curve as a chain of pieces, each covering a range of the entity's
 * parameter and holding either a geometry curve or a single point. Queries go through pieceAt, or
 * walk the pieces in order, and convert between entity and curve parameters with a linear map.
 * Pieces must therefore be added in ascending, adjoining parameter order. Free functions at the
 * end intersect two shapes, fit a plane to points and measure a polygon.
 */
#include "curve_shape.h"

#include <algorithm>
#include <cmath>

#include <sdk/ge/curve_curve_int3d.h>

namespace sdk::detail {

namespace {

// Relative above 1, absolute below: parameter 5000 gets 5e-6, parameter 0.2 gets 1e-9.
double paramTolerance(double param) {
    return 1e-9 * std::max(1.0, std::fabs(param));
}

// A point piece has no length, though it can span a parameter range.
double pieceLength(const ShapePiece& piece) {
    if (!piece.curve) {
        return 0.0;
    }
    return piece.curve->length(piece.toGe(piece.dbStart), piece.toGe(piece.dbEnd));
}

}  // namespace

// Scales with the largest coordinate, because rounding grows with distance from the origin: a
// point at x = 2000 gets 2e-6.
double onCurveTolerance(const OdGePoint3d& point) {
    const double size = std::max({std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
    return 1e-9 * std::max(1.0, size);
}

// The caller supplies the scale directly, and the piece's offset stays at its default.
CurveShape::CurveShape(std::shared_ptr<const OdGeCurve3d> curve, double dbStart, double dbEnd,
                       double geScale) {
    ShapePiece piece;
    piece.curve = std::move(curve);
    piece.dbStart = dbStart;
    piece.dbEnd = dbEnd;
    piece.geScale = geScale;
    m_pieces.push_back(std::move(piece));
}

void CurveShape::addCurve(std::shared_ptr<const OdGeCurve3d> curve, double dbStart, double dbEnd,
                          double t0, double t1) {
    ShapePiece piece;
    piece.curve = std::move(curve);
    piece.dbStart = dbStart;
    piece.dbEnd = dbEnd;
    // Maps dbStart to t0 and dbEnd to t1, so the two ends must differ and be finite. Range 2 to 4
    // onto 0 to 1 gives scale 0.5 and offset -1; parameter 3 then lands on 0.5.
    piece.geScale = (t1 - t0) / (dbEnd - dbStart);
    piece.geOffset = t0 - piece.geScale * dbStart;
    m_pieces.push_back(std::move(piece));
}

// Takes the map ready-made instead of deriving it from the ends, so it also works when an end is
// infinite.
void CurveShape::addLinear(std::shared_ptr<const OdGeCurve3d> curve, double dbStart, double dbEnd,
                           double geOffset, double geScale) {
    ShapePiece piece;
    piece.curve = std::move(curve);
    piece.dbStart = dbStart;
    piece.dbEnd = dbEnd;
    piece.geOffset = geOffset;
    piece.geScale = geScale;
    m_pieces.push_back(std::move(piece));
}

void CurveShape::addPoint(const OdGePoint3d& point, double dbStart, double dbEnd) {
    ShapePiece piece;
    piece.point = point;
    piece.dbStart = dbStart;
    piece.dbEnd = dbEnd;
    m_pieces.push_back(std::move(piece));
}

bool CurveShape::isBounded() const {
    return !empty() && std::isfinite(startParam()) && std::isfinite(endParam());
}

// Finds the piece for a parameter and rewrites param to the wrapped and clamped value, which
// callers must use from then on. Returns null for an empty shape, a parameter that isn't finite,
// or one outside a range without a period.
const ShapePiece* CurveShape::pieceAt(double& param) const {
    if (empty() || !std::isfinite(param)) {
        return nullptr;
    }
    const double start = startParam();
    const double end = endParam();
    double tol = paramTolerance(param);
    // Only parameters outside the range wrap: the end of a closed curve stays its end, a
    // whole turn from the start.
    if (m_period > 0.0 && (param < start - tol || param > end + tol)) {
        param = start + std::fmod(param - start, m_period);
        // fmod keeps the sign of its first argument, so values below the start need one more
        // period: with start 0 and period 6.28, -1 stays -1 and becomes 5.28.
        if (param < start) {
            param += m_period;
        }
        tol = paramTolerance(param);
    }
    if (param < start - tol || param > end + tol) {
        return nullptr;
    }
    param = std::clamp(param, start, end);
    for (const ShapePiece& piece : m_pieces) {
        // At a joint the earlier piece wins, as its end is tested first.
        if (param <= piece.dbEnd + tol) {
            return &piece;
        }
    }
    return &m_pieces.back();
}

bool CurveShape::pointAt(double param, OdGePoint3d& point) const {
    const ShapePiece* piece = pieceAt(param);
    if (!piece) {
        return false;
    }
    point = piece->curve ? piece->curve->evalPoint(piece->toGe(param)) : piece->point;
    return true;
}

bool CurveShape::derivAt(double param, int order, OdGeVector3d& deriv) const {
    const ShapePiece* piece = pieceAt(param);
    // Only the first three derivatives are offered.
    if (!piece || order < 1 || order > 3) {
        return false;
    }
    if (!piece->curve) {
        deriv = OdGeVector3d::kIdentity;
        return true;
    }
    OdGeVector3dArray derivs;
    piece->curve->evalPoint(piece->toGe(param), order, derivs);
    // Chain rule: each order of derivative brings in the scale once more. With scale 0.5 the
    // second derivative is multiplied by 0.25.
    deriv = derivs[static_cast<unsigned>(order - 1)] * std::pow(piece->geScale, order);
    return true;
}

// Returns the parameter on the first piece that contains the point, so where a shape crosses
// itself the earlier pass wins. A point piece answers with the start of its range.
bool CurveShape::paramAt(const OdGePoint3d& point, double& param) const {
    const double tol = onCurveTolerance(point);
    for (const ShapePiece& piece : m_pieces) {
        if (!piece.curve) {
            if (piece.point.distanceTo(point) <= tol) {
                param = piece.dbStart;
                return true;
            }
            continue;
        }
        const double t = piece.curve->paramOf(point);
        // paramOf yields a parameter even for a point off the curve, so evaluating it back is what
        // decides.
        if (piece.curve->evalPoint(t).distanceTo(point) <= tol) {
            param = std::clamp(piece.toDb(t), piece.dbStart, piece.dbEnd);
            return true;
        }
    }
    return false;
}

// An empty shape gives a default-constructed point; callers that care must check empty first.
OdGePoint3d CurveShape::closestPoint(const OdGePoint3d& point) const {
    OdGePoint3d best;
    double bestDistance = kInfinity;
    for (const ShapePiece& piece : m_pieces) {
        const OdGePoint3d q = piece.curve ? piece.curve->closestPointTo(point) : piece.point;
        const double d = q.distanceTo(point);
        if (d < bestDistance) {  // the first of equal candidates stays
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

OdGePoint3d CurveShape::projClosestPoint(const OdGePoint3d& point,
                                         const OdGeVector3d& direction) const {
    if (direction.isZeroLength()) {
        return closestPoint(point);
    }
    const OdGeVector3d unit = direction.normal();
    OdGePoint3d best;
    double bestDistance = kInfinity;
    for (const ShapePiece& piece : m_pieces) {
        const OdGePoint3d q =
            piece.curve ? piece.curve->projClosestPointTo(point, direction) : piece.point;
        const OdGeVector3d offset = q - point;
        // Removes the part of the offset along the direction, so pieces are ranked by how far
        // apart they look when viewed that way.
        const double d = (offset - unit * offset.dotProduct(unit)).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

bool CurveShape::distAt(double param, double& dist) const {
    const ShapePiece* at = pieceAt(param);
    if (!at) {
        return false;
    }
    // Such a shape is expected to have a curve, since at->curve is used without a test.
    if (!std::isfinite(at->dbStart)) {
        // Unbounded below (a construction line): measured from parameter 0, signed.
        const double length = at->curve->length(at->toGe(0.0), at->toGe(param));
        dist = param < 0.0 ? -length : length;
        return true;
    }
    double sum = 0.0;
    // Adds the full length of the pieces before the one found and the partial length within it.
    // With lengths 3 and 4, a point 2 into the second piece is at 5.
    for (const ShapePiece& piece : m_pieces) {
        if (&piece == at) {
            if (piece.curve) {
                sum += piece.curve->length(piece.toGe(piece.dbStart), piece.toGe(param));
            }
            dist = sum;
            return true;
        }
        sum += pieceLength(piece);
    }
    return false;
}

// The inverse of distAt: pieces are used up in order until the remaining distance fits into one.
// With lengths 3 and 4, distance 5 leaves 2 for the second piece. A distance beyond the total
// length returns false.
bool CurveShape::paramAtDist(double dist, double& param) const {
    if (empty() || !std::isfinite(dist)) {
        return false;
    }
    if (!std::isfinite(startParam())) {
        const ShapePiece& piece = m_pieces.front();
        // Without a finite start, lengths count from parameter 0, and the sign of the distance
        // picks the direction.
        param = piece.toDb(piece.curve->paramAtLength(piece.toGe(0.0), dist, dist >= 0.0));
        return true;
    }
    const double tol = paramTolerance(dist);
    if (dist < -tol) {
        return false;
    }
    double remaining = std::max(dist, 0.0);
    for (const ShapePiece& piece : m_pieces) {
        // A piece without a finite end can take whatever distance remains.
        const double length = std::isfinite(piece.dbEnd) ? pieceLength(piece) : kInfinity;
        if (remaining <= length + tol) {
            if (!piece.curve) {
                param = piece.dbStart;
                return true;
            }
            const double start = piece.toGe(piece.dbStart);
            // remaining may exceed the length by the tolerance, so it is cut to stay on the curve.
            const double t = piece.curve->paramAtLength(start, std::min(remaining, length), true);
            param = std::clamp(piece.toDb(t), piece.dbStart, piece.dbEnd);
            return true;
        }
        remaining -= length;
    }
    return false;
}

// Appends to points and doesn't clear it. Neighbouring pieces share a joint, so a point equal to
// the last one is dropped.
void CurveShape::samplePoints(double approxEps, OdGePoint3dArray& points) const {
    for (const ShapePiece& piece : m_pieces) {
        OdGePoint3dArray piecePoints;
        if (piece.curve) {
            OdGeDoubleArray params;
            piece.curve->getSamplePoints(piece.toGe(piece.dbStart), piece.toGe(piece.dbEnd),
                                         approxEps, piecePoints, params);
        } else {
            piecePoints.append(piece.point);
        }
        for (const OdGePoint3d& p : piecePoints) {
            if (points.isEmpty() || !points.last().isEqualTo(p)) {
                points.append(p);
            }
        }
    }
}

// Tests each pair of curve pieces and leaves out point pieces. Results are added to points, and
// entries already there also count as known.
void intersectShapes(const CurveShape& a, const CurveShape& b, const OdGeVector3d& normal,
                     OdGePoint3dArray& points) {
    for (const ShapePiece& pa : a.pieces()) {
        if (!pa.curve) {
            continue;
        }
        for (const ShapePiece& pb : b.pieces()) {
            if (!pb.curve) {
                continue;
            }
            const OdGeCurveCurveInt3d found(*pa.curve, *pb.curve, normal, OdGeContext::gTol);
            for (int i = 0; i < found.numIntPoints(); ++i) {
                const OdGePoint3d p = found.intPoint(i);
                const double tol = onCurveTolerance(p);
                // A joint of two pieces is met by both: keep it once.
                const bool known = std::any_of(points.begin(), points.end(), [&](const auto& q) {
                    return q.distanceTo(p) <= tol;
                });
                if (!known) {
                    points.append(p);
                }
            }
        }
    }
}

// Returns 0 for no plane, 1 for one definite plane and 2 when points on a spot or a line fit many
// planes and one is chosen. It takes the point farthest from the first as axis and the one
// farthest off that axis for the normal. (0,0,0), (4,0,0), (0,3,0) give the Z direction and 1.
int planeOfPoints(const OdGePoint3dArray& points, OdGePlane& plane) {
    if (points.isEmpty()) {
        return 0;
    }
    const OdGePoint3d p0 = points[0];
    double size = 0.0;
    OdGePoint3d far1 = p0;
    for (const OdGePoint3d& p : points) {
        if (p.distanceTo(p0) > size) {
            size = p.distanceTo(p0);
            far1 = p;
        }
    }
    // Grows with the spread of the points, not their distance from the origin.
    const double tol = 1e-9 * std::max(1.0, size);
    if (size <= tol) {
        plane.set(p0, OdGeVector3d::kZAxis);
        return 2;
    }
    const OdGeVector3d axis = (far1 - p0).normal();
    double off = 0.0;
    OdGePoint3d far2 = p0;
    for (const OdGePoint3d& p : points) {
        const OdGeVector3d v = p - p0;
        const double d = (v - axis * v.dotProduct(axis)).length();
        if (d > off) {
            off = d;
            far2 = p;
        }
    }
    if (off <= tol) {
        plane.set(p0, axis.perpVector());
        return 2;
    }
    const OdGeVector3d normal = (far1 - p0).crossProduct(far2 - p0).normal();
    // The normal came from three points only, so the others still have to be checked against it.
    for (const OdGePoint3d& p : points) {
        if (std::fabs((p - p0).dotProduct(normal)) > tol) {
            return 0;
        }
    }
    plane.set(p0, normal);
    return 1;
}

// Adds the cross products of a triangle fan before taking the length, so opposite turns cancel and
// concave flat polygons come out right. A unit square adds 1 + 1 and gives 0.5 * 2 = 1. The
// closing edge is implied.
double polygonArea(const OdGePoint3dArray& points) {
    if (points.size() < 3) {
        return 0.0;
    }
    // Relative to the first point, which keeps far-off polygons accurate.
    const OdGePoint3d origin = points[0];
    OdGeVector3d sum;
    for (unsigned i = 1; i + 1 < points.size(); ++i) {
        sum += (points[i] - origin).crossProduct(points[i + 1] - origin);
    }
    return 0.5 * sum.length();
}

}  // namespace sdk::detail

/*
 * Keeps one NURBS curve together with optional fit data, and lets callers define the spline from
 * either side. Control point data goes straight into the curve and discards the fit data, while
 * edits to fit points, tangents or tolerance change the stored fields first and then have the
 * curve interpolated again from them. Two flags steer the rest: one says whether there is a curve
 * to query, the other whether the fit fields mean anything. Splitting, projecting and copying from
 * a kernel curve go through one shared setter, which also picks up fit data that the kernel curve
 * carries.
 */
#include <sdk/db_spline.h>

#include <cmath>

#include <sdk/rx_class.h>

#include "curve_support.h"
#include "nurbs_segment.h"

using sdk::detail::CurveShape;
using sdk::detail::owned;

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbSpline, OdDbCurve)

namespace {

// Comparing with the first point is enough, since points that all match it leave nothing to
// interpolate between. Empty and single-point arrays give false, and A, B, A gives true at index
// 1.
bool twoDistinct(const OdGePoint3dArray& points) {
    for (unsigned i = 1; i < points.size(); ++i) {
        if (!points[i].isEqualTo(points[0])) {
            return true;
        }
    }
    return false;
}

}  // namespace

OdDbSpline::OdDbSpline() = default;
OdDbSpline::~OdDbSpline() = default;

// The unnamed flag is not used: closedness is read off the finished curve in getNurbsData. All
// checks run before the first assignment, so rejected data leaves the spline as it was.
OdResult OdDbSpline::setNurbsData(int degree, bool rational, bool, bool periodic,
                                  const OdGePoint3dArray& controlPoints,
                                  const OdGeDoubleArray& knots, const OdGeDoubleArray& weights,
                                  double controlPtTol, double knotTol) {
    const int count = static_cast<int>(controlPoints.size());
    // A clamped or unclamped curve alike needs count + degree + 1 knots: degree 3 with 4 control
    // points takes exactly 8. Fewer than degree + 1 points cannot fill a single span.
    if (degree < 1 || count < degree + 1 || static_cast<int>(knots.size()) != count + degree + 1) {
        return eInvalidInput;
    }
    for (unsigned i = 1; i < knots.size(); ++i) {
        // Equal neighbours are allowed, as repeated knots are normal. The negated test also turns
        // away NaN, which a plain "less than" would let through.
        if (!(knots[i] >= knots[i - 1])) {
            return eInvalidInput;
        }
    }
    if (rational) {
        if (static_cast<int>(weights.size()) != count) {
            return eInvalidInput;
        }
        for (double w : weights) {
            // A zero or negative weight could make the rational denominator vanish, so weights
            // must be strictly positive. NaN fails here too.
            if (!(w > 0.0)) {
                return eInvalidInput;
            }
        }
    }
    assertWriteEnabled();
    // The 1e-9 fallback serves the knot vector alone. The caller's own tolerance is stored below,
    // so a knotTol of 0 is handed back as 0.
    const OdGeKnotVector knotVector(knots, knotTol > 0.0 ? knotTol : 1e-9);
    m_curve = rational ? OdGeNurbCurve3d(degree, knotVector, controlPoints, weights, periodic)
                       : OdGeNurbCurve3d(degree, knotVector, controlPoints, periodic);
    m_hasCurve = true;
    // The new control points need not agree with the old fit points, so these are dropped.
    // Otherwise a later fit edit would refit and overwrite the curve set here.
    m_hasFit = false;
    m_fitPoints.clear();
    m_controlPtTol = controlPtTol;
    m_knotTol = knotTol;
    return eOk;
}

OdResult OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                  OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots,
                                  OdGeDoubleArray& weights, double& controlPtTol,
                                  double& knotTol) const {
    assertReadEnabled();
    if (!m_hasCurve) {
        return eDegenerateGeometry;
    }
    OdGeKnotVector knotVector;
    m_curve.getDefinitionData(degree, rational, periodic, knotVector, controlPoints, weights);
    knots = knotVector.getArray();
    closed = m_curve.isClosed();
    controlPtTol = m_controlPtTol;
    knotTol = m_knotTol;
    return eOk;
}

// Rebuilds the curve from the fit fields, so callers must store their changes before calling it.
// With fewer than two distinct points both the curve and m_hasCurve stay untouched: the spline
// then still draws its last good shape.
void OdDbSpline::refit() {
    if (!twoDistinct(m_fitPoints)) {
        return;  // the curve stays until there is something to interpolate
    }
    // A zero-length tangent stands for "not given", and the two flags tell the kernel for each end
    // separately whether to honour it.
    m_curve =
        OdGeNurbCurve3d(m_fitPoints, m_startTangent, m_endTangent, !m_startTangent.isZeroLength(),
                        !m_endTangent.isZeroLength(), OdGeTol(m_fitTol));
    m_hasCurve = true;
}

OdResult OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
    // Checked on the argument rather than the member, so that bad input cannot replace good fit
    // data and refit below is sure to get past its own check.
    if (!twoDistinct(fitPoints)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    m_hasFit = true;
    m_fitPoints = fitPoints;
    m_fitDegree = degree;
    m_fitTol = fitTolerance;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    refit();
    return eOk;
}

OdResult OdDbSpline::getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                bool& tangentsExist, OdGeVector3d& startTangent,
                                OdGeVector3d& endTangent) const {
    assertReadEnabled();
    if (!m_hasFit) {
        return eNotApplicable;
    }
    fitPoints = m_fitPoints;
    degree = m_fitDegree;
    fitTolerance = m_fitTol;
    // One tangent is enough to report true, so the caller has to test each vector for zero length
    // to learn which end has it.
    tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return eOk;
}

bool OdDbSpline::hasFitData() const {
    assertReadEnabled();
    return m_hasFit;
}

OdResult OdDbSpline::purgeFitData() {
    assertWriteEnabled();
    m_hasFit = false;
    m_fitPoints.clear();
    // The kernel curve can carry fit data of its own. Left there, it would come back through
    // setFromGeCurve, for example when getSplitCurves copies the whole curve.
    m_curve.purgeFitData();
    return eOk;
}

int OdDbSpline::numFitPoints() const {
    assertReadEnabled();
    return m_hasFit ? static_cast<int>(m_fitPoints.size()) : 0;
}

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const {
    assertReadEnabled();
    if (!m_hasFit) {
        return eNotApplicable;
    }
    if (index < 0 || index >= static_cast<int>(m_fitPoints.size())) {
        return eInvalidIndex;
    }
    point = m_fitPoints[static_cast<unsigned>(index)];
    return eOk;
}

// Moving a point onto the others can leave no two distinct ones: with (0,0,0) and (1,0,0), setting
// index 1 to (0,0,0) succeeds, but the curve keeps its former shape.
OdResult OdDbSpline::setFitPointAt(int index, const OdGePoint3d& point) {
    assertWriteEnabled();
    if (!m_hasFit) {
        return eNotApplicable;
    }
    if (index < 0 || index >= static_cast<int>(m_fitPoints.size())) {
        return eInvalidIndex;
    }
    m_fitPoints[static_cast<unsigned>(index)] = point;
    refit();
    return eOk;
}

OdResult OdDbSpline::insertFitPointAt(int index, const OdGePoint3d& point) {
    assertWriteEnabled();
    if (!m_hasFit) {
        return eNotApplicable;
    }
    // An index equal to the size is valid here, unlike in the other fit point methods, and
    // appends: with 3 points, 3 adds a fourth and 4 is refused.
    if (index < 0 || index > static_cast<int>(m_fitPoints.size())) {
        return eInvalidIndex;
    }
    m_fitPoints.insertAt(static_cast<unsigned>(index), point);
    refit();
    return eOk;
}

OdResult OdDbSpline::removeFitPointAt(int index) {
    assertWriteEnabled();
    if (!m_hasFit) {
        return eNotApplicable;
    }
    if (index < 0 || index >= static_cast<int>(m_fitPoints.size())) {
        return eInvalidIndex;
    }
    m_fitPoints.removeAt(static_cast<unsigned>(index));
    // Going from two points to one leaves the curve in place and m_hasFit set, so later inserts
    // can resume fitting.
    refit();
    return eOk;
}

double OdDbSpline::fitTolerance() const {
    assertReadEnabled();
    return m_fitTol;
}

OdResult OdDbSpline::setFitTol(double tolerance) {
    // Zero is accepted; negative values and NaN are not.
    if (!(tolerance >= 0.0)) {
        return eInvalidInput;
    }
    assertWriteEnabled();
    if (!m_hasFit) {
        return eNotApplicable;
    }
    m_fitTol = tolerance;
    refit();
    return eOk;
}

OdResult OdDbSpline::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
    assertReadEnabled();
    if (!m_hasFit) {
        return eNotApplicable;
    }
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return eOk;
}

OdResult OdDbSpline::setFitTangents(const OdGeVector3d& startTangent,
                                    const OdGeVector3d& endTangent) {
    assertWriteEnabled();
    if (!m_hasFit) {
        return eNotApplicable;
    }
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    refit();
    return eOk;
}

int OdDbSpline::degree() const {
    assertReadEnabled();
    return m_hasCurve ? m_curve.degree() : 0;
}

bool OdDbSpline::isRational() const {
    assertReadEnabled();
    return m_hasCurve && m_curve.isRational();
}

bool OdDbSpline::isNull() const {
    assertReadEnabled();
    return !m_hasCurve;
}

int OdDbSpline::numControlPoints() const {
    assertReadEnabled();
    return m_hasCurve ? m_curve.numControlPoints() : 0;
}

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const {
    assertReadEnabled();
    // Without a curve numControlPoints returns 0, so every index is refused and m_curve is not
    // read.
    if (index < 0 || index >= numControlPoints()) {
        return eInvalidIndex;
    }
    point = m_curve.controlPointAt(index);
    return eOk;
}

int OdDbSpline::numKnots() const {
    assertReadEnabled();
    return m_hasCurve ? m_curve.numKnots() : 0;
}

double OdDbSpline::weightAt(int index) const {
    assertReadEnabled();
    return m_curve.weightAt(index);
}

bool OdDbSpline::isClosed() const {
    assertReadEnabled();
    return m_hasCurve && m_curve.isClosed();
}

bool OdDbSpline::isPeriodic() const {
    return period() > 0.0;
}

double OdDbSpline::period() const {
    assertReadEnabled();
    double period = 0.0;
    // The condition is evaluated first and fills in the local before it is read as the result.
    // Zero means "not periodic", which isPeriodic relies on.
    return m_hasCurve && m_curve.isPeriodic(period) ? period : 0.0;
}

const OdGeNurbCurve3d& OdDbSpline::geCurve() const {
    assertReadEnabled();
    return m_curve;
}

OdResult OdDbSpline::setFromGeCurve(const OdGeNurbCurve3d& curve) {
    assertWriteEnabled();
    m_curve = curve;
    m_hasCurve = curve.numControlPoints() > 0;
    OdGeTol tol;
    bool tangentsExist = false;
    // The fit fields are overwritten straight from the kernel curve, and a curve without fit data
    // clears the old points so that none outlive the curve they described.
    m_hasFit = curve.getFitData(m_fitPoints, tol, tangentsExist, m_startTangent, m_endTangent);
    if (m_hasFit) {
        m_fitTol = tol.equalPoint();
        m_fitDegree = 3;
    } else {
        m_fitPoints.clear();
    }
    return eOk;
}

std::unique_ptr<CurveShape> OdDbSpline::shape(bool) const {
    assertReadEnabled();
    if (!m_hasCurve) {
        return nullptr;
    }
    // The shape gets its own copy of the curve, so later edits to this spline do not reach a shape
    // already handed out.
    auto result = std::make_unique<CurveShape>(std::make_shared<OdGeNurbCurve3d>(m_curve),
                                               m_curve.startParam(), m_curve.endParam());
    result->setPeriod(period());
    return result;
}

OdResult OdDbSpline::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                     OdRxObjectPtrArray& offsetCurves) const {
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    const OdResult found = getPlane(plane, planarity);
    if (found != eOk) {
        return found;
    }
    if (normal.isZeroLength() || planarity == OdDb::kNonPlanar ||
        (planarity == OdDb::kPlanar && !plane.normal().isParallelTo(normal))) {
        return eNotApplicable;
    }
    // A straight curve lies in many planes, so no single normal can be compared. It is enough that
    // the requested normal is perpendicular to the line.
    if (planarity == OdDb::kLinear &&
        !(m_curve.endPoint() - m_curve.startPoint()).isPerpendicularTo(normal)) {
        return eNotApplicable;
    }
    return sdk::detail::appendKernelOffsets(m_curve, normal, offsetDist, offsetCurves);
}

OdResult OdDbSpline::getSplitCurves(const OdGeDoubleArray& params,
                                    OdRxObjectPtrArray& curveSegments) const {
    assertReadEnabled();
    if (!m_hasCurve) {
        return eDegenerateGeometry;
    }
    OdGeDoubleArray cuts;
    if (!sdk::detail::splitParams(params, m_curve.startParam(), m_curve.endParam(), 0.0, cuts)) {
        return eInvalidInput;
    }
    // Two cuts bound one piece, so with fewer there is nothing to separate and the result is a
    // copy of the whole curve.
    if (cuts.size() < 2) {
        auto* copy = new OdDbSpline;
        copy->setFromGeCurve(m_curve);
        curveSegments.append(owned(copy));
        return eOk;
    }
    // Pieces gather here first, so a failure halfway leaves the caller's array unchanged. Three
    // cuts 0, 0.4 and 1 give two pieces, [0, 0.4] and [0.4, 1].
    OdRxObjectPtrArray pieces;
    for (unsigned i = 0; i + 1 < cuts.size(); ++i) {
        OdGeNurbCurve3d segment;
        if (!sdk::detail::nurbsSegment(m_curve, cuts[i], cuts[i + 1], segment)) {
            return eInvalidInput;
        }
        auto* piece = new OdDbSpline;
        piece->setFromGeCurve(segment);
        pieces.append(owned(piece));
    }
    curveSegments.append(pieces);
    return eOk;
}

OdResult OdDbSpline::getOrthoProjectedCurve(const OdGePlane& plane,
                                            OdDbCurve*& projectedCurve) const {
    assertReadEnabled();
    if (!m_hasCurve) {
        return eDegenerateGeometry;
    }
    // Projection is affine, so projecting the control points projects the curve.
    OdGeNurbCurve3d projected = m_curve;
    // Fit points on the copy would still describe the unprojected curve, and setFromGeCurve would
    // take them over. The weights need no change under projection.
    projected.purgeFitData();
    for (int i = 0; i < projected.numControlPoints(); ++i) {
        projected.setControlPointAt(i, projected.controlPointAt(i).orthoProject(plane));
    }
    auto* spline = new OdDbSpline;
    spline->setFromGeCurve(projected);
    // Nothing here keeps the pointer, so the caller takes ownership.
    projectedCurve = spline;
    return eOk;
}

OdResult OdDbSpline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
    assertReadEnabled();
    if (!m_hasCurve) {
        return eDegenerateGeometry;
    }
    OdGePoint3dArray points;
    // With positive weights a NURBS curve stays within the convex hull of its control points, so a
    // plane holding all of them holds the curve.
    for (int i = 0; i < m_curve.numControlPoints(); ++i) {
        points.append(m_curve.controlPointAt(i));
    }
    planarity = static_cast<OdDb::Planarity>(sdk::detail::planeOfPoints(points, plane));
    return eOk;
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& transform) {
    if (transform.isSingular()) {
        return eNotApplicable;
    }
    assertWriteEnabled();
    m_curve.transformBy(transform);
    for (OdGePoint3d& p : m_fitPoints) {
        p.transformBy(transform);
    }
    m_startTangent = transform * m_startTangent;
    m_endTangent = transform * m_endTangent;
    double scale = 1.0;
    // Other transforms skip the refit. After stretching x by 2, say, the moved control points give
    // the exact image, while interpolating the moved fit points could give a different curve.
    if (m_hasFit && sdk::detail::similarityScale(transform, scale)) {
        refit();  // the same curve, with its fit data intact
    }
    return eOk;
}

// Copies field by field because setFromGeCurve would reset the fit degree to 3 and lose the two
// NURBS tolerances. A new member must be added here as well.
void OdDbSpline::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbSpline>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_curve = other.m_curve;
    m_hasCurve = other.m_hasCurve;
    m_hasFit = other.m_hasFit;
    m_fitPoints = other.m_fitPoints;
    m_fitDegree = other.m_fitDegree;
    m_fitTol = other.m_fitTol;
    m_startTangent = other.m_startTangent;
    m_endTangent = other.m_endTangent;
    m_controlPtTol = other.m_controlPtTol;
    m_knotTol = other.m_knotTol;
    sdk::detail::copyEntityTraits(other, *this);
}

#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/line3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/plane.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "angle_sweep.h"
#include "circ_arc_construction.h"

using odge::detail::isFullTurn;
using odge::detail::kTwoPi;

namespace {

// The vector members' arithmetic, inline: an arc's construction and placement use them a
// dozen times, and every value must round exactly as the members round it.
double lengthOf(const OdGeVector3d& v) {
    return std::sqrt(v.lengthSqrd());
}
// As OdGeVector3d::normal(): a vector within the tolerance comes back unchanged.
OdGeVector3d unitOf(const OdGeVector3d& v) {
    const double length = lengthOf(v);
    return length <= OdGeContext::gTol.equalVector() ? v : v / length;
}
bool isZeroLengthVector(const OdGeVector3d& v) {
    return lengthOf(v) <= OdGeContext::gTol.equalVector();
}
// unitOf(v), and unitOf of that again, for a vector along z, without a square root or a
// division: (+-0, +-0, w) / |w| is (+-0, +-0, +-1) to the bit, since the square root of a
// rounded square is the magnitude again (away from overflow and underflow), and such a
// unit vector is its own unitOf. The normals of arcs in a plane of constant z (every arc of
// a polyline in the XY plane) are made so. False for any other vector.
bool unitAlongZ(const OdGeVector3d& v, OdGeVector3d& unit) {
    const double w = std::fabs(v.z), tol = OdGeContext::gTol.equalVector();
    if (v.x != 0.0 || v.y != 0.0 || !(w >= 0x1p-500 && w <= 0x1p500) || !(w > tol) ||
        !(tol < 0.5)) {
        return false;
    }
    unit = OdGeVector3d(v.x, v.y, v.z > 0.0 ? 1.0 : -1.0);
    return true;
}

}  // namespace

OdGeCircArc3d::OdGeCircArc3d() = default;

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
    set(center, normal, radius);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal,
                             const OdGeVector3d& refVec, double radius, double startAng,
                             double endAng) {
    set(center, normal, refVec, radius, startAng, endAng);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& startPoint, const OdGePoint3d& pnt,
                             const OdGePoint3d& endPoint) {
    set(startPoint, pnt, endPoint);
}

bool OdGeCircArc3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kCircArc3d || OdGeCurve3d::isKindOf(entType);
}

OdGe::EntityId OdGeCircArc3d::type() const {
    return OdGe::kCircArc3d;
}

OdGeEntity3d* OdGeCircArc3d::copy() const {
    return new OdGeCircArc3d(*this);
}

bool OdGeCircArc3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const {
    if (other.type() != OdGe::kCircArc3d) {
        return false;
    }
    const OdGeCircArc3d& a = static_cast<const OdGeCircArc3d&>(other);
    return m_center.isEqualTo(a.m_center, tol) &&
           std::fabs(m_radius - a.m_radius) <= tol.equalPoint() &&
           m_normal.isEqualTo(a.m_normal, tol) && startPoint().isEqualTo(a.startPoint(), tol) &&
           endPoint().isEqualTo(a.endPoint(), tol);
}

namespace {

// A matrix's own products.
struct MatrixMap {
    const OdGeMatrix3d& m;
    OdGeVector3d vector(const OdGeVector3d& v) const { return m * v; }
    OdGePoint3d point(OdGePoint3d p) const { return p.transformBy(m); }
};

// The identity's products, term by term as a matrix product forms them: 1 x is x, and the
// zero terms are kept for the signs of zeros and the NaNs they give.
struct IdentityMap {
    static OdGeVector3d vector(const OdGeVector3d& v) {
        return {v.x + 0.0 * v.y + 0.0 * v.z, 0.0 * v.x + v.y + 0.0 * v.z,
                0.0 * v.x + 0.0 * v.y + v.z};
    }
    static OdGePoint3d point(const OdGePoint3d& p) {
        const double w = 0.0 * p.x + 0.0 * p.y + 0.0 * p.z + 1.0;
        OdGePoint3d q(p.x + 0.0 * p.y + 0.0 * p.z + 0.0, 0.0 * p.x + p.y + 0.0 * p.z + 0.0,
                      0.0 * p.x + 0.0 * p.y + p.z + 0.0);
        if (w != 1.0 && w != 0.0) {
            q.x /= w;
            q.y /= w;
            q.z /= w;
        }
        return q;
    }
};

}  // namespace

template <class Map>
void OdGeCircArc3d::placeBy(const Map& map) {
    const OdGeVector3d y = m_normal.crossProduct(m_refVec);
    const OdGeVector3d x2 = map.vector(m_refVec), y2 = map.vector(y);
    m_center = map.point(m_center);
    m_anchor = map.point(m_anchor);
    const double xLength = lengthOf(x2), yLength = lengthOf(y2);
    const bool similar = std::fabs(xLength - yLength) <= 1e-12 * xLength;
    // The angles stay parameters: a mirror flips the normal, not the sense of the angles.
    // A non-uniform scale keeps the arc circular with the mean of the two axis scales.
    m_radius *= 0.5 * (xLength + yLength);
    m_refVec = xLength <= OdGeContext::gTol.equalVector() ? x2 : x2 / xLength;  // unitOf(x2)
    const OdGeVector3d turn = x2.crossProduct(y2);
    if (!unitAlongZ(turn, m_normal)) {
        m_normal = unitOf(turn);
    }
    if (!similar) {
        placeAnchor();
    }
}

OdGeEntity3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& xfm) {
    placeBy(MatrixMap{xfm});
    return *this;
}

OdGeCircArc3d& odge::detail::CircArcConstruction::throughPointsInXYPlane(
    OdGeCircArc3d& arc, const OdGePoint3d& startPoint, const OdGePoint3d& pnt,
    const OdGePoint3d& endPoint, OdGe::ErrorCondition& status) {
    arc.set(startPoint, pnt, endPoint, status);
    arc.placeBy(IdentityMap{});
    return arc;
}

OdGePoint3d OdGeCircArc3d::startPoint() const {
    return evalPoint(m_startAng);
}

OdGePoint3d OdGeCircArc3d::endPoint() const {
    return evalPoint(m_endAng);
}

OdGeCircArc3d& OdGeCircArc3d::setCenter(const OdGePoint3d& center) {
    m_anchor += center - m_center;
    m_center = center;
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec) {
    const OdGeVector3d n = normal.normal();
    if (n.isZeroLength()) {
        return *this;
    }
    OdGeVector3d r = refVec.orthoProject(n).normal();
    if (r.isZeroLength()) {
        r = n.perpVector();
    }
    m_normal = n;
    m_refVec = r;
    placeAnchor();
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setRadius(double radius) {
    // Along the reference direction, so an offset keeps the anchor's precision.
    m_anchor += m_refVec * (radius - m_radius);
    m_radius = radius;
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAng, double endAng) {
    odge::detail::normalizeSweep(startAng, endAng);
    m_startAng = startAng;
    m_endAng = endAng;
    return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                  double radius) {
    return set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                  const OdGeVector3d& refVec, double radius, double startAng,
                                  double endAng) {
    setCenter(center);
    setAxes(normal, refVec);
    setRadius(radius);
    return setAngles(startAng, endAng);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& pnt,
                                  const OdGePoint3d& endPoint) {
    OdGe::ErrorCondition status;
    return set(startPoint, pnt, endPoint, status);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& pnt,
                                  const OdGePoint3d& endPoint, OdGe::ErrorCondition& status) {
    // Circumcentre of the triangle: with a = S - P and b = E - P,
    // c = P + ((|a|^2 b - |b|^2 a) x (a x b)) / (2 |a x b|^2).
    const OdGeVector3d a = startPoint - pnt, b = endPoint - pnt;
    const OdGeVector3d axb = a.crossProduct(b);
    const double den = 2.0 * axb.lengthSqrd();
    if (den <= 0.0 ||
        lengthOf(axb) <= OdGeContext::gTol.equalPoint() * (lengthOf(a) + lengthOf(b))) {
        status = OdGe::kDegenerateGeometry;
        return *this;
    }
    const OdGePoint3d c = pnt + (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / den;
    // Travelling S -> P -> E turns counter-clockwise about (P - S) x (E - P). The normal
    // and the reference direction are made unit as setting the axes makes them: each
    // step rounds, and the arc keeps exactly what those steps give.
    const OdGeVector3d turn = (pnt - startPoint).crossProduct(endPoint - pnt);
    m_center = c;
    // The normal, and the normal made unit once more, as projecting onto its plane makes it.
    OdGeVector3d n, planeNormal;
    bool axesSet = true;
    if (unitAlongZ(turn, n)) {
        planeNormal = n;
    } else {
        n = unitOf(unitOf(turn));
        axesSet = !isZeroLengthVector(n);
        planeNormal = unitOf(axesSet ? n : m_normal);
    }
    if (axesSet) {
        const OdGeVector3d toStart = unitOf(startPoint - c);
        OdGeVector3d r = unitOf(toStart - planeNormal * toStart.dotProduct(planeNormal));
        if (isZeroLengthVector(r)) {
            r = n.perpVector();
        }
        m_normal = n;
        m_refVec = r;
    }
    m_radius = lengthOf(c - startPoint);
    m_anchor = startPoint;
    // Measured through the start, not the far-off centre: a nearly flat arc keeps its sweep.
    const OdGeVector3d chord = endPoint - startPoint;
    const OdGeVector3d v = chord - planeNormal * chord.dotProduct(planeNormal);
    const OdGeVector3d y = m_normal.crossProduct(m_refVec);
    double sweep = std::atan2(v.dotProduct(y), m_radius + v.dotProduct(m_refVec));
    if (sweep <= 0.0) {
        sweep += kTwoPi;
    }
    status = OdGe::kOk;
    return setAngles(0.0, sweep);
}

bool OdGeCircArc3d::isInside(const OdGePoint3d& point, const OdGeTol& tol) const {
    const OdGeVector3d v = (point - m_center).orthoProject(m_normal);
    return v.length() < m_radius - tol.equalPoint();
}

bool OdGeCircArc3d::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTol& tol) const {
    double t = 0.0;
    if (!isOn(point, t, tol)) {
        return false;
    }
    OdGeVector3dArray d;
    const OdGePoint3d p = evalPoint(t, 1, d);
    line.set(p, d[0]);
    return true;
}

namespace {

// The first two intersections in 3D, as the arc's two-point queries report them.
bool firstTwoPoints(const OdGeCurve3d& a, const OdGeCurve3d& b, int& numInt, OdGePoint3d& p1,
                    OdGePoint3d& p2, const OdGeTol& tol) {
    const OdGeCurveCurveInt3d cci(a, b, OdGeVector3d::kIdentity, tol);
    numInt = std::min(cci.numIntPoints(), 2);
    if (numInt > 0) {
        p1 = cci.intPoint(0);
    }
    if (numInt > 1) {
        p2 = cci.intPoint(1);
    }
    return numInt > 0;
}

}  // namespace

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1,
                                  OdGePoint3d& p2, const OdGeTol& tol) const {
    return firstTwoPoints(*this, line, numInt, p1, p2, tol);
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1,
                                  OdGePoint3d& p2, const OdGeTol& tol) const {
    return firstTwoPoints(*this, arc, numInt, p1, p2, tol);
}

void OdGeCircArc3d::getInterval(OdGeInterval& interval) const {
    interval.set(m_startAng, m_endAng);
}

OdGeCurve3d& OdGeCircArc3d::reverseParam() {
    // About -N the angle runs the other way: the old angle t is the new angle -t.
    m_normal = -m_normal;
    odge::detail::reverseSweep(m_startAng, m_endAng);
    return *this;
}

bool OdGeCircArc3d::setInterval(const OdGeInterval& interval) {
    if (!interval.isBounded()) {
        return false;
    }
    setAngles(interval.lowerBound(), interval.upperBound());
    return true;
}

double OdGeCircArc3d::angleOf(const OdGeVector3d& fromAnchor) const {
    // point - centre = (point - anchor) + r ref.
    const OdGeVector3d v = fromAnchor.orthoProject(m_normal);
    const OdGeVector3d y = m_normal.crossProduct(m_refVec);
    return std::atan2(v.dotProduct(y), m_radius + v.dotProduct(m_refVec));
}

double OdGeCircArc3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
    if ((point - m_center).orthoProject(m_normal).length() <= 1e-300) {
        return m_startAng;  // the centre: every point is nearest
    }
    const double phi = angleOf(point - m_anchor);
    // Into [start, start + 2pi).
    double t = odge::detail::intoTurn(phi, m_startAng);
    if (t <= m_endAng || isFullTurn(m_startAng, m_endAng)) {
        return t;
    }
    // Outside the arc the nearer end in angle is the nearer end in space.
    return (t - m_endAng) <= (m_startAng + kTwoPi - t) ? m_endAng : m_startAng;
}

OdGePoint3d OdGeCircArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

bool OdGeCircArc3d::isClosed(const OdGeTol& tol) const {
    return isFullTurn(m_startAng, m_endAng) || startPoint().isEqualTo(endPoint(), tol);
}

bool OdGeCircArc3d::isPeriodic(double& period) const {
    return odge::detail::sweepPeriod(m_startAng, m_endAng, period);
}

bool OdGeCircArc3d::isPlanar(OdGePlane& plane, const OdGeTol&) const {
    plane.set(m_anchor, m_normal);
    return true;
}

bool OdGeCircArc3d::isLinear(OdGeLine3d&, const OdGeTol&) const {
    return false;
}

bool OdGeCircArc3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
    if (std::fabs(m_radius) > tol.equalPoint()) {
        return false;
    }
    degenerateType = OdGe::kPointEnt3d;
    return true;
}

double OdGeCircArc3d::length(double fromParam, double toParam, double) const {
    double period = 0.0;
    if (isPeriodic(period) && toParam < fromParam) {
        toParam += period * std::ceil((fromParam - toParam) / period);
    }
    return std::fabs(m_radius) * std::fabs(toParam - fromParam);
}

double OdGeCircArc3d::paramAtLength(double datumParam, double length, bool posParamDir,
                                    double) const {
    if (m_radius == 0.0) {
        return datumParam;
    }
    return datumParam + (posParamDir ? 1.0 : -1.0) * std::fabs(length) / std::fabs(m_radius);
}

bool OdGeCircArc3d::hasStartPoint(OdGePoint3d& startPoint) const {
    startPoint = this->startPoint();
    return true;
}

bool OdGeCircArc3d::hasEndPoint(OdGePoint3d& endPoint) const {
    endPoint = this->endPoint();
    return true;
}

void OdGeCircArc3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                    OdGePoint3dArray& pointArray,
                                    OdGeDoubleArray& paramArray) const {
    pointArray.clear();
    paramArray.clear();
    const double r = std::fabs(m_radius);
    // A chord of angle h deviates from the arc by r (1 - cos(h / 2)).
    double step = std::numbers::pi / 2;
    if (approxEps > 0.0 && approxEps < r) {
        step = std::min(step, 2.0 * std::acos(1.0 - approxEps / r));
    }
    const double sweep = toParam - fromParam;
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step - 1e-9)));
    for (int i = 0; i <= n; ++i) {
        const double t = (i == n) ? toParam : fromParam + sweep * i / n;
        pointArray.push_back(evalPoint(t));
        paramArray.push_back(t);
    }
}

void OdGeCircArc3d::getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                     OdGeCurve3dPtrArray& offsetCurveList, OdGe::OffsetCrvExtType,
                                     const OdGeTol& tol) const {
    if (!planeNormal.isParallelTo(m_normal, tol)) {
        return;
    }
    // n x tangent points to the centre when n is along the arc's normal: a positive
    // distance shrinks the arc then.
    const double side = planeNormal.dotProduct(m_normal) > 0.0 ? 1.0 : -1.0;
    const double r = m_radius - side * distance;
    if (r <= tol.equalPoint()) {
        return;
    }
    auto arc = std::make_shared<OdGeCircArc3d>(*this);
    arc->setRadius(r);
    offsetCurveList.push_back(arc);
}

void OdGeCircArc3d::evaluate(double param, int numDeriv, OdGePoint3d& point,
                             OdGeVector3d* derivs) const {
    const OdGeVector3d x = m_refVec * m_radius;
    const OdGeVector3d y = m_normal.crossProduct(m_refVec) * m_radius;
    // sin is exact at zero (signed zeros included): the anchor costs no trigonometry.
    const double s = param == 0.0 ? param : std::sin(param);
    // cos t - 1 = -2 sin^2(t / 2), without cancellation near the anchor.
    const double h = param == 0.0 ? 0.5 * param : std::sin(0.5 * param);
    point = m_anchor + x * (-2.0 * h * h) + y * s;
    if (numDeriv == 0) {
        return;
    }
    const double c = std::cos(param);
    // Derivatives cycle through (-s, c), (-c, -s), (s, -c).
    if (numDeriv > 0) {
        derivs[0] = x * -s + y * c;
    }
    if (numDeriv > 1) {
        derivs[1] = x * -c + y * -s;
    }
    if (numDeriv > 2) {
        derivs[2] = x * s + y * -c;
    }
}

/*
 * Stores and evaluates a B-spline or rational B-spline curve in 3D, and builds it from raw data,
 * fit points, an elliptic arc or a line segment. The raw-data, arc and segment constructors, and a
 * successful fit, end in set(), which checks the data once and records the outcome in m_valid for
 * later queries to test. Point queries lead to evaluate(), which finds the knot span, computes the
 * basis functions and divides out the weights. Projection uses a cache that changed() must drop
 * whenever the shape changes. Offsetting splits the curve at corners, offsets each piece, joins
 * neighbours and collects the results.
 */
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/line_seg3d.h>
#include <sdk/ge/matrix3d.h>
#include <sdk/ge/nurb_curve3d.h>
#include <sdk/ge/plane.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "curve_numerics.h"
#include "nurbs_kernel.h"

namespace {

// Sizes the fixed stack arrays of the basis computation. validData refuses a higher degree, so
// evaluate never indexes past them.
constexpr int kMaxDegree = 25;
// Highest derivative order computed. The rows of ders and the arrays in evaluate are sized by it,
// so they must change together.
constexpr int kMaxDeriv = 3;

// Index of the knot span holding u on the domain [U[p], U[n + 1]].
int findSpan(int n, int p, double u, const OdGeKnotVector& U) {
    // Here n is the last control point's index, not the count. The span returned lies in [p, n],
    // so span - p to span are usable control point indices.
    if (u >= U[n + 1]) {
        // The last non-empty span, so the end point is reached from the left.
        int i = n;
        while (i > p && U[i] >= U[n + 1]) {
            --i;
        }
        return i;
    }
    // Steps over empty spans at the start, so the span returned has a positive length even when
    // knots after U[p] repeat it.
    if (u <= U[p]) {
        int i = p;
        while (i < n && U[i + 1] <= U[p]) {
            ++i;
        }
        return i;
    }
    // Bisection ends because the tests above leave U[p] < u < U[n + 1]. With p = 2, knots
    // {0,0,0,1,2,2,2} and u = 1.5, low = 2 and high = 4 give mid = 3, and 1 <= 1.5 < 2 accepts it.
    // A u equal to an inner knot gets the span that starts there.
    int low = p, high = n + 1;
    int mid = (low + high) / 2;
    while (u < U[mid] || u >= U[mid + 1]) {
        if (u < U[mid]) {
            high = mid;
        } else {
            low = mid;
        }
        mid = (low + high) / 2;
    }
    return mid;
}

// Basis functions and their derivatives up to nd at u. Algorithm from: L. Piegl and
// W. Tiller, The NURBS Book, A2.3.
void dersBasisFuns(int span, double u, int p, int nd, const OdGeKnotVector& U,
                   double ders[kMaxDeriv + 1][kMaxDegree + 1]) {
    // The entries on and above the diagonal hold basis values of rising degree, those below it the
    // knot differences they were divided by, which the derivative pass reuses.
    double ndu[kMaxDegree + 1][kMaxDegree + 1];
    double left[kMaxDegree + 1], right[kMaxDegree + 1];
    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - U[span + 1 - j];
        right[j] = U[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r];
            // A zero knot difference makes the term zero instead of dividing by it.
            const double temp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= p; ++j) {
        ders[0][j] = ndu[j][p];
    }
    double a[2][kMaxDegree + 1];
    for (int r = 0; r <= p; ++r) {
        // Two rows of a take turns: s1 is the row of order k - 1, s2 the one being filled. Each
        // order needs only the one before it.
        int s1 = 0, s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= nd; ++k) {
            double d = 0.0;
            // pk is used as an array index, so nd must not exceed p. evaluate limits it before the
            // call.
            const int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = ndu[pk + 1][rk] != 0.0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
                d = a[s2][0] * ndu[rk][pk];
            }
            // j1 and j2 keep rk + j within the functions that exist at degree pk, so the ends of
            // the triangle are not read out of range.
            const int j1 = (rk >= -1) ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = ndu[pk + 1][rk + j] != 0.0
                               ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j]
                               : 0.0;
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = ndu[pk + 1][r] != 0.0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    // The loops above leave out the factor p(p-1)...(p-k+1). For p = 3 it is 3, 6 and 6 for the
    // first, second and third derivative.
    double f = p;
    for (int k = 1; k <= nd; ++k) {
        for (int j = 0; j <= p; ++j) {
            ders[k][j] *= f;
        }
        f *= (p - k);
    }
}

// Multiplies before dividing, so each partial result is itself a whole binomial: for n = 3, k = 2
// it goes 1, 2, 3.
double binomial(int n, int k) {
    double r = 1.0;
    for (int i = 1; i <= k; ++i) {
        r = r * (n - k + i) / i;
    }
    return r;
}

// Checks what evaluation relies on: the degree range, enough points, one knot count and ordered
// knots. Degree 3 with 4 points needs exactly 8 knots. Weights are not looked at.
bool validData(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& pts) {
    const int n = static_cast<int>(pts.size());
    if (degree < 1 || degree > kMaxDegree || n < degree + 1 || knots.length() != n + degree + 1) {
        return false;
    }
    for (int i = 1; i < knots.length(); ++i) {
        if (!(knots[i] >= knots[i - 1])) {
            return false;  // decreasing or NaN
        }
    }
    // The domain must have a length. Here n is the number of points, so knots[n] is the domain's
    // end, the knot findSpan calls U[n + 1].
    return knots[n] > knots[degree];
}

}  // namespace

OdGeNurbCurve3d::OdGeNurbCurve3d() = default;

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots,
                                 const OdGePoint3dArray& controlPoints, bool isPeriodic) {
    set(degree, knots, controlPoints, OdGeDoubleArray(), isPeriodic);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots,
                                 const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
    set(degree, knots, controlPoints, weights, isPeriodic);
}

// A tangent flagged as undefined is replaced by kIdentity, the same value the overload without
// tangents passes for both ends. If the interpolation fails, the object stays as default
// constructed.
OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints,
                                 const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                 bool startTangentDefined, bool endTangentDefined,
                                 const OdGeTol& fitTolerance) {
    setFitData(fitPoints, startTangentDefined ? startTangent : OdGeVector3d::kIdentity,
               endTangentDefined ? endTangent : OdGeVector3d::kIdentity, fitTolerance);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTol& fitTolerance) {
    setFitData(fitPoints, fitTolerance);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeEllipArc3d& ellipse) {
    // Rational quadratic pieces of at most a quarter turn; the knots are the piece ends'
    // angles, so the parameter stays close to the ellipse's own. Algorithm from: The NURBS
    // Book, A7.1.
    const double s = ellipse.startAng(), e = ellipse.endAng();
    // The 1e-9 absorbs rounding, so a full turn gives ceil(4 - 1e-9) = 4 pieces and not 5 when the
    // quotient comes out slightly above 4.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil((e - s) / (std::numbers::pi / 2) - 1e-9)));
    const double h = (e - s) / pieces;
    // Weight of each middle control point. For a quarter turn it is cos 45 degrees, about 0.7071,
    // and dividing by it puts the middle point of a unit circle's first quarter at (1, 1).
    const double w1 = std::cos(h / 2);
    const OdGeVector3d x = ellipse.majorAxis() * ellipse.majorRadius();
    const OdGeVector3d y = ellipse.minorAxis() * ellipse.minorRadius();
    const OdGePoint3d c = ellipse.center();
    OdGePoint3dArray pts;
    OdGeDoubleArray w;
    OdGeDoubleArray k;
    // Three equal knots start the vector, each piece adds its end angle twice and the last push
    // makes the end triple. Four pieces give 3 + 8 + 1 = 12 knots for 9 points, matching 9 + 2 +
    // 1.
    k.push_back(s);
    k.push_back(s);
    k.push_back(s);
    for (int i = 0; i < pieces; ++i) {
        const double a0 = s + i * h, am = a0 + h / 2;
        // Only the first piece adds its start point. Later pieces share the end point of the piece
        // before.
        if (i == 0) {
            pts.push_back(c + x * std::cos(a0) + y * std::sin(a0));
            w.push_back(1.0);
        }
        // The middle control point is the tangents' meeting point.
        pts.push_back(c + (x * std::cos(am) + y * std::sin(am)) / w1);
        w.push_back(w1);
        // The last piece ends at e itself. A rounded a0 + h slightly above e would make the final
        // knot smaller than the one before it, and validData would reject the curve.
        const double a1 = (i + 1 == pieces) ? e : a0 + h;
        pts.push_back(c + x * std::cos(a1) + y * std::sin(a1));
        w.push_back(1.0);
        k.push_back(a1);
        k.push_back(a1);
    }
    k.push_back(e);
    set(2, OdGeKnotVector(k), pts, w, false);
}

// The result runs over [0, 1] whatever the segment's length, so parameter 0.5 is the midpoint.
OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeLineSeg3d& lineSeg) {
    OdGePoint3dArray pts;
    pts.push_back(lineSeg.startPoint());
    pts.push_back(lineSeg.endPoint());
    const double k[4] = {0.0, 0.0, 1.0, 1.0};
    set(1, OdGeKnotVector(4, k), pts, OdGeDoubleArray(), false);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeNurbCurve3d& other) = default;

OdGeNurbCurve3d& OdGeNurbCurve3d::operator=(const OdGeNurbCurve3d& other) = default;

OdGeNurbCurve3d::~OdGeNurbCurve3d() = default;

// Must follow each change to points, weights or knots, or paramOf would project onto the old
// shape. Only this object's hold on the cache is dropped, so a copy that shares it keeps its own.
void OdGeNurbCurve3d::changed() {
    m_cache.reset();
}

bool OdGeNurbCurve3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kNurbCurve3d || entType == OdGe::kSplineEnt3d ||
           OdGeCurve3d::isKindOf(entType);
}

OdGe::EntityId OdGeNurbCurve3d::type() const {
    return OdGe::kNurbCurve3d;
}

OdGeEntity3d* OdGeNurbCurve3d::copy() const {
    return new OdGeNurbCurve3d(*this);
}

bool OdGeNurbCurve3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const {
    if (other.type() != OdGe::kNurbCurve3d) {
        return false;
    }
    const OdGeNurbCurve3d& c = static_cast<const OdGeNurbCurve3d&>(other);
    // Rationality is compared by weight values, so a curve whose stored weights are all 1.0 can
    // equal one that stores none. Fit data is not compared.
    if (m_degree != c.m_degree || m_periodic != c.m_periodic ||
        m_controlPoints.size() != c.m_controlPoints.size() || !m_knots.isEqualTo(c.m_knots) ||
        isRational() != c.isRational()) {
        return false;
    }
    for (std::size_t i = 0; i < m_controlPoints.size(); ++i) {
        if (!m_controlPoints[i].isEqualTo(c.m_controlPoints[i], tol) ||
            std::fabs(weightAt(static_cast<int>(i)) - c.weightAt(static_cast<int>(i))) >
                tol.equalVector()) {
            return false;
        }
    }
    return true;
}

// An affine map of the control points maps the whole curve, so knots and weights stay. Fit points
// and tangents are moved too, to keep them in step with the curve.
OdGeEntity3d& OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& xfm) {
    for (std::size_t i = 0; i < m_controlPoints.size(); ++i) {
        m_controlPoints[i].transformBy(xfm);
    }
    for (std::size_t i = 0; i < m_fitPoints.size(); ++i) {
        m_fitPoints[i].transformBy(xfm);
    }
    m_startTangent.transformBy(xfm);
    m_endTangent.transformBy(xfm);
    changed();
    return *this;
}

bool OdGeNurbCurve3d::isRational() const {
    for (std::size_t i = 0; i < m_weights.size(); ++i) {
        if (m_weights[i] != 1.0) {
            return true;
        }
    }
    return false;
}

OdGePoint3d OdGeNurbCurve3d::controlPointAt(int index) const {
    if (index < 0 || index >= numControlPoints()) {
        return OdGePoint3d::kOrigin;
    }
    return m_controlPoints[static_cast<std::size_t>(index)];
}

// An index out of range is ignored without notice. Otherwise the fit points are dropped, as the
// changed curve need no longer pass through them.
OdGeNurbCurve3d& OdGeNurbCurve3d::setControlPointAt(int index, const OdGePoint3d& point) {
    if (index >= 0 && index < numControlPoints()) {
        m_controlPoints[static_cast<std::size_t>(index)] = point;
        m_fitPoints.clear();
        changed();
    }
    return *this;
}

// Returns 1.0 when no weights are stored, so callers can treat plain and rational curves alike.
double OdGeNurbCurve3d::weightAt(int index) const {
    if (index < 0 || index >= numWeights()) {
        return 1.0;
    }
    return m_weights[static_cast<std::size_t>(index)];
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setWeightAt(int index, double weight) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // weights.
    if (index < 0 || index >= numControlPoints() || !(weight > 0.0)) {
        return *this;
    }
    // A curve without weights gets a full set of 1.0 first. Setting weight 1 of a 4-point curve to
    // 0.5 thus stores {1, 0.5, 1, 1}.
    if (numWeights() != numControlPoints()) {
        m_weights.clear();
        m_weights.resize(m_controlPoints.size(), 1.0);
    }
    m_weights[static_cast<std::size_t>(index)] = weight;
    m_fitPoints.clear();
    changed();
    return *this;
}

double OdGeNurbCurve3d::startParam() const {
    OdGeInterval iv;
    getInterval(iv);
    return iv.lowerBound();
}

double OdGeNurbCurve3d::endParam() const {
    OdGeInterval iv;
    getInterval(iv);
    return iv.upperBound();
}

OdGePoint3d OdGeNurbCurve3d::startPoint() const {
    return evalPoint(startParam());
}

OdGePoint3d OdGeNurbCurve3d::endPoint() const {
    return evalPoint(endParam());
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic,
                                        OdGeKnotVector& knots, OdGePoint3dArray& controlPoints,
                                        OdGeDoubleArray& weights) const {
    degree = m_degree;
    rational = isRational();
    periodic = m_periodic;
    knots = m_knots;
    controlPoints = m_controlPoints;
    // Stored weights that are all 1.0 are reported as an empty array, in agreement with the
    // rational flag.
    weights = rational ? m_weights : OdGeDoubleArray();
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeKnotVector& knots,
                                      const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
    m_degree = degree;
    m_knots = knots;
    m_controlPoints = controlPoints;
    // Weights whose count differs from the points' are dropped as a whole, which leaves the curve
    // non-rational.
    m_weights = weights.size() == controlPoints.size() ? weights : OdGeDoubleArray();
    m_periodic = isPeriodic;
    // Data that fails the check is still stored and can be read back. The flag makes the interval
    // [0, 0] and evaluation return the first control point.
    m_valid = validData(m_degree, m_knots, m_controlPoints);
    m_fitPoints.clear();
    changed();
    return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGePoint3dArray& fitPoints,
                                             const OdGeVector3d& startTangent,
                                             const OdGeVector3d& endTangent,
                                             const OdGeTol& fitTol) {
    int degree = 0;
    OdGeKnotVector knots;
    OdGePoint3dArray ctrl;
    // The results go into locals, so a failed interpolation leaves the present curve and its fit
    // data untouched.
    if (!odge::detail::interpolate(fitPoints, &startTangent, &endTangent, degree, knots, ctrl)) {
        return *this;
    }
    set(degree, knots, ctrl, OdGeDoubleArray(), false);
    // Has to come after set(), which clears the fit points. The tolerance is only kept for the
    // getters and is not passed to the interpolation.
    m_fitPoints = fitPoints;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    m_fitTol = fitTol;
    return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGePoint3dArray& fitPoints,
                                             const OdGeTol& fitTol) {
    return setFitData(fitPoints, OdGeVector3d::kIdentity, OdGeVector3d::kIdentity, fitTol);
}

bool OdGeNurbCurve3d::getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance,
                                 bool& tangentsExist, OdGeVector3d& startTangent,
                                 OdGeVector3d& endTangent) const {
    if (!hasFitData()) {
        return false;
    }
    fitPoints = m_fitPoints;
    fitTolerance = m_fitTol;
    // True if either tangent is given, so a caller still has to check each one for zero length.
    tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return true;
}

bool OdGeNurbCurve3d::getFitPointAt(int index, OdGePoint3d& point) const {
    if (index < 0 || index >= numFitPoints()) {
        return false;
    }
    point = m_fitPoints[static_cast<std::size_t>(index)];
    return true;
}

bool OdGeNurbCurve3d::getFitTolerance(OdGeTol& fitTolerance) const {
    if (!hasFitData()) {
        return false;
    }
    fitTolerance = m_fitTol;
    return true;
}

bool OdGeNurbCurve3d::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
    if (!hasFitData()) {
        return false;
    }
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return true;
}

// Leaves the curve itself as it is, so the projection cache stays good and changed() is not
// called.
bool OdGeNurbCurve3d::purgeFitData() {
    const bool had = hasFitData();
    m_fitPoints.clear();
    m_startTangent = m_endTangent = OdGeVector3d::kIdentity;
    return had;
}

void OdGeNurbCurve3d::getInterval(OdGeInterval& interval) const {
    if (!m_valid) {
        interval.set(0.0, 0.0);
        return;
    }
    // The domain leaves out the outer knots. Degree 2 with 4 points and knots 0 to 6 gives [2, 4],
    // not [0, 6].
    interval.set(m_knots[m_degree], m_knots[numControlPoints()]);
}

// Points, weights and knots must be reversed together, since they match by index.
OdGeCurve3d& OdGeNurbCurve3d::reverseParam() {
    std::reverse(m_controlPoints.begin(), m_controlPoints.end());
    std::reverse(m_weights.begin(), m_weights.end());
    m_knots.reverse();
    m_valid = validData(m_degree, m_knots, m_controlPoints);
    if (hasFitData()) {
        std::reverse(m_fitPoints.begin(), m_fitPoints.end());
        // The old start tangent is saved before it is overwritten. Running backwards swaps the two
        // ends and flips both directions.
        const OdGeVector3d s = m_startTangent;
        m_startTangent = -m_endTangent;
        m_endTangent = -s;
    }
    changed();
    return *this;
}

double OdGeNurbCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
    OdGeInterval iv;
    getInterval(iv);
    const double t0 = iv.lowerBound(), t1 = iv.upperBound();
    // An invalid curve has the interval [0, 0] and returns 0 here, before the cache is built from
    // unusable data.
    if (!(t1 > t0)) {
        return t0;
    }
    // Built on the first query, although the method is const, and reused until changed() drops it.
    // The search below asks for at least 64 samples: 5 knot intervals give 64, 10 give 80.
    if (!m_cache) {
        auto cache = std::make_shared<odge::detail::NurbsCache>();
        cache->curve = odge::detail::NurbsCache::build(*this);
        m_cache = cache;
    }
    // The generic search from samples (a few per span) finds the ends and corners, where
    // orthogonal projection can settle wrongly; the kernel's projection is taken only where
    // it comes nearer.
    double best =
        odge::detail::closestParam(*this, point, t0, t1, std::max(64, 8 * m_knots.numIntervals()));
    double t = 0.0;
    // t is used only if the projection succeeds and lands strictly nearer, so on a tie the sampled
    // result stands.
    if (odge::detail::project(m_cache->curve, point, t0, t1, t) &&
        point.distanceTo(evalPoint(t)) < point.distanceTo(evalPoint(best))) {
        best = t;
    }
    return best;
}

OdGePoint3d OdGeNurbCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

bool OdGeNurbCurve3d::isClosed(const OdGeTol& tol) const {
    if (!m_valid) {
        return false;
    }
    // The periodic flag is enough by itself. Otherwise the end points must coincide within tol.
    return m_periodic || startPoint().isEqualTo(endPoint(), tol);
}

bool OdGeNurbCurve3d::isPeriodic(double& period) const {
    period = 0.0;
    if (!m_periodic || !m_valid) {
        return false;
    }
    period = endParam() - startParam();
    return true;
}

bool OdGeNurbCurve3d::isPlanar(OdGePlane& plane, const OdGeTol& tol) const {
    if (!m_valid) {
        return false;
    }
    // The curve lies in the hull of its control points: a planar polygon, a planar curve.
    return odge::detail::planeOfPoints(m_controlPoints, tol, plane);
}

bool OdGeNurbCurve3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
    if (!m_valid) {
        return false;
    }
    OdGePoint3d origin;
    OdGeVector3d normal;
    bool linear = false;
    // Goes on only when no plane was fitted because the points are in line. By the hull property
    // the curve then lies on that line too. degenerateType is left untouched on a false return.
    if (odge::detail::fitPlane(m_controlPoints, tol, origin, normal, linear) || !linear) {
        return false;
    }
    // Tells a single point from a line: it stays true only if each control point matches the first
    // within tol.
    bool point = true;
    for (std::size_t i = 1; i < m_controlPoints.size() && point; ++i) {
        point = m_controlPoints[i].isEqualTo(m_controlPoints[0], tol);
    }
    degenerateType = point ? OdGe::kPointEnt3d : OdGe::kLineSeg3d;
    return true;
}

bool OdGeNurbCurve3d::hasStartPoint(OdGePoint3d& startPoint) const {
    if (!m_valid) {
        return false;
    }
    startPoint = this->startPoint();
    return true;
}

bool OdGeNurbCurve3d::hasEndPoint(OdGePoint3d& endPoint) const {
    if (!m_valid) {
        return false;
    }
    endPoint = this->endPoint();
    return true;
}

void OdGeNurbCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                      OdGePoint3dArray& pointArray,
                                      OdGeDoubleArray& paramArray) const {
    // Earlier contents are discarded. The count passed on is at least 8: 3 knot intervals give 8,
    // 6 give 12.
    pointArray.clear();
    paramArray.clear();
    odge::detail::samplePoints(*this, fromParam, toParam, approxEps,
                               std::max(8, 2 * m_knots.numIntervals()), pointArray, paramArray);
}

namespace {

// A piece of an offset: a line between two points, or a fitted curve for the stretch
// [from, to] of the original, followed by straight runs out to a corner point.
struct OffsetPiece {
    bool straight = false;
    // Parameters on the original curve, not on the fitted one. joinPieces moves them when a fitted
    // piece is cut at a crossing.
    double from = 0.0, to = 0.0;
    OdGePoint3d start, end;  // the offset's ends (straight pieces: the line)
    // Null for a straight piece, and also when the fit gave no result, in which case collectPieces
    // adds no curve for it.
    std::shared_ptr<OdGeCurve3d> curve;
    std::vector<OdGePoint3d> tail;  // points the piece runs on to after its curve
};

double endOf(const OdGeCurve3d& c, bool atEnd) {
    OdGeInterval iv;
    c.getInterval(iv);
    return atEnd ? iv.upperBound() : iv.lowerBound();
}

OdGeVector3d unitTangent(const OdGeCurve3d& c, double t) {
    OdGeVector3dArray d;
    c.evalPoint(t, 1, d);
    // The first derivative sits at index 0, as evaluate stores order k at k - 1.
    return d[0].normal();
}

// The parameter range cut at the corners: inner knots of full continuity loss whose two
// tangents differ in direction.
std::vector<double> cornerParams(const OdGeNurbCurve3d& c) {
    OdGeInterval iv;
    c.getInterval(iv);
    std::vector<double> cuts{iv.lowerBound()};
    OdGeDoubleArray distinct;
    OdGeIntArray mult;
    // Regrouped with a tolerance of 0.0, so that nearby but different knots are not counted as one
    // with a higher multiplicity.
    OdGeKnotVector(c.knots().getArray(), 0.0).getDistinctKnots(distinct, &mult);
    const double delta = 1e-9 * iv.length();
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        const double u = distinct[i];
        // A knot repeated fewer times than the degree keeps the first derivative continuous, so it
        // can't be a corner: in a cubic, multiplicity 2 is skipped and 3 is examined. The domain's
        // ends are added separately.
        if (u <= iv.lowerBound() || u >= iv.upperBound() || mult[i] < c.degree()) {
            continue;
        }
        // Evaluating at u uses the span to its right, so the left tangent is taken just before it.
        // For unit vectors the length is the sine of the angle between them. The double knots of a
        // converted ellipse pass the multiplicity test but are smooth, so they make no cut.
        if (unitTangent(c, u - delta).crossProduct(unitTangent(c, u)).length() > 1e-6) {
            cuts.push_back(u);
        }
    }
    cuts.push_back(iv.upperBound());
    return cuts;
}

OffsetPiece offsetPiece(const OdGeCurve3d& c, double a, double b, double distance,
                        const OdGeVector3d& n, double eps, const OdGeTol& tol) {
    OffsetPiece piece;
    piece.from = a;
    piece.to = b;
    // Straight when every sample lies on the chord: offset exactly.
    const OdGePoint3d p0 = c.evalPoint(a), p1 = c.evalPoint(b);
    const OdGeVector3d chord = p1 - p0;
    // A piece whose ends coincide has no chord direction and goes to the fit.
    bool straight = chord.length() > tol.equalPoint();
    for (int i = 1; i < 16 && straight; ++i) {
        const OdGeVector3d v = c.evalPoint(a + (b - a) * i / 16) - p0;
        // The cross product over the chord's length is the sample's distance from the chord's
        // line. Multiplying out avoids the division: with chord 10 and tolerance 0.01 the limit is
        // 0.1.
        straight = v.crossProduct(chord).length() <= tol.equalPoint() * chord.length();
    }
    if (straight) {
        // The sign of distance picks the side, as a negative value turns the shift round.
        const OdGeVector3d side = odge::detail::leftNormal(n, chord) * distance;
        piece.straight = true;
        piece.start = p0 + side;
        piece.end = p1 + side;
        return piece;
    }
    piece.curve = odge::detail::sampledOffset(c, a, b, distance, n, eps);
    if (piece.curve) {
        piece.start = piece.curve->evalPoint(endOf(*piece.curve, false));
        piece.end = piece.curve->evalPoint(endOf(*piece.curve, true));
    }
    return piece;
}

// Gives the direction of travel at either end. For a line it is the same at both.
OdGeVector3d endTangent(const OffsetPiece& p, bool atEnd) {
    if (p.straight || !p.curve) {
        return (p.end - p.start).normal();
    }
    return unitTangent(*p.curve, endOf(*p.curve, atEnd));
}

// Changes only the end of a and the start of b, so joining the pieces pairwise in order does not
// undo earlier joins.
void joinPieces(const OdGeCurve3d& c, OffsetPiece& a, OffsetPiece& b, double distance,
                const OdGeVector3d& n, double eps, const OdGeTol& tol) {
    if (a.end.isEqualTo(b.start, tol)) {
        return;
    }
    // Inside the corner the offsets cross: the crossing nearest the corner cuts both.
    const OdGePoint3d corner = c.evalPoint(a.to);
    const OdGeLineSeg3d lineA(a.start, a.end), lineB(b.start, b.end);
    const OdGeCurve3d& ca =
        a.straight || !a.curve ? static_cast<const OdGeCurve3d&>(lineA) : *a.curve;
    const OdGeCurve3d& cb =
        b.straight || !b.curve ? static_cast<const OdGeCurve3d&>(lineB) : *b.curve;
    const OdGeCurveCurveInt3d cross(ca, cb, n, tol);
    int nearest = -1;
    // The two offsets may cross more than once. The crossing nearest the original corner belongs
    // to this join.
    for (int i = 0; i < cross.numIntPoints(); ++i) {
        if (nearest < 0 ||
            cross.intPoint(i).distanceTo(corner) < cross.intPoint(nearest).distanceTo(corner)) {
            nearest = i;
        }
    }
    if (nearest >= 0) {
        const OdGePoint3d x = cross.intPoint(nearest);
        auto cut = [&](OffsetPiece& p, bool atEnd) {
            // A line is cut just by moving its end. Offsets y = 1 from (0,1) to (10,1) and x = 9
            // from (9,0) to (9,10) both end up at (9,1).
            if (p.straight || !p.curve) {
                (atEnd ? p.end : p.start) = x;
                return;
            }
            // Refitted over the stretch of the original whose offset ends at the crossing.
            const double t = odge::detail::closestParam(c, x, p.from, p.to, 16);
            (atEnd ? p.to : p.from) = t;
            // If the refit fails the former curve is kept. The ends are then read from whichever
            // curve is held, since a fit need not hit the crossing exactly.
            if (auto fit = odge::detail::sampledOffset(c, p.from, p.to, distance, n, eps)) {
                p.curve = fit;
            }
            p.start = p.curve->evalPoint(endOf(*p.curve, false));
            p.end = p.curve->evalPoint(endOf(*p.curve, true));
        };
        cut(a, true);
        cut(b, false);
        return;
    }
    // Outside: on along the end tangents to their meeting point, else straight across.
    const OdGeVector3d ta = endTangent(a, true), tb = endTangent(b, false);
    const OdGeVector3d w = b.start - a.end;
    // Solves a.end + ta * s = b.start - tb * r. With a.end (10,-1), ta (1,0), b.start (11,0), tb
    // (0,1) and n along z, w is (1,1), den is 1 and s = r = 1, so the pieces meet at (11,-1).
    const double den = ta.crossProduct(tb).dotProduct(n);
    const double s = std::fabs(den) > 1e-12 ? w.crossProduct(tb).dotProduct(n) / den : -1.0;
    const double r = std::fabs(den) > 1e-12 ? -w.crossProduct(ta).dotProduct(n) / den : -1.0;
    // Both must be non-negative: the meeting point lies ahead of a and behind the start of b.
    // Near-parallel tangents were given -1 and fail here.
    if (s >= 0.0 && r >= 0.0) {
        const OdGePoint3d x = a.end + ta * s;
        if (a.straight) {
            a.end = x;
        } else {
            // A fitted curve can't be lengthened like a line, so the run to the corner is kept as
            // an extra point. If b is fitted too, collectPieces draws the line from there to its
            // start.
            a.tail.push_back(x);
        }
        if (b.straight) {
            b.start = x;
        }
    }
    // Else (or from a run's end to a fitted piece) the pieces are joined straight across.
}

// The pieces in order: runs of straight pieces as one polyline-shaped curve, fitted
// pieces and their runs to the corners as curves of their own.
void collectPieces(const std::vector<OffsetPiece>& pieces, const OdGeTol& same,
                   OdGeCurve3dPtrArray& out) {
    OdGePoint3dArray run;
    // Skips a point that coincides with the last one, so pieces that already meet add no
    // zero-length segment.
    auto add = [&](const OdGePoint3d& p) {
        if (run.isEmpty() || !run.last().isEqualTo(p, same)) {
            run.push_back(p);
        }
    };
    // Turns the run into a degree 1 curve with one parameter unit per segment: 3 points get knots
    // {0,0,1,2,2}. A run of a single point yields nothing but is still cleared.
    auto flush = [&]() {
        if (run.size() >= 2) {
            OdGeDoubleArray knots;
            knots.push_back(0.0);
            for (std::size_t i = 0; i < run.size(); ++i) {
                knots.push_back(static_cast<double>(i));
            }
            knots.push_back(static_cast<double>(run.size() - 1));
            out.push_back(std::make_shared<OdGeNurbCurve3d>(1, OdGeKnotVector(knots), run));
        }
        run.clear();
    };
    for (const OffsetPiece& p : pieces) {
        if (p.straight) {
            add(p.start);
            add(p.end);
        } else if (p.curve) {
            // Adding the start before the flush bridges a gap between the last run and this curve
            // with a line. The curve's end then opens the next run, so order in the output follows
            // the path.
            add(p.start);
            flush();
            out.push_back(p.curve);
            add(p.end);
        }
        for (const OdGePoint3d& q : p.tail) {
            add(q);
        }
    }
    // Emits the straight run still open after the last piece.
    flush();
}

}  // namespace

// Results are appended to offsetCurveList, which is not cleared. It is left unchanged for a curve
// that is not planar, shrinks to a point or lies in a plane not parallel to the one given.
void OdGeNurbCurve3d::getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                       OdGeCurve3dPtrArray& offsetCurveList, OdGe::OffsetCrvExtType,
                                       const OdGeTol& tol) const {
    OdGePlane plane;
    if (!isPlanar(plane, tol)) {
        return;
    }
    OdGe::EntityId kind;
    // Has to precede the test of the normals, because a straight curve lies in many planes and the
    // one found may not match planeNormal.
    if (isDegenerate(kind, tol)) {
        // A straight curve offsets exactly by moving it.
        const OdGeVector3d side =
            odge::detail::leftNormal(planeNormal.normal(tol), endPoint() - startPoint());
        if (kind == OdGe::kLineSeg3d && !side.isZeroLength(tol)) {
            auto moved = std::make_shared<OdGeNurbCurve3d>(*this);
            moved->translateBy(side * distance);
            offsetCurveList.push_back(moved);
        }
        return;
    }
    if (!plane.normal().isParallelTo(planeNormal, tol)) {
        return;
    }
    double size = 0.0;
    for (std::size_t i = 0; i < m_controlPoints.size(); ++i) {
        size = std::max(size, m_controlPoints[i].distanceTo(m_controlPoints[0]));
    }
    // Fit accuracy grows with the curve: control points reaching 100 units from the first give
    // 1e-3, unless the caller's tolerance is larger.
    const double eps = std::max(tol.equalPoint(), 1e-5 * size);
    const OdGeVector3d n = planeNormal.normal();
    // Each smooth piece between corners is offset on its own; at a corner the offsets are
    // cut where they cross (inside) or run on along their tangents until they meet
    // (outside), as the offsets of two lines are joined.
    std::vector<OffsetPiece> pieces;
    const std::vector<double> cuts = cornerParams(*this);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        pieces.push_back(offsetPiece(*this, cuts[k], cuts[k + 1], distance, n, eps, tol));
    }
    if (pieces.empty()) {
        return;
    }
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
        joinPieces(*this, pieces[k], pieces[k + 1], distance, n, eps, tol);
    }
    // Points are merged at the fit accuracy rather than at tol, since fitted ends may miss their
    // neighbours by about that much.
    collectPieces(pieces, OdGeTol(eps), offsetCurveList);
}

void OdGeNurbCurve3d::evaluate(double param, int numDeriv, OdGePoint3d& point,
                               OdGeVector3d* derivs) const {
    // derivs must have room for numDeriv vectors. Entries beyond order 3 or beyond the degree keep
    // the value set here.
    for (int i = 0; i < numDeriv; ++i) {
        derivs[i] = OdGeVector3d::kIdentity;
    }
    if (!m_valid) {
        point = m_controlPoints.size() > 0 ? m_controlPoints[0] : OdGePoint3d::kOrigin;
        return;
    }
    const int p = m_degree;
    const int n = numControlPoints() - 1;
    const double lo = m_knots[p], hi = m_knots[n + 1];
    double u = param;
    if (m_periodic) {
        const double period = hi - lo;
        // fmod keeps the sign of its argument, hence the correction below. On the domain [0, 4], 5
        // becomes 1 and -1 becomes 3, while 4 wraps to 0.
        u = lo + std::fmod(u - lo, period);
        if (u < lo) {
            u += period;
        }
    }
    // A parameter outside a non-periodic curve's domain gives the nearer end point, not an
    // extension of the curve.
    u = std::clamp(u, lo, hi);
    const int nd = std::min(std::clamp(numDeriv, 0, kMaxDeriv), p);
    const int span = findSpan(n, p, u, m_knots);
    double ders[kMaxDeriv + 1][kMaxDegree + 1];
    dersBasisFuns(span, u, p, nd, m_knots, ders);
    // Homogeneous derivatives A^(k) and w^(k), then the quotient rule.
    const bool rational = numWeights() == numControlPoints();
    OdGeVector3d a[kMaxDeriv + 1];
    double w[kMaxDeriv + 1] = {0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k <= nd; ++k) {
        for (int j = 0; j <= p; ++j) {
            // Only p + 1 control points act on a span. For p = 2 and span 3 they are points 1, 2
            // and 3.
            const int idx = span - p + j;
            const double wj = rational ? m_weights[static_cast<std::size_t>(idx)] : 1.0;
            a[k] += m_controlPoints[static_cast<std::size_t>(idx)].asVector() * (ders[k][j] * wj);
            w[k] += ders[k][j] * wj;
        }
    }
    OdGeVector3d c[kMaxDeriv + 1];
    // Lower orders come first because each one is needed by the next: c[1] = (a[1] - w[1]c[0]) /
    // w[0] and c[2] = (a[2] - 2w[1]c[1] - w[2]c[0]) / w[0]. Without weights w[0] is 1 and the
    // higher w are 0 up to rounding, so c equals a.
    for (int k = 0; k <= nd; ++k) {
        OdGeVector3d v = a[k];
        for (int i = 1; i <= k; ++i) {
            v -= c[k - i] * (binomial(k, i) * w[i]);
        }
        c[k] = w[0] != 0.0 ? v / w[0] : v;
    }
    point = OdGePoint3d::kOrigin + c[0];
    for (int k = 1; k <= nd && k <= numDeriv; ++k) {
        derivs[k - 1] = c[k];
    }
}

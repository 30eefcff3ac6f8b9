/*
 * Joins a list of curves into one by laying their parameter intervals end to end from zero.
 * setCurveList takes over or copies the pieces and works out where each one starts;
 * globalToLocalParam and localToGlobalParam use those starts to move between the composite's
 * parameter and a piece's own. Evaluation, length, sampling and closest-point queries convert the
 * parameter, ask the pieces and convert back where needed. The composite owns the pieces it holds
 * and deletes them in clear(), so a pointer must not stay in m_curves when it is to outlive a
 * clear().
 */
#include <sdk/ge/composite_curve3d.h>
#include <sdk/ge/plane.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "curve_numerics.h"

using odge::detail::CurveAccess;

OdGeCompositeCurve3d::OdGeCompositeCurve3d() = default;

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdArray<OdGeCurve3d*>& curveList,
                                           const OdArray<int>& isOwnerOfCurves) {
    setCurveList(curveList, isOwnerOfCurves);
}

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCompositeCurve3d& other) : OdGeCurve3d(other) {
    *this = other;
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::operator=(const OdGeCompositeCurve3d& other) {
    if (this == &other) {
        return *this;
    }
    OdArray<OdGeCurve3d*> copies;
    for (std::size_t i = 0; i < other.m_curves.size(); ++i) {
        copies.push_back(static_cast<OdGeCurve3d*>(other.m_curves[i]->copy()));
    }
    // The copies are complete before the old pieces go, so a copy() that throws leaves the present
    // list in place.
    clear();
    m_curves = copies;
    std::copy(std::begin(other.m_fewStarts), std::end(other.m_fewStarts), m_fewStarts);
    m_moreStarts = other.m_moreStarts;
    m_end = other.m_end;
    return *this;
}

OdGeCompositeCurve3d::OdGeCompositeCurve3d(OdGeCompositeCurve3d&& other) noexcept
    : OdGeCurve3d(other) {
    // The list of the object being built is still empty, so after the swap other holds no pieces
    // for its destructor to delete.
    std::swap(m_curves, other.m_curves);
    std::swap(m_fewStarts, other.m_fewStarts);
    std::swap(m_moreStarts, other.m_moreStarts);
    std::swap(m_end, other.m_end);
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::operator=(OdGeCompositeCurve3d&& other) noexcept {
    if (this != &other) {
        // Clearing first means the swaps hand other an empty list; otherwise the old pieces would
        // live on inside other until it is destroyed.
        clear();
        std::swap(m_curves, other.m_curves);
        std::swap(m_fewStarts, other.m_fewStarts);
        std::swap(m_moreStarts, other.m_moreStarts);
        std::swap(m_end, other.m_end);
    }
    return *this;
}

OdGeCompositeCurve3d::~OdGeCompositeCurve3d() {
    clear();
}

void OdGeCompositeCurve3d::clear() {
    // The const view keeps a buffer shared with a caller's array from being copied just to be
    // dropped. The entries of m_fewStarts stay behind, because whatever brings in the next pieces
    // writes them anew.
    for (OdGeCurve3d* curve : std::as_const(m_curves)) {
        delete curve;
    }
    m_curves.clear();
    m_moreStarts.clear();
    m_end = 0.0;
}

bool OdGeCompositeCurve3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kCompositeCrv3d || OdGeCurve3d::isKindOf(entType);
}

OdGe::EntityId OdGeCompositeCurve3d::type() const {
    return OdGe::kCompositeCrv3d;
}

OdGeEntity3d* OdGeCompositeCurve3d::copy() const {
    return new OdGeCompositeCurve3d(*this);
}

bool OdGeCompositeCurve3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const {
    // The type test has to come before the cast. Equality goes piece by piece in order, so the
    // same path cut at other joints compares unequal.
    if (other.type() != OdGe::kCompositeCrv3d) {
        return false;
    }
    const OdGeCompositeCurve3d& c = static_cast<const OdGeCompositeCurve3d&>(other);
    if (c.m_curves.size() != m_curves.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_curves.size(); ++i) {
        if (!m_curves[i]->isEqualTo(*c.m_curves[i], tol)) {
            return false;
        }
    }
    return true;
}

OdGeEntity3d& OdGeCompositeCurve3d::transformBy(const OdGeMatrix3d& xfm) {
    for (std::size_t i = 0; i < m_curves.size(); ++i) {
        m_curves[i]->transformBy(xfm);
    }
    return *this;
}

// A piece is taken over only if its pointer is set and its owner flag exists and is nonzero; a
// piece without a flag is copied and a null pointer is dropped. A piece already held here must not
// come in with its flag set, because clear() deletes it after its pointer has gone into the new
// list.
OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(const OdArray<OdGeCurve3d*>& curveList,
                                                         const OdArray<int>& isOwnerOfCurves) {
    // The new list is complete before the old one goes, so a caller may pass pieces that
    // this composite already holds only as copies.
    OdArray<OdGeCurve3d*> pieces;
    const unsigned count = curveList.size(), owners = isOwnerOfCurves.size();
    OdGeCurve3d* const* list = curveList.getPtr();
    const int* owned = isOwnerOfCurves.getPtr();
    const auto given = [&](unsigned i) { return list[i] && i < owners && owned[i] != 0; };
    bool allGiven = true;
    for (unsigned i = 0; i < count && allGiven; ++i) {
        allGiven = given(i);
    }
    if (allGiven) {
        pieces = curveList;  // shares the caller's array until one of them changes
    } else {
        pieces.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            if (OdGeCurve3d* c = list[i]) {
                pieces.push_back(given(i) ? c : static_cast<OdGeCurve3d*>(c->copy()));
            }
        }
    }
    clear();
    m_curves = std::move(pieces);
    // Read through a const view: the buffer may still be shared with the caller's list,
    // and a writable access would copy it.
    const OdArray<OdGeCurve3d*>& curves = m_curves;
    // Up to kFewPieces starts fit in the inline array. A longer list puts all its starts in
    // m_moreStarts, not just the surplus, so a reader has to choose the array by the same count.
    double* start = m_fewStarts;
    if (curves.size() > kFewPieces) {
        m_moreStarts.resize(curves.size());
        start = m_moreStarts.asArrayPtr();
    }
    double g = 0.0;
    for (const OdGeCurve3d* curve : curves) {
        *start++ = g;
        OdGeInterval iv;
        curve->getInterval(iv);
        // An unbounded piece has no length to lay out; it takes no room.
        g += iv.isBounded() ? iv.length() : 0.0;
    }
    m_end = g;
    return *this;
}

void OdGeCompositeCurve3d::getCurveList(OdArray<OdGeCurve3d*>& curveList) const {
    curveList = m_curves;
}

// Walks back from the last piece to the first whose start is not above param, so a joint belongs
// to the piece that begins there. With pieces over [0, 2] and [5, 8] the starts are 0 and 2, and
// param 3 gives segNum 1 and local 5 + (3 - 2) = 6. Values below zero or past the end run on into
// the first or last piece without clamping.
double OdGeCompositeCurve3d::globalToLocalParam(double param, int& segNum) const {
    segNum = 0;
    if (m_curves.size() == 0) {
        return param;
    }
    int i = static_cast<int>(m_curves.size()) - 1;
    while (i > 0 && param < pieceStart(i)) {
        --i;
    }
    segNum = i;
    OdGeInterval iv;
    m_curves[static_cast<std::size_t>(i)]->getInterval(iv);
    return (iv.isBoundedBelow() ? iv.lowerBound() : 0.0) + (param - pieceStart(i));
}

// The inverse for a known piece: with the same two pieces, local 6 in piece 1 gives 2 + (6 - 5) =
// 3. A piece number out of range returns param unchanged.
double OdGeCompositeCurve3d::localToGlobalParam(double param, int segNum) const {
    if (segNum < 0 || segNum >= numCurves()) {
        return param;
    }
    OdGeInterval iv;
    m_curves[static_cast<std::size_t>(segNum)]->getInterval(iv);
    return pieceStart(segNum) + (param - (iv.isBoundedBelow() ? iv.lowerBound() : 0.0));
}

void OdGeCompositeCurve3d::getInterval(OdGeInterval& interval) const {
    interval.set(0.0, m_end);
}

OdGeCurve3d& OdGeCompositeCurve3d::reverseParam() {
    // Both the order and the direction of the pieces have to turn. Lengths 2 and 3 then come as 3
    // and 2, so the starts 0 and 2 become 0 and 3.
    std::reverse(m_curves.begin(), m_curves.end());
    OdArray<OdGeCurve3d*> pieces = m_curves;
    OdArray<int> owners;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->reverseParam();
        owners.push_back(1);
    }
    // Hand the pieces over again to lay out the parameters anew.
    m_curves.clear();
    // m_curves has to be empty by now, or the clear() inside setCurveList would delete the very
    // pieces being passed. The owner flags are all 1, so the pieces are taken back and not copied.
    setCurveList(pieces, owners);
    return *this;
}

double OdGeCompositeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const {
    // A negative bestD marks that no piece has been tried yet. The strict comparison keeps the
    // earlier piece on a tie, and an empty composite returns 0.
    double best = 0.0, bestD = -1.0;
    for (int i = 0; i < numCurves(); ++i) {
        const OdGeCurve3d* c = m_curves[static_cast<std::size_t>(i)];
        const double t = c->paramOf(point, tol);
        const double d = c->evalPoint(t).distanceTo(point);
        if (bestD < 0.0 || d < bestD) {
            bestD = d;
            best = localToGlobalParam(t, i);
        }
    }
    return best;
}

OdGePoint3d OdGeCompositeCurve3d::closestPointTo(const OdGePoint3d& point,
                                                 const OdGeTol& tol) const {
    return evalPoint(paramOf(point, tol));
}

bool OdGeCompositeCurve3d::isPlanar(OdGePlane& plane, const OdGeTol& tol) const {
    OdGePoint3dArray all;
    for (std::size_t i = 0; i < m_curves.size(); ++i) {
        OdGePoint3dArray pts;
        // The samples of all pieces are pooled before the test, because pieces that are planar one
        // by one may still lie in different planes.
        m_curves[i]->getSamplePoints(17, pts);
        for (std::size_t j = 0; j < pts.size(); ++j) {
            all.push_back(pts[j]);
        }
    }
    return odge::detail::planeOfPoints(all, tol, plane);
}

bool OdGeCompositeCurve3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
    for (std::size_t i = 0; i < m_curves.size(); ++i) {
        OdGe::EntityId kind;
        // kind is read only after the piece has reported itself degenerate. A single piece that is
        // not a point settles the answer for the whole.
        if (!m_curves[i]->isDegenerate(kind, tol) || kind != OdGe::kPointEnt3d) {
            return false;
        }
    }
    degenerateType = OdGe::kPointEnt3d;
    return true;
}

double OdGeCompositeCurve3d::length(double fromParam, double toParam, double tol) const {
    const double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    double total = 0.0;
    for (int i = 0; i < numCurves(); ++i) {
        const double s = pieceStart(i);
        const double e = (i + 1 < numCurves()) ? pieceStart(i + 1) : m_end;
        // Clips the range to this piece's stretch. For 1 to 4 over starts 0 and 2, the first piece
        // measures 1 to 2 and the second 2 to 4, which is 5 to 7 in its own parameter.
        const double lo = std::max(a, s), hi = std::min(b, e);
        if (hi > lo) {
            total += m_curves[static_cast<std::size_t>(i)]->length(
                globalToLocalParamIn(lo, i), globalToLocalParamIn(hi, i), tol);
        }
    }
    return total;
}

bool OdGeCompositeCurve3d::hasStartPoint(OdGePoint3d& startPoint) const {
    return m_curves.size() > 0 && m_curves[0]->hasStartPoint(startPoint);
}

bool OdGeCompositeCurve3d::hasEndPoint(OdGePoint3d& endPoint) const {
    return m_curves.size() > 0 && m_curves[m_curves.size() - 1]->hasEndPoint(endPoint);
}

void OdGeCompositeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                           OdGePoint3dArray& pointArray,
                                           OdGeDoubleArray& paramArray) const {
    pointArray.clear();
    paramArray.clear();
    const double a = std::min(fromParam, toParam), b = std::max(fromParam, toParam);
    for (int i = 0; i < numCurves(); ++i) {
        const double s = pieceStart(i);
        const double e = (i + 1 < numCurves()) ? pieceStart(i + 1) : m_end;
        const double lo = std::max(a, s), hi = std::min(b, e);
        // A stretch of zero width counts only while nothing has been collected, so a range that is
        // a single parameter still gets its sample. A range beginning on a joint takes that point
        // from the earlier piece, and the next piece then skips its first sample.
        if (hi < lo || (hi == lo && paramArray.size() > 0)) {
            continue;
        }
        OdGePoint3dArray pts;
        OdGeDoubleArray params;
        m_curves[static_cast<std::size_t>(i)]->getSamplePoints(
            globalToLocalParamIn(lo, i), globalToLocalParamIn(hi, i), approxEps, pts, params);
        // A joint is reported once, by the piece that ends there.
        const std::size_t first = paramArray.size() > 0 ? 1 : 0;
        for (std::size_t j = first; j < pts.size(); ++j) {
            pointArray.push_back(pts[j]);
            paramArray.push_back(localToGlobalParam(params[j], i));
        }
    }
    // The pieces were walked in rising order, so a falling range gets its points and parameters
    // turned round together.
    if (fromParam > toParam) {
        std::reverse(pointArray.begin(), pointArray.end());
        std::reverse(paramArray.begin(), paramArray.end());
    }
}

// Converts for a given piece rather than looking one up: at a joint globalToLocalParam would pick
// the next piece, while length and getSamplePoints need the end of this one.
double OdGeCompositeCurve3d::globalToLocalParamIn(double param, int segNum) const {
    OdGeInterval iv;
    m_curves[static_cast<std::size_t>(segNum)]->getInterval(iv);
    return (iv.isBoundedBelow() ? iv.lowerBound() : 0.0) + (param - pieceStart(segNum));
}

void OdGeCompositeCurve3d::evaluate(double param, int numDeriv, OdGePoint3d& point,
                                    OdGeVector3d* derivs) const {
    // With no pieces there is nothing to convert to, and the base class answers with the origin
    // and zero derivatives.
    if (m_curves.size() == 0) {
        OdGeCurve3d::evaluate(param, numDeriv, point, derivs);
        return;
    }
    int seg = 0;
    const double local = globalToLocalParam(param, seg);
    CurveAccess::eval(*m_curves[static_cast<std::size_t>(seg)], local, numDeriv, point, derivs);
}

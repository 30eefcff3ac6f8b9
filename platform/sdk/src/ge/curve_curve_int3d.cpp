/*
 * Finds the points where two curves meet, either in true 3D or as seen along a given plane normal.
 * set() first tries a direct solver; if that declines, it splits composites into pieces and solves
 * each pair with the method that suits their kinds. The raw hits are then fitted to the pieces'
 * intervals, turned into whole-curve parameters, cut to the caller's ranges, merged where they are
 * one point and tested once more for contact. The solvers may therefore return duplicates and near
 * misses, and the later steps rely on that order. Accepted points go into a small inline array
 * that spills into a vector.
 */
#include <sdk/ge/circ_arc3d.h>
#include <sdk/ge/composite_curve3d.h>
#include <sdk/ge/curve_curve_int3d.h>
#include <sdk/ge/ellip_arc3d.h>
#include <sdk/ge/linear_ent3d.h>
#include <sdk/ge/plane.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "../base/two_pi.h"
#include "curve_numerics.h"
#include "intersect.h"

using odge::detail::CurveAccess;
using odge::detail::Hit;

namespace {

using sdk::detail::kTwoPi;

bool isConic(const OdGeCurve3d& c) {
    // The exact type is asked for because conicAxes casts on the strength of it.
    return c.type() == OdGe::kCircArc3d || c.type() == OdGe::kEllipArc3d;
}

bool isLinear(const OdGeCurve3d& c) {
    return c.isKindOf(OdGe::kLinearEnt3d);
}

// Centre and conjugate semi-axes of a circle or an ellipse.
void conicAxes(const OdGeCurve3d& c, OdGePoint3d& center, OdGeVector3d& u, OdGeVector3d& v) {
    if (c.type() == OdGe::kCircArc3d) {
        const OdGeCircArc3d& a = static_cast<const OdGeCircArc3d&>(c);
        center = a.center();
        // The axes are scaled by the radius so that a point of the conic is center + u cos t + v
        // sin t, the form conicThroughPlane solves.
        u = a.refVec() * a.radius();
        v = a.normal().crossProduct(a.refVec()) * a.radius();
    } else {
        const OdGeEllipArc3d& e = static_cast<const OdGeEllipArc3d&>(c);
        center = e.center();
        u = e.majorAxis() * e.majorRadius();
        v = e.minorAxis() * e.minorRadius();
    }
}

// Picks a solver by the kinds of the two projected curves, the special ones first. A case none of
// them takes, such as a conic whose axesDet() is zero against a line, falls through to the general
// kernel at the end.
void solve2dRaw(const odge::detail::Curve2& A, const odge::detail::Curve2& B, double tol,
                std::vector<Hit>& hits) {
    using odge::detail::Curve2;
    const auto linear = Curve2::Kind::Linear, conic = Curve2::Kind::Conic;
    if (A.kind == linear && B.kind == linear) {
        odge::detail::intersectLineLine(A, B, hits);
        return;
    }
    if (A.kind == linear && B.kind == conic) {
        if (B.axesDet()) {
            odge::detail::intersectLineConic(A, B, tol, hits);
            return;
        }
    }
    // A solver run with the curves the other way round: its new hits' parameters swapped.
    const auto swapped = [&hits](auto&& solve) {
        // Hits from earlier solvers stay as they are: if two are there already and the solver adds
        // two, only entries 2 and 3 are swapped.
        const std::size_t first = hits.size();
        const bool done = solve();
        for (std::size_t i = first; i < hits.size(); ++i) {
            std::swap(hits[i].t1, hits[i].t2);
        }
        return done;
    };
    if (A.kind == conic && B.kind == linear) {
        if (A.axesDet()) {
            swapped([&] {
                odge::detail::intersectLineConic(B, A, tol, hits);
                return true;
            });
            return;
        }
    }
    if (A.kind == conic && B.kind == conic) {
        // Each solver reports whether it dealt with the pair, and the next is tried only if it did
        // not. The conic solver gets a second chance with the roles exchanged.
        if (odge::detail::intersectCircleCircle(A, B, tol, hits) ||
            odge::detail::intersectConicConic(A, B, tol, hits) ||
            swapped([&] { return odge::detail::intersectConicConic(B, A, tol, hits); })) {
            return;
        }
    }
    odge::detail::intersectKernel2d(A, B, tol, hits);
}

// Projects both curves into one frame across the normal and solves there. Only the hits added by
// this call are polished, since older entries belong to other pairs of curves.
void solve2d(const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGeVector3d& normal, double tol,
             std::vector<Hit>& hits) {
    const odge::detail::Frame frame(normal);
    const odge::detail::Curve2 A(a, frame), B(b, frame);
    const std::size_t first = hits.size();
    solve2dRaw(A, B, tol, hits);
    for (std::size_t i = first; i < hits.size(); ++i) {
        odge::detail::polishHit(A, B, hits[i]);
    }
}

// A conic against the plane of a planar curve it does not lie in: at most two points, on
// the plane's line of cut, each tested against the other curve.
void conicThroughPlane(const OdGeCurve3d& conic, const OdGeCurve3d& other, const OdGePlane& plane,
                       const OdGeTol& tol, bool swap, std::vector<Hit>& hits) {
    OdGePoint3d c;
    OdGeVector3d u, v;
    conicAxes(conic, c, u, v);
    const OdGeVector3d n = plane.normal();
    // The signed distance of the conic from the plane is alpha + beta cos t + gamma sin t, which
    // equals alpha + r cos(t - phi), so it is zero at phi plus or minus acos(-alpha / r). With
    // alpha 1, beta 2 and gamma 0, r is 2, phi is 0 and the roots are at plus and minus 120
    // degrees.
    const double alpha = (c - plane.pointOnPlane()).dotProduct(n);
    const double beta = u.dotProduct(n), gamma = v.dotProduct(n);
    const double r = std::hypot(beta, gamma);
    // r is zero when the conic's plane is parallel to the other, and dividing by it below would
    // fail. A conic that stops short of the plane by more than the tolerance has no root.
    if (r == 0.0 || std::fabs(alpha) > r + tol.equalPoint()) {
        return;
    }
    const double phi = std::atan2(gamma, beta);
    // A conic that falls short by no more than the tolerance gives a ratio just beyond 1 in size;
    // the clamp turns it into a touch where acos would return NaN.
    const double delta = std::acos(std::clamp(-alpha / r, -1.0, 1.0));
    for (double t : {phi - delta, phi + delta}) {
        const OdGePoint3d p = conic.evalPoint(t);
        const double t2 = other.paramOf(p, tol);
        if (other.evalPoint(t2).distanceTo(p) <= tol.equalPoint()) {
            // t runs over the full conic, even where an arc does not reach, so the parameter is
            // read back from the arc. set() later drops the hit if the curves do not meet there.
            const double t1 = conic.paramOf(p, tol);
            hits.push_back(swap ? Hit{t2, t1} : Hit{t1, t2});
        }
        // The two roots are the same one. When delta is pi they are a full turn apart instead, and
        // the double is left to the merging in set().
        if (delta == 0.0) {
            break;
        }
    }
}

// A line through the plane of a planar curve: the crossing point, tested on the curve.
void lineThroughPlane(const OdGeLinearEnt3d& line, const OdGeCurve3d& other, const OdGePlane& plane,
                      const OdGeTol& tol, bool swap, std::vector<Hit>& hits) {
    OdGePoint3d p;
    // The line crosses the plane in one point at most here, because solvePair sends a line lying
    // in the plane to the 2D solver.
    if (!line.intersectWith(plane, p, tol)) {
        return;
    }
    const double t2 = other.paramOf(p, tol);
    if (other.evalPoint(t2).distanceTo(p) > tol.equalPoint()) {
        return;
    }
    const double t1 = line.paramOf(p, tol);
    // The line may have been the caller's second curve; swap puts the parameters back into the
    // caller's order.
    hits.push_back(swap ? Hit{t2, t1} : Hit{t1, t2});
}

// Intersections of two simple (non-composite) curves in their own parameters.
void solvePair(const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGeVector3d& normal,
               const OdGeTol& tol, std::vector<Hit>& hits) {
    // With a normal given the curves only have to meet as seen along it, so their planes do not
    // matter.
    if (!normal.isZeroLength()) {
        solve2d(a, b, normal.normal(), tol.equalPoint(), hits);
        return;
    }
    // True 3D: curves in one plane are intersected in it; otherwise through the planes.
    if (isLinear(a) && isLinear(b)) {
        OdGePlane plane;
        const OdGeLinearEnt3d& la = static_cast<const OdGeLinearEnt3d&>(a);
        const OdGeLinearEnt3d& lb = static_cast<const OdGeLinearEnt3d&>(b);
        // Parallel lines give no hits, even when they overlap, and neither do skew ones. Lines
        // that remain share a plane, which isCoplanarWith hands back for the 2D solver.
        if (!la.isParallelTo(lb, tol) && la.isCoplanarWith(lb, plane, tol)) {
            solve2d(a, b, plane.normal(), tol.equalPoint(), hits);
        }
        return;
    }
    OdGePlane pa, pb;
    // A line lies in many planes, so it is kept out of the planar flags and handled by the two
    // branches that follow.
    const bool planarA = !isLinear(a) && a.isPlanar(pa, tol);
    const bool planarB = !isLinear(b) && b.isPlanar(pb, tol);
    if (isLinear(a) && planarB) {
        const OdGeLinearEnt3d& la = static_cast<const OdGeLinearEnt3d&>(a);
        if (la.isOn(pb, tol)) {
            solve2d(a, b, pb.normal(), tol.equalPoint(), hits);
        } else {
            lineThroughPlane(la, b, pb, tol, false, hits);
        }
        return;
    }
    if (isLinear(b) && planarA) {
        const OdGeLinearEnt3d& lb = static_cast<const OdGeLinearEnt3d&>(b);
        if (lb.isOn(pa, tol)) {
            solve2d(a, b, pa.normal(), tol.equalPoint(), hits);
        } else {
            lineThroughPlane(lb, a, pa, tol, true, hits);
        }
        return;
    }
    if (planarA && planarB) {
        // Has to come before the parallel test: coplanar planes are parallel too and would be
        // dropped as lying apart.
        if (pa.isCoplanarTo(pb, tol)) {
            solve2d(a, b, pa.normal(), tol.equalPoint(), hits);
            return;
        }
        if (pa.isParallelTo(pb, tol)) {
            return;  // parallel planes apart
        }
        // The planes now cross, so a conic meets the other plane in two points at most, and
        // testing those replaces a search along both curves.
        if (isConic(a)) {
            conicThroughPlane(a, b, pb, tol, false, hits);
            return;
        }
        if (isConic(b)) {
            conicThroughPlane(b, a, pa, tol, true, hits);
            return;
        }
    }
    // Left for the general search: pairs with a curve that is not planar, and planar curves in
    // crossing planes of which neither is a conic.
    odge::detail::intersectKernel3d(a, b, tol.equalPoint(), hits);
}

// Points at a curve without owning it, so the whole curve has to outlive the piece. seg is what
// lets toGlobal turn a piece's parameter into the composite's.
struct Piece {
    const OdGeCurve3d* curve;
    int seg;  // index in the composite, -1 for a simple curve
};

// The simple curves of a curve: itself, or a composite's pieces.
class Pieces {
  public:
    explicit Pieces(const OdGeCurve3d& c)
        : m_one{&c, -1}, m_composite(c.type() == OdGe::kCompositeCrv3d) {
        if (m_composite) {
            // The list is local but holds pointers to pieces the composite keeps, so they stay
            // valid after it is gone. Only one level is opened: a composite held as a piece is not
            // split further.
            OdArray<OdGeCurve3d*> list;
            static_cast<const OdGeCompositeCurve3d&>(c).getCurveList(list);
            for (unsigned i = 0; i < list.size(); ++i) {
                m_many.push_back({list[i], static_cast<int>(i)});
            }
        }
    }
    // A simple curve is presented as a range of one element, so the loops in set() need no
    // separate case for it.
    const Piece* begin() const { return m_composite ? m_many.data() : &m_one; }
    const Piece* end() const { return m_composite ? m_many.data() + m_many.size() : &m_one + 1; }

  private:
    Piece m_one;
    bool m_composite;
    std::vector<Piece> m_many;
};

double toGlobal(const OdGeCurve3d& whole, const Piece& p, double t) {
    if (p.seg < 0) {
        return t;
    }
    return static_cast<const OdGeCompositeCurve3d&>(whole).localToGlobalParam(t, p.seg);
}

// Parameter tolerance at t: the point tolerance over the curve's speed there.
double paramTol(const OdGeCurve3d& c, double t, double tol) {
    // On a circle of radius 50 the speed is 50 per radian, so a point tolerance of 0.001 becomes
    // 0.00002 in the parameter. At a point of zero speed the tolerance is used as it is, which
    // avoids the division.
    const double speed = CurveAccess::deriv(c, t).length();
    return speed > 0.0 ? tol / speed : tol;
}

// Puts t into the curve's interval: wraps periodic and angular parameters, clamps values
// within the tolerance of an end; false when t lies outside.
bool fitParam(const OdGeCurve3d& c, const OdGeInterval& iv, double& t, double tol) {
    double period = 0.0;
    const bool periodic = c.isPeriodic(period) && period > 0.0;
    if (periodic && iv.isBounded()) {
        // fmod keeps the sign of its first argument. With lower bound 0 and period 6, 13 becomes
        // 1, while -1 stays -1 and needs the period added to give 5.
        t = iv.lowerBound() + std::fmod(t - iv.lowerBound(), period);
        if (t < iv.lowerBound()) {
            t += period;
        }
        return true;
    }
    // Inside the interval nothing moves, and the tolerance is not needed.
    if ((!iv.isBoundedBelow() || t >= iv.lowerBound()) &&
        (!iv.isBoundedAbove() || t <= iv.upperBound())) {
        return true;
    }
    const double pt = paramTol(c, t, tol);
    if (isConic(c) && iv.isBounded()) {
        // Angles come a turn off; bring them to the arc's turn first.
        while (t > iv.upperBound() + pt && t - kTwoPi >= iv.lowerBound() - pt) {
            t -= kTwoPi;
        }
        // On the same arc t = 0.5 becomes 6.78, which lies inside.
        while (t < iv.lowerBound() - pt && t + kTwoPi <= iv.upperBound() + pt) {
            t += kTwoPi;
        }
    }
    // What is left outside by no more than pt is moved onto the end, so a touch at an endpoint is
    // kept despite rounding.
    if (iv.isBoundedBelow() && t < iv.lowerBound()) {
        if (t < iv.lowerBound() - pt) {
            return false;
        }
        t = iv.lowerBound();
    }
    if (iv.isBoundedAbove() && t > iv.upperBound()) {
        if (t > iv.upperBound() + pt) {
            return false;
        }
        t = iv.upperBound();
    }
    return true;
}

// On a periodic curve two parameters more than half a period apart are closer across the seam.
// With period 10, 9.8 and 0.2 become 9.8 and 10.2, whose middle is 10 and not 5. The result may
// lie past the interval, so a caller that stores it has to fit it again.
double midParam(const OdGeCurve3d& c, double a, double b) {
    double period = 0.0;
    if (c.isPeriodic(period) && period > 0.0 && std::fabs(a - b) > period / 2) {
        (a < b ? a : b) += period;
    }
    return 0.5 * (a + b);
}

}  // namespace

OdGeCurveCurveInt3d::OdGeCurveCurveInt3d() = default;

OdGeCurveCurveInt3d::OdGeCurveCurveInt3d(const OdGeCurveCurveInt3d& other) : OdGeEntity3d(other) {
    *this = other;
}

OdGeCurveCurveInt3d& OdGeCurveCurveInt3d::operator=(const OdGeCurveCurveInt3d& other) {
    if (this == &other) {
        return *this;
    }
    // Only the inline entries in use are copied; the rest of the array holds nothing that the
    // count lets a reader see.
    std::copy_n(other.m_inline, std::min(other.m_count, kInline), m_inline);
    m_more = other.m_more;
    m_count = other.m_count;
    m_normal = other.m_normal;
    m_tol = other.m_tol;
    return *this;
}

OdGeCurveCurveInt3d::OdGeCurveCurveInt3d(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                         const OdGeVector3d& planeNormal, const OdGeTol& tol) {
    set(curve1, curve2, planeNormal, tol);
}

OdGeCurveCurveInt3d::OdGeCurveCurveInt3d(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                         const OdGeInterval& range1, const OdGeInterval& range2,
                                         const OdGeVector3d& planeNormal, const OdGeTol& tol) {
    set(curve1, curve2, range1, range2, planeNormal, tol);
}

bool OdGeCurveCurveInt3d::isKindOf(OdGe::EntityId entType) const {
    return entType == OdGe::kCurveCurveInt3d || OdGeEntity3d::isKindOf(entType);
}

OdGe::EntityId OdGeCurveCurveInt3d::type() const {
    return OdGe::kCurveCurveInt3d;
}

OdGeEntity3d* OdGeCurveCurveInt3d::copy() const {
    return new OdGeCurveCurveInt3d(*this);
}

OdGeCurveCurveInt3d& OdGeCurveCurveInt3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                              const OdGeVector3d& planeNormal, const OdGeTol& tol) {
    // Default intervals are unbounded, which the other overload takes as no restriction.
    return set(curve1, curve2, OdGeInterval(), OdGeInterval(), planeNormal, tol);
}

OdGeCurveCurveInt3d& OdGeCurveCurveInt3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                              const OdGeInterval& range1,
                                              const OdGeInterval& range2,
                                              const OdGeVector3d& planeNormal, const OdGeTol& tol) {
    // The object can be set again and again, so the results of the last run go first.
    m_count = 0;
    m_more.clear();
    m_normal = planeNormal;
    m_tol = tol;
    const double ptol = tol.equalPoint();
    // As normal() and isZeroLength() take it, measured once.
    const double length = planeNormal.length();
    // A normal no longer than the global vector tolerance means true 3D. The choice has to agree
    // with isZeroLength() in solvePair, or hits found in one mode would be measured in the other.
    const bool projected = !(length <= OdGeContext::gTol.equalVector());
    const OdGeVector3d n = projected ? planeNormal / length : planeNormal;

    // Clean crossings of lines and conics need none of what follows.
    odge::detail::DirectHits direct;
    if (projected &&
        odge::detail::intersectDirect(curve1, curve2, range1, range2, n, ptol, direct)) {
        for (int i = 0; i < direct.count; ++i) {
            add(curve1.evalPoint(direct.hits[i].t1), direct.hits[i].t1, direct.hits[i].t2);
        }
        return *this;
    }

    // One list of hits, filtered, sorted and merged in place.
    std::vector<Hit> all;
    all.reserve(8);
    const Pieces pieces1(curve1), pieces2(curve2);
    for (const Piece& p1 : pieces1) {
        for (const Piece& p2 : pieces2) {
            const std::size_t first = all.size();
            solvePair(*p1.curve, *p2.curve, planeNormal, tol, all);
            OdGeInterval iv1, iv2;
            p1.curve->getInterval(iv1);
            p2.curve->getInterval(iv2);
            // Compacts the new hits in place: kept never passes i, and the hit is copied out
            // before its slot can be overwritten.
            std::size_t kept = first;
            for (std::size_t i = first; i < all.size(); ++i) {
                Hit h = all[i];
                // Has to happen in the piece's own parameters, before toGlobal. A hit beyond a
                // piece's end would otherwise land in its neighbour's stretch of the composite.
                if (fitParam(*p1.curve, iv1, h.t1, ptol) && fitParam(*p2.curve, iv2, h.t2, ptol)) {
                    all[kept++] = {toGlobal(curve1, p1, h.t1), toGlobal(curve2, p2, h.t2)};
                }
            }
            all.resize(kept);
        }
    }
    // The caller's ranges.
    std::erase_if(all, [&](const Hit& h) {
        // Tested on whole-curve parameters and before merging, so that a hit outside the range
        // cannot pull the mean of a merged one.
        return !(range1.isUnBounded() || range1.contains(h.t1)) ||
               !(range2.isUnBounded() || range2.contains(h.t2));
    });

    // Neighbouring hits are one point when the curves stay within the tolerance between
    // them: a tangency seen as two close roots, or a root found twice.
    auto gapBetween = [&](const OdGePoint3d& p1, const OdGePoint3d& p2) {
        OdGeVector3d d = p1 - p2;
        // Seen along the normal, height does not count: curves crossing at heights 0 and 5 above
        // XY have gap zero when the normal is Z.
        if (projected) {
            d -= n * d.dotProduct(n);
        }
        return d.length();
    };
    auto gap = [&](double t1, double t2) {
        return gapBetween(curve1.evalPoint(t1), curve2.evalPoint(t2));
    };
    auto mergeable = [&](const Hit& a, const Hit& b) {
        // Tests halfway between the hits, where separate crossings have drifted apart. A line
        // through the centre of a unit circle hits at angles 0 and pi; halfway, the line is at the
        // centre and the circle at pi / 2, a gap of 1, so both stay.
        return gap(midParam(curve1, a.t1, b.t1), midParam(curve2, a.t2, b.t2)) <= ptol;
    };
    auto merged = [&](const Hit& a, const Hit& b) {
        Hit m{midParam(curve1, a.t1, b.t1), midParam(curve2, a.t2, b.t2)};
        OdGeInterval iv1, iv2;
        curve1.getInterval(iv1);
        curve2.getInterval(iv2);
        // midParam may step over the seam, so the mean is brought back into the interval.
        fitParam(curve1, iv1, m.t1, ptol);
        fitParam(curve2, iv2, m.t2, ptol);
        return m;
    };
    const auto mergeNeighbours = [&](auto order) {
        std::sort(all.begin(), all.end(), order);
        std::size_t count = 0;
        for (const Hit& h : all) {
            // Compares with the last hit kept, which may itself be a merged one, so a run of close
            // roots folds into a single entry.
            if (count > 0 && mergeable(all[count - 1], h)) {
                all[count - 1] = merged(all[count - 1], h);
            } else {
                all[count++] = h;
            }
        }
        all.resize(count);
    };
    const auto alongFirst = [](const Hit& a, const Hit& b) {
        // Ties are settled by the other parameter, so the order does not depend on which pair of
        // pieces was solved first.
        return a.t1 < b.t1 || (a.t1 == b.t1 && a.t2 < b.t2);
    };
    const auto alongSecond = [](const Hit& a, const Hit& b) {
        return a.t2 < b.t2 || (a.t2 == b.t2 && a.t1 < b.t1);
    };
    mergeNeighbours(alongFirst);
    // Copies of one point can lie apart along the first curve with another hit at the same
    // place between them (the second curve's two ends at its seam, a candidate that does
    // not touch): along the second curve they are neighbours.
    mergeNeighbours(alongSecond);
    // Back to the first curve's order, in which the points are reported and which the seam test
    // below needs.
    std::sort(all.begin(), all.end(), alongFirst);
    double period = 0.0;
    // On a periodic curve the last and first hits are neighbours across the seam, which the passes
    // above could not see. The size test keeps a single hit from being merged with itself.
    if (all.size() > 1 && curve1.isPeriodic(period) && mergeable(all.back(), all.front())) {
        all.front() = merged(all.back(), all.front());
        all.pop_back();
        // The merged hit may lie at either end of the turn.
        std::sort(all.begin(), all.end(), alongFirst);
    }
    for (const Hit& h : all) {
        // A solver's touching candidate must really touch.
        const OdGePoint3d p1 = curve1.evalPoint(h.t1);
        if (gapBetween(p1, curve2.evalPoint(h.t2)) > ptol) {
            continue;
        }
        // The stored point lies on the first curve; with a projection the second may pass it at
        // another height.
        add(p1, h.t1, h.t2);
    }
    return *this;
}

// The first kInline points go into the fixed array and later ones into m_more, which is why at()
// takes kInline off the index: point kInline + 1 is m_more[1].
void OdGeCurveCurveInt3d::add(const OdGePoint3d& point, double param1, double param2) {
    const IntPoint p{point.x, point.y, point.z, param1, param2};
    if (m_count < kInline) {
        m_inline[m_count] = p;
    } else {
        m_more.push_back(p);
    }
    ++m_count;
}

const OdGeCurveCurveInt3d::IntPoint& OdGeCurveCurveInt3d::at(int intNum) const {
    // Makes no range check of its own; intPoint and getIntParams test the index before they call
    // it.
    return intNum < kInline ? m_inline[intNum] : m_more[static_cast<std::size_t>(intNum - kInline)];
}

OdGePoint3d OdGeCurveCurveInt3d::intPoint(int intNum) const {
    if (intNum < 0 || intNum >= numIntPoints()) {
        return OdGePoint3d::kOrigin;
    }
    const IntPoint& p = at(intNum);
    return {p.x, p.y, p.z};
}

void OdGeCurveCurveInt3d::getIntParams(int intNum, double& param1, double& param2) const {
    if (intNum < 0 || intNum >= numIntPoints()) {
        // Zeros can also be the parameters of a real hit, so a caller has to tell the two apart by
        // numIntPoints().
        param1 = param2 = 0.0;
        return;
    }
    param1 = at(intNum).param1;
    param2 = at(intNum).param2;
}

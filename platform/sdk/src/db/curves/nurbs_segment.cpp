#include "nurbs_segment.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdk::detail {

namespace {

// Control points in homogeneous form (x w, y w, z w, w), so rational curves cut exactly.
struct Homogeneous {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;
};

Homogeneous blend(const Homogeneous& a, const Homogeneous& b, double alpha) {
    return {alpha * a.x + (1 - alpha) * b.x, alpha * a.y + (1 - alpha) * b.y,
            alpha * a.z + (1 - alpha) * b.z, alpha * a.w + (1 - alpha) * b.w};
}

// Inserts t until its multiplicity reaches the degree (Boehm's algorithm; The NURBS Book,
// A5.1, one knot at a time).
void insertToDegree(std::vector<double>& U, std::vector<Homogeneous>& P, int p, double t) {
    for (;;) {
        const int n = static_cast<int>(P.size()) - 1;
        const int multiplicity = static_cast<int>(std::count(U.begin(), U.end(), t));
        if (multiplicity >= p) {
            return;
        }
        // The span: the last knot at or below t, no further than the last control point.
        int k = static_cast<int>(std::upper_bound(U.begin(), U.end(), t) - U.begin()) - 1;
        k = std::min(k, n);
        int s = 0;
        for (int j = k; j >= 0 && U[static_cast<std::size_t>(j)] == t; --j) {
            ++s;
        }
        std::vector<Homogeneous> Q(P.size() + 1);
        for (int i = 0; i <= n + 1; ++i) {
            if (i <= k - p) {
                Q[i] = P[i];
            } else if (i <= k - s) {
                const double a = (t - U[i]) / (U[i + p] - U[i]);
                Q[i] = blend(P[i], P[i - 1], a);
            } else {
                Q[i] = P[i - 1];
            }
        }
        U.insert(U.begin() + k + 1, t);
        P = std::move(Q);
    }
}

// An existing knot within tol of t, else t: cuts at knots reuse them exactly.
double snapToKnot(const std::vector<double>& U, double t, double tol) {
    for (double u : U) {
        if (std::fabs(u - t) <= tol) {
            return u;
        }
    }
    return t;
}

}  // namespace

bool nurbsSegment(const OdGeNurbCurve3d& curve, double t0, double t1, OdGeNurbCurve3d& piece) {
    int p = 0;
    bool rational = false;
    bool periodic = false;
    OdGeKnotVector knots;
    OdGePoint3dArray ctrl;
    OdGeDoubleArray weights;
    curve.getDefinitionData(p, rational, periodic, knots, ctrl, weights);
    const double start = curve.startParam();
    const double end = curve.endParam();
    const double tol = 1e-12 * std::max({1.0, std::fabs(start), std::fabs(end)});
    if (p < 1 || ctrl.isEmpty() || !(t0 < t1) || t0 < start - tol || t1 > end + tol) {
        return false;
    }
    std::vector<double> U(knots.getArray().begin(), knots.getArray().end());
    std::vector<Homogeneous> P;
    for (unsigned i = 0; i < ctrl.size(); ++i) {
        const double w = rational ? weights[i] : 1.0;
        P.push_back({ctrl[i].x * w, ctrl[i].y * w, ctrl[i].z * w, w});
    }
    t0 = snapToKnot(U, std::clamp(t0, start, end), tol);
    t1 = snapToKnot(U, std::clamp(t1, start, end), tol);
    insertToDegree(U, P, p, t0);
    insertToDegree(U, P, p, t1);

    // With t of multiplicity >= p at U[j .. j + p - 1], the curve passes through P[j - 1].
    const int last0 = static_cast<int>(std::upper_bound(U.begin(), U.end(), t0) - U.begin()) - 1;
    const int j0 = last0 - p + 1;
    const int j1 = static_cast<int>(std::lower_bound(U.begin(), U.end(), t1) - U.begin());
    if (j0 < 1 || j1 - 1 >= static_cast<int>(P.size()) || j1 < j0) {
        return false;
    }
    OdGePoint3dArray pieceCtrl;
    OdGeDoubleArray pieceWeights;
    for (int i = j0 - 1; i <= j1 - 1; ++i) {
        const Homogeneous& h = P[static_cast<std::size_t>(i)];
        pieceCtrl.append(OdGePoint3d(h.x / h.w, h.y / h.w, h.z / h.w));
        pieceWeights.append(h.w);
    }
    OdGeDoubleArray pieceKnots;
    for (int i = 0; i <= p; ++i) {
        pieceKnots.append(t0);
    }
    for (int i = j0 + p; i <= j1 - 1; ++i) {
        pieceKnots.append(U[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i <= p; ++i) {
        pieceKnots.append(t1);
    }
    const OdGeKnotVector pieceKnotVector(pieceKnots, knots.tolerance());
    if (rational) {
        piece = OdGeNurbCurve3d(p, pieceKnotVector, pieceCtrl, pieceWeights, false);
    } else {
        piece = OdGeNurbCurve3d(p, pieceKnotVector, pieceCtrl, false);
    }
    return true;
}

}  // namespace sdk::detail

#include "geometry/closed_spline_system.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "geometry/c_matrix.h"

namespace {

constexpr int kBandWidth = 7;

double& bandAt(double* band, int i, int j) {
    return band[static_cast<std::ptrdiff_t>(i) * kBandWidth + (j < 2 ? j : j - i + 4)];
}

// The distinct columns among the given ones, in order (for k = 0 or 1 the wrap-around
// columns 0 and 1 are also k or k + 1, and each must be touched once).
int distinctColumns(std::initializer_list<int> columns, int (&out)[5]) {
    int count = 0;
    for (int c : columns) {
        bool seen = false;
        for (int i = 0; i < count; ++i) {
            seen = seen || out[i] == c;
        }
        if (!seen) {
            out[count++] = c;
        }
    }
    return count;
}

bool isFinite(const OdGeVector3d& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

OdGeVector3d notANumber() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
}

}  // namespace

OdGeVector3d solveBandSystem(double* band, int n, OdGeVector3d* rhs) {
    if (band == nullptr || rhs == nullptr || n < 2) {
        return notANumber();
    }
    auto A = [band](int i, int j) -> double& { return bandAt(band, i, j); };
    for (int k = n - 3; k >= 0; --k) {
        const int c = k + 2;
        // Pivot by magnitude among rows k .. k + 2; ties keep the lower row.
        int pivot;
        if (std::fabs(A(k + 1, c)) > std::fabs(A(k, c))) {
            pivot = std::fabs(A(k + 2, c)) > std::fabs(A(k + 1, c)) ? k + 2 : k + 1;
        } else {
            pivot = std::fabs(A(k + 2, c)) > std::fabs(A(k, c)) ? k + 2 : k;
        }
        if (A(pivot, c) == 0.0) {
            return notANumber();
        }
        if (pivot != c) {
            int cols[5];
            const int count = distinctColumns({0, 1, k, k + 1, k + 2}, cols);
            for (int i = 0; i < count; ++i) {
                std::swap(A(pivot, cols[i]), A(c, cols[i]));
            }
            std::swap(rhs[pivot], rhs[c]);
        }
        int cols[5];
        const int count = distinctColumns({0, 1, k, k + 1}, cols);
        for (int r = k; r <= k + 1; ++r) {
            const double m = A(r, c) / A(c, c);
            for (int i = 0; i < count; ++i) {
                A(r, cols[i]) -= m * A(c, cols[i]);
            }
            rhs[r] -= rhs[c] * m;
        }
    }
    // Rows 0 and 1 are now two equations in x0 and x1; eliminate x1 with the larger one.
    double f;
    double denominator;
    OdGeVector3d numerator;
    if (std::fabs(A(1, 1)) > std::fabs(A(0, 1))) {
        f = A(0, 1) / A(1, 1);
        numerator = rhs[0] - rhs[1] * f;
        denominator = A(0, 0) - f * A(1, 0);
    } else {
        if (A(0, 1) == 0.0) {
            return notANumber();
        }
        f = A(1, 1) / A(0, 1);
        numerator = rhs[1] - rhs[0] * f;
        denominator = A(1, 0) - f * A(0, 0);
    }
    if (denominator == 0.0) {
        return notANumber();
    }
    return numerator / denominator;
}

namespace geometry::detail {

bool buildClosedSplineSystem(const OdArray<OdGePoint3d>& fitPoints,
                             OdArray<ClosedSplineRow>& rows) {
    rows.clear();
    if (fitPoints.size() < 4) {
        return false;
    }
    // Chord-length parameters; a point within 1e-9 of its input neighbour is dropped.
    std::vector<OdGePoint3d> points{fitPoints[0]};
    std::vector<double> u{0.0};
    for (unsigned k = 1; k < fitPoints.size(); ++k) {
        const double d = fitPoints[k - 1].distanceTo(fitPoints[k]);
        if (d > 1e-9) {
            points.push_back(fitPoints[k]);
            u.push_back(u.back() + d);
        }
    }
    if (points.size() < 4) {
        return false;
    }
    // points[n] closes the curve on points[0]; there is one unknown per distinct point.
    const int n = static_cast<int>(points.size()) - 1;
    rows.resize(static_cast<unsigned>(n));
    for (int i = 0; i < n; ++i) {
        double h1;
        double h2;
        OdGePoint3d A;
        OdGePoint3d B;
        OdGePoint3d C;
        if (i < n - 1) {
            h1 = u[i + 1] - u[i];
            h2 = u[i + 2] - u[i + 1];
            A = points[i];
            B = points[(i + 1) % n];
            C = points[(i + 2) % n];
        } else {
            // The closing row wraps onto the first interval.
            h1 = u[n] - u[n - 1];
            h2 = u[1];
            A = points[n - 1];
            B = points[0];
            C = points[1];
        }
        // Met exactly by the derivatives of any curve of degree 2 or less in u; the
        // coefficients are the host's, kept because its closed splines depend on them.
        ClosedSplineRow& row = rows[static_cast<unsigned>(i)];
        row.a = 4.0 / h1;
        row.b = 5.0 / h1 + 2.0 / h2;
        row.c = 1.0 / h2;
        row.rhs = (B - A) * (9.0 / (h1 * h1)) + (C - B) * (3.0 / (h2 * h2));
    }
    return true;
}

bool solveClosedSplineDense(const OdArray<ClosedSplineRow>& rows, OdGeVector3d& x0) {
    const int n = static_cast<int>(rows.size());
    CMatrix m(n, n);
    for (int i = 0; i < n; ++i) {
        const ClosedSplineRow& row = rows[static_cast<unsigned>(i)];
        // Sum, not set: for n < 3 the three columns are not distinct.
        m.SetAt(i, i % n, m.GetAt(i, i % n) + row.a);
        m.SetAt(i, (i + 1) % n, m.GetAt(i, (i + 1) % n) + row.b);
        m.SetAt(i, (i + 2) % n, m.GetAt(i, (i + 2) % n) + row.c);
    }
    if (n == 0 || !m.LUDecompose() || !m.Inverse()) {
        return false;
    }
    OdGeVector3d sum;
    for (int j = 0; j < n; ++j) {
        sum += rows[static_cast<unsigned>(j)].rhs * m.GetAt(0, j);
    }
    if (!isFinite(sum)) {
        return false;
    }
    x0 = sum;
    return true;
}

bool solveClosedSplineBand(const OdArray<ClosedSplineRow>& rows, OdGeVector3d& x0) {
    const int n = static_cast<int>(rows.size());
    if (n < 3) {
        return false;
    }
    std::vector<double> band(static_cast<std::size_t>(n) * kBandWidth, 0.0);
    std::vector<OdGeVector3d> rhs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const ClosedSplineRow& row = rows[static_cast<unsigned>(i)];
        bandAt(band.data(), i, i) += row.a;
        bandAt(band.data(), i, (i + 1) % n) += row.b;
        bandAt(band.data(), i, (i + 2) % n) += row.c;
        rhs[static_cast<std::size_t>(i)] = row.rhs;
    }
    const OdGeVector3d x = solveBandSystem(band.data(), n, rhs.data());
    if (!isFinite(x)) {
        return false;
    }
    x0 = x;
    return true;
}

}  // namespace geometry::detail

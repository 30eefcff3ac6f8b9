#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include <host_test.h>
#include <plinthos/spline_matrix_bulge.h>
#include <sdk/resbuf.h>

#include "geometry/c_matrix.h"
#include "geometry/closed_spline_system.h"

namespace {

OdArray<OdGePoint3d> unitCircle(int count) {
    OdArray<OdGePoint3d> points;
    for (int k = 0; k < count; ++k) {
        const double a = 2 * std::numbers::pi * k / count;
        points.append(OdGePoint3d(std::cos(a), std::sin(a), 0.0));
    }
    points.append(OdGePoint3d(1.0, 0.0, 0.0));  // the closing point
    return points;
}

void expectMatrix(const CMatrix& m, std::initializer_list<std::initializer_list<double>> rows,
                  double tol = 1e-12) {
    ASSERT_EQ(m.GetRows(), static_cast<int>(rows.size()));
    int i = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(m.GetCols(), static_cast<int>(row.size()));
        int j = 0;
        for (double v : row) {
            EXPECT_NEAR(m.GetAt(i, j), v, tol) << "at (" << i << ", " << j << ")";
            ++j;
        }
        ++i;
    }
}

CMatrix fromRows(std::initializer_list<std::initializer_list<double>> rows) {
    CMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (double v : row) {
            m.SetAt(i, j++, v);
        }
        ++i;
    }
    return m;
}

using ClosedSplineDerivative = HostTest;
using CMatrixTest = HostTest;

}  // namespace

TEST_F(ClosedSplineDerivative, TwelvePointsOnTheUnitCircleTakeTheBandPath) {
    OdGeVector3d d;
    ASSERT_EQ(moxgeGetCloseSplineFirstDer(unitCircle(12), d), RTNORM);
    EXPECT_NEAR(d.x, 0.0015927747, 1e-9);
    EXPECT_NEAR(d.y, 1.0232452874, 1e-9);
    EXPECT_NEAR(d.z, 0.0, 1e-12);

    // The dense solver agrees on the same system.
    OdArray<geometry::detail::ClosedSplineRow> rows;
    ASSERT_TRUE(geometry::detail::buildClosedSplineSystem(unitCircle(12), rows));
    ASSERT_EQ(rows.size(), 12u);
    OdGeVector3d dense;
    ASSERT_TRUE(geometry::detail::solveClosedSplineDense(rows, dense));
    EXPECT_NEAR(dense.x, d.x, 1e-12);
    EXPECT_NEAR(dense.y, d.y, 1e-12);
}

TEST_F(ClosedSplineDerivative, SixPointsOnTheUnitCircleTakeTheDensePath) {
    OdGeVector3d d;
    ASSERT_EQ(moxgeGetCloseSplineFirstDer(unitCircle(6), d), RTNORM);
    EXPECT_NEAR(d.x, 0.0154639175, 1e-9);
    EXPECT_NEAR(d.y, 1.0981559244, 1e-9);
    EXPECT_NEAR(d.z, 0.0, 1e-12);
}

TEST_F(ClosedSplineDerivative, TooFewDistinctPointsAreRefused) {
    const OdGeVector3d untouched(7, 8, 9);
    OdArray<OdGePoint3d> three;
    three.append(OdGePoint3d(0, 0, 0));
    three.append(OdGePoint3d(1, 0, 0));
    three.append(OdGePoint3d(0, 0, 0));
    // Five points, two of them within 1e-9 of their neighbour: three retained.
    OdArray<OdGePoint3d> five;
    five.append(OdGePoint3d(0, 0, 0));
    five.append(OdGePoint3d(0, 0, 5e-10));
    five.append(OdGePoint3d(1, 0, 0));
    five.append(OdGePoint3d(1, 5e-10, 0));
    five.append(OdGePoint3d(0, 1, 0));
    for (const auto* points : {&three, &five}) {
        OdGeVector3d d = untouched;
        EXPECT_EQ(moxgeGetCloseSplineFirstDer(*points, d), RTERROR);
        EXPECT_EQ(d, untouched);
    }
}

TEST_F(ClosedSplineDerivative, ASystemWithoutSolutionIsAnErrorOnBothPaths) {
    // A point at infinity makes the parameters infinite: the coefficients vanish, so the
    // system has no solution, on the dense (6 unknowns) as on the band path (14).
    const double inf = std::numeric_limits<double>::infinity();
    for (int count : {6, 14}) {
        OdArray<OdGePoint3d> points = unitCircle(count);
        points[2] = OdGePoint3d(inf, 0, 0);
        OdGeVector3d d(7, 8, 9);
        EXPECT_EQ(moxgeGetCloseSplineFirstDer(points, d), RTERROR) << count;
        EXPECT_EQ(d, OdGeVector3d(7, 8, 9));
    }
}

TEST_F(ClosedSplineDerivative, BandAndDenseSolversAgreeOnRandomNonUniformInput) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    for (int n = 4; n <= 40; ++n) {
        OdArray<OdGePoint3d> points;
        for (int k = 0; k < n; ++k) {
            points.append(OdGePoint3d(coordinate(random), coordinate(random), coordinate(random)));
        }
        points.append(points[0]);
        OdArray<geometry::detail::ClosedSplineRow> rows;
        ASSERT_TRUE(geometry::detail::buildClosedSplineSystem(points, rows));
        OdGeVector3d band;
        OdGeVector3d dense;
        ASSERT_TRUE(geometry::detail::solveClosedSplineBand(rows, band)) << n;
        ASSERT_TRUE(geometry::detail::solveClosedSplineDense(rows, dense)) << n;
        const double scale = std::max(1.0, dense.length());
        EXPECT_NEAR(band.x, dense.x, 1e-9 * scale) << n;
        EXPECT_NEAR(band.y, dense.y, 1e-9 * scale) << n;
        EXPECT_NEAR(band.z, dense.z, 1e-9 * scale) << n;

        // And the result satisfies the first row of the system.
        OdGeVector3d x0;
        ASSERT_EQ(moxgeGetCloseSplineFirstDer(points, x0), RTNORM);
        EXPECT_NEAR(x0.x, dense.x, 1e-9 * scale);
    }
}

TEST_F(CMatrixTest, ConstructionCopyAndResize) {
    CMatrix empty;
    EXPECT_EQ(empty.GetRows(), 0);
    EXPECT_EQ(empty.GetCols(), 0);

    CMatrix m(2, 3);
    expectMatrix(m, {{0, 0, 0}, {0, 0, 0}});
    m.SetAt(1, 2, 5.0);
    CMatrix copy(m);
    m.SetAt(1, 2, 6.0);  // the copy has rows of its own
    expectMatrix(copy, {{0, 0, 0}, {0, 0, 5}});
    copy = m;
    expectMatrix(copy, {{0, 0, 0}, {0, 0, 6}});
    copy.Resize(1, 2);
    expectMatrix(copy, {{0, 0}});
}

TEST_F(CMatrixTest, ProductsAndScaling) {
    const CMatrix a = fromRows({{1, 2, 3}, {4, 5, 6}});
    const CMatrix b = fromRows({{1, 0}, {0, 1}, {2, -1}});
    expectMatrix(a * b, {{7, -1}, {16, -1}});
    // Sizes that do not fit give a zero matrix of left rows x right columns.
    expectMatrix(a * fromRows({{1, 2}, {3, 4}}), {{0, 0}, {0, 0}});
    CMatrix c = a;
    c *= -2.0;
    expectMatrix(c, {{-2, -4, -6}, {-8, -10, -12}});
}

TEST_F(CMatrixTest, DecompositionWithRowExchangesAndInverse) {
    // The first pivot is in row 2, the second forces another exchange.
    const CMatrix original = fromRows({{0, 2, 1}, {1, 1, 0}, {3, 0, 1}});
    CMatrix m = original;
    ASSERT_TRUE(m.LUDecompose());
    // det = 0*(1-0) - 2*(1-0) + 1*(0-3) = -5; the sign is the parity of the exchanges.
    const double product = m.GetAt(0, 0) * m.GetAt(1, 1) * m.GetAt(2, 2) * m.GetSign();
    EXPECT_NEAR(product, -5.0, 1e-12);
    ASSERT_TRUE(m.Inverse());
    // Hand-computed: adjugate / det.
    expectMatrix(m, {{-0.2, 0.4, 0.2}, {0.2, 0.6, -0.2}, {0.6, -1.2, 0.4}});
    expectMatrix(original * m, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    // The inverse holds no decomposition any more.
    EXPECT_FALSE(m.Inverse());
}

TEST_F(CMatrixTest, InverseOfALargeMatrixIsNotLimitedInSize) {
    // Larger than a fixed table of 300 rows: a diagonally dominant band with a far entry.
    const int n = 302;
    CMatrix original(n, n);
    for (int i = 0; i < n; ++i) {
        original.SetAt(i, i, 4.0);
        original.SetAt(i, (i + 1) % n, 1.0);
        original.SetAt((i + 7) % n, i, -1.0);
    }
    CMatrix inverse = original;
    ASSERT_TRUE(inverse.LUDecompose());
    ASSERT_TRUE(inverse.Inverse());
    // Rows of original x inverse, the last ones among them, are rows of the identity.
    double worst = 0.0;
    for (int i : {0, 1, 150, 299, 300, 301}) {
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k) {
                sum += original.GetAt(i, k) * inverse.GetAt(k, j);
            }
            worst = std::max(worst, std::fabs(sum - (i == j ? 1.0 : 0.0)));
        }
    }
    EXPECT_LT(worst, 1e-12);
}

TEST_F(CMatrixTest, SingularMatrixHasNoInverse) {
    CMatrix m = fromRows({{1, 2}, {2, 4}});
    EXPECT_FALSE(m.LUDecompose());
    EXPECT_FALSE(m.Inverse());
    CMatrix notSquare(2, 3);
    EXPECT_FALSE(notSquare.LUDecompose());
    CMatrix undecomposed = fromRows({{1, 0}, {0, 1}});
    EXPECT_FALSE(undecomposed.Inverse());
}

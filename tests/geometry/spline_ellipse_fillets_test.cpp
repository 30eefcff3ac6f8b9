// Fillet arcs with splines and ellipses.
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include <host_test.h>
#include <hostsim/system_variables.h>
#include <plinthos/curve_offsets.h>
#include <plinthos/fillet_arcs.h>
#include <sdk/db_circle.h>
#include <sdk/db_line.h>
#include <sdk/ge/curve_curve_int3d.h>

#include <curve_probes.h>
#include <geometry_matchers.h>

#include "fillet_checks.h"

namespace {

using namespace filletcheck;
using curvetest::pointAt;
using std::numbers::pi;

// The overloaded solvers as callables.
constexpr auto ellipseCircle = [](auto&&... a) {
    return ellipse_circle_fillet(std::forward<decltype(a)>(a)...);
};
constexpr auto ellipseEllipse = [](auto&&... a) {
    return ellipse_ellipse_fillet(std::forward<decltype(a)>(a)...);
};

class SplineEllipseFilletsTest : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        hostsim::setVariable(L"VIEWSIZE", 10.0);
    }
};

// A wave from (0, 0) to (8, 0) through (2, 2) and (6, -2).
std::unique_ptr<OdDbSpline> wave() {
    auto spline = std::make_unique<OdDbSpline>();
    OdGePoint3dArray fit;
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(4, 0, 0),
                                 OdGePoint3d(6, -2, 0), OdGePoint3d(8, 0, 0)}) {
        fit.append(p);
    }
    EXPECT_EQ(spline->setFitData(fit, 3, 0.0, OdGeVector3d(1, 1, 0), OdGeVector3d(1, 1, 0)), eOk);
    return spline;
}

// The wave's point at x (it runs left to right).
OdGePoint3d onWave(const OdDbSpline& spline, double x) {
    OdGePoint3d p;
    EXPECT_EQ(spline.getClosestPointTo(OdGePoint3d(x, 0, 0), OdGeVector3d::kYAxis, p), eOk);
    return p;
}

OdDbEllipse ellipseAt(double x, double y, double a, double b) {
    return OdDbEllipse(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, OdGeVector3d(a, 0, 0), b / a);
}

// Lying along the wave's end direction (1, 1), a little to its left, beyond its end: the wave
// misses it, the ray continuing the wave's end crosses it.
OdDbEllipse alongTheEnd() {
    const OdGeVector3d along = OdGeVector3d(1, 1, 0).normal();
    const OdGeVector3d left = OdGeVector3d(-1, 1, 0).normal();
    return OdDbEllipse(OdGePoint3d(8, 0, 0) + along * 1.5 + left * 0.6, OdGeVector3d::kZAxis,
                       along * 2.0, 0.4);
}

TEST_F(SplineEllipseFilletsTest, SplineCircle) {
    const auto spline = wave();
    struct Case {
        const char* name;
        OdDbCircle circle;
        double pickX;
        OdGePoint3d pick2;
        double radius;
    };
    const Case cases[] = {
        {"crossing", OdDbCircle(OdGePoint3d(4, 0, 0), 1.5), 3.0, {4, 1.5, 0}, 0.5},
        {"apart", OdDbCircle(OdGePoint3d(2, 5, 0), 1.0), 2.0, {2, 4, 0}, 1.5},
        // The span around the pick never reaches the circle; the whole spline does.
        {"span fails, whole spline succeeds",
         OdDbCircle(OdGePoint3d(6, -2, 0), 1.0),
         0.3,
         {6, -1, 0},
         0.5},
        // At the last knot there is no span.
        {"pick at the end", OdDbCircle(OdGePoint3d(9, -1, 0), 0.5), 8.0, {9, -0.5, 0}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OdGePoint3d pick1 = onWave(*spline, c.pickX);
        const Fillet f =
            solve(spline_circle_fillet, spline.get(), pick1, &c.circle, c.pick2, c.radius);
        expectFilletInvariants(f, *spline, c.circle, c.radius);
    }
    const OdDbLine line(OdGePoint3d(0, -5, 0), OdGePoint3d(8, -5, 0));
    EXPECT_EQ(solve(spline_circle_fillet, spline.get(), onWave(*spline, 3), &line,
                    OdGePoint3d(3, -5, 0), 0.5)
                  .status,
              RTREJ);
    EXPECT_EQ(solve(spline_circle_fillet, static_cast<const OdDbSpline*>(nullptr), OdGePoint3d(),
                    &line, OdGePoint3d(), 0.5)
                  .status,
              RTERROR);
}

TEST_F(SplineEllipseFilletsTest, SplineLine) {
    const auto spline = wave();
    struct Case {
        const char* name;
        OdDbLine line;
        double pickX;
        OdGePoint3d pick2;
        double radius;
    };
    const Case cases[] = {
        {"crossing",
         OdDbLine(OdGePoint3d(0, -1, 0), OdGePoint3d(8, -1, 0)),
         5.0,
         {5.5, -1, 0},
         0.3},
        {"apart", OdDbLine(OdGePoint3d(0, -3, 0), OdGePoint3d(8, -3, 0)), 5.0, {5, -3, 0}, 1.0},
        {"pick at the end",
         OdDbLine(OdGePoint3d(8.6, -3, 0), OdGePoint3d(8.6, 3, 0)),
         8.0,
         {8.6, -0.5, 0},
         0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fillet f = solve(spline_line_fillet, spline.get(), onWave(*spline, c.pickX), &c.line,
                               c.pick2, c.radius);
        expectFilletInvariants(f, *spline, c.line, c.radius);
    }
    const OdDbCircle circle(OdGePoint3d(4, 0, 0), 1.0);
    EXPECT_EQ(solve(spline_line_fillet, spline.get(), onWave(*spline, 3), &circle,
                    OdGePoint3d(4, 1, 0), 0.5)
                  .status,
              RTREJ);
}

TEST_F(SplineEllipseFilletsTest, SplineLineAcrossTheSeamOfAClosedSpline) {
    // A closed loop whose seam lies at (4, 0); the line x = 3.5 cuts it near the seam on
    // both sides, and the fillet nearest the pick in parameter is found across the seam.
    OdDbSpline loop;
    OdGePoint3dArray fit;
    for (double a = 0; a < 2 * pi - 1e-9; a += pi / 4) {
        fit.append(OdGePoint3d(4 * std::cos(a), 3 * std::sin(a), 0));
    }
    fit.append(fit.first());
    ASSERT_EQ(loop.setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eOk);
    ASSERT_TRUE(loop.isClosed());
    const OdDbLine line(OdGePoint3d(3.5, -5, 0), OdGePoint3d(3.5, 5, 0));
    double end = 0.0;
    ASSERT_EQ(loop.getEndParam(end), eOk);
    const OdGePoint3d pick1 = pointAt(loop, end * 0.98);  // just before the seam, below it
    const Fillet f =
        solve(spline_line_filletEx, &loop, pick1, &line, OdGePoint3d(3.5, -0.5, 0), 0.2);
    expectFilletInvariants(f, loop, line, 0.2);
    EXPECT_LT(f.tan1.distanceTo(OdGePoint3d(4, 0, 0)), 1.5);
}

TEST_F(SplineEllipseFilletsTest, SplineEllipse) {
    const auto spline = wave();
    struct Case {
        const char* name;
        OdDbEllipse ellipse;
        double pickX;
        OdGePoint3d pick2;
        double radius;
    };
    const Case cases[] = {
        {"crossing", ellipseAt(4, 0, 2, 1), 2.5, {4, 1, 0}, 0.3},
        {"apart", ellipseAt(2, 5, 2, 1), 2.0, {2, 4, 0}, 1.0},
        // Short of the ellipse, but the ray beyond the spline's end reaches it.
        {"the end ray reaches it", alongTheEnd(), 7.5, {7.5, 0, 0}, 0.3},
        {"pick at the end", ellipseAt(9.5, -1, 1, 0.5), 8.0, {9.5, -0.5, 0}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdGePoint3d pick2;
        ASSERT_EQ(c.ellipse.getClosestPointTo(c.pick2, pick2), eOk);
        const Fillet f = solve(spline_ellipse_fillet, spline.get(), onWave(*spline, c.pickX),
                               &c.ellipse, pick2, c.radius);
        expectFilletInvariants(f, *spline, c.ellipse, c.radius);
    }
}

TEST_F(SplineEllipseFilletsTest, SplineInsideAnEllipseIsFilletedFromInside) {
    // The wave inside a large ellipse: the ellipse is offset inwards, towards the spline.
    const auto spline = wave();
    const OdDbEllipse ellipse = ellipseAt(4, 0, 6, 3);
    const Fillet f = solve(spline_ellipse_fillet, spline.get(), onWave(*spline, 2), &ellipse,
                           OdGePoint3d(4, 3, 0), 0.6);
    expectFilletInvariants(f, *spline, ellipse, 0.6, kSampledTol);
    EXPECT_LT(f.center.y, 3.0);
}

TEST_F(SplineEllipseFilletsTest, SplineSpline) {
    const auto first = wave();
    struct Case {
        const char* name;
        double shift;
        double pickX;
        double radius;
    };
    // The same wave moved right by 0.5 and up: crossing when moved up by 1, apart by 1.5.
    for (const Case& c : {Case{"crossing", 1.0, 3.0, 0.3}, Case{"apart", 1.5, 2.0, 0.6}}) {
        SCOPED_TRACE(c.name);
        const auto second = wave();
        ASSERT_EQ(second->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0.5, c.shift, 0))),
                  eOk);
        const Fillet f = solve(spline_spline_fillet, first.get(), onWave(*first, c.pickX),
                               second.get(), onWave(*second, c.pickX + 0.5), c.radius);
        expectFilletInvariants(f, *first, *second, c.radius);
    }
}

TEST_F(SplineEllipseFilletsTest, EllipseCircleGeometry) {
    const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4, 2);
    struct Case {
        const char* name;
        OdGeCircArc3d c;
        OdGePoint3d pick1;
        OdGePoint3d pick2;
        double radius;
    };
    const Case cases[] = {
        {"crossing", circle(4, 0, 1), {3.8, 0.6, 0}, {4, 1, 0}, 0.3},
        {"apart", circle(7, 0, 1), {4, 0, 0}, {6, 0, 0}, 1.0},
        // Nested: the circle inside the ellipse, and an ellipse inside a circle.
        {"circle inside the ellipse", circle(2.5, 0, 0.5), {4, 0, 0}, {3, 0, 0}, 0.5},
        {"ellipse inside a circle", circle(0, 0, 6), {4, 0, 0}, {6, 0, 0}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fillet f = solve(ellipseCircle, &e, c.pick1, &c.c, c.pick2, c.radius);
        expectFilletInvariants(f, e, c.c, c.radius, kSampledTol);
    }
}

TEST_F(SplineEllipseFilletsTest, EllipseEllipseGeometry) {
    const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4, 2);
    struct Case {
        const char* name;
        OdGeEllipArc3d other;
        OdGePoint3d pick1;
        OdGePoint3d pick2;
        double radius;
        double tol;
    };
    // The small ellipse's offset is sampled more coarsely (the sampling tolerance grows as
    // the major radius shrinks).
    const Case cases[] = {
        {"crossing",
         OdGeEllipArc3d(OdGePoint3d(4, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, 2, 1),
         {3.8, 0.6, 0},
         {4, 1.5, 0},
         0.3,
         kSampledTol},
        {"apart",
         OdGeEllipArc3d(OdGePoint3d(8, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2, 1),
         {4, 0, 0},
         {6, 0, 0},
         1.0,
         kSampledTol},
        {"nested",
         OdGeEllipArc3d(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1, 0.5),
         {4, 0, 0},
         {2, 0, 0},
         0.8,
         2e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fillet f = solve(ellipseEllipse, &e, c.pick1, &c.other, c.pick2, c.radius);
        expectFilletInvariants(f, e, c.other, c.radius, c.tol);
    }
}

TEST_F(SplineEllipseFilletsTest, DatabaseEllipseSolvers) {
    const OdDbEllipse ellipse = ellipseAt(0, 0, 4, 2);
    const OdDbCircle inside(OdGePoint3d(2.5, 0, 0), 0.5);
    const OdDbEllipse crossing(OdGePoint3d(4, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 2, 0),
                               0.5);
    const OdDbLine line(OdGePoint3d(-5, -3, 0), OdGePoint3d(5, -3, 0));
    const OdGePoint3d bottom(0, -2, 0);
    // A circle inside near the end, picked inside; the ellipse picked on its lower half.
    expectFilletInvariants(solve(ellipseCircle, &ellipse, OdGePoint3d(3.2, -1.2, 0), &inside,
                                 OdGePoint3d(3, 0, 0), 0.5),
                           ellipse, inside, 0.5, kSampledTol);
    expectFilletInvariants(solve(ellipseEllipse, &ellipse, OdGePoint3d(3.8, 0.6, 0), &crossing,
                                 OdGePoint3d(4, 1.5, 0), 0.3),
                           ellipse, crossing, 0.3, kSampledTol);
    // Below and above the minor radius (2): whole, then half before whole.
    for (double radius : {1.0, 2.5}) {
        SCOPED_TRACE(radius);
        expectFilletInvariants(
            solve(ellipse_line_fillet, &ellipse, bottom, &line, OdGePoint3d(0, -3, 0), radius),
            ellipse, line, radius, kSampledTol);
    }
    EXPECT_EQ(solve(ellipseCircle, &ellipse, bottom, &line, OdGePoint3d(), 1.0).status, RTREJ);
    EXPECT_EQ(solve(ellipse_line_fillet, &ellipse, bottom, &inside, OdGePoint3d(), 1.0).status,
              RTREJ);
}

TEST_F(SplineEllipseFilletsTest, CandidatesThatTouchNoCurveAreRefused) {
    // A thin ellipse offset inwards by more than its curvature radius near its tip folds over
    // itself; the offsets still meet, but no circle about those points touches the ellipse.
    const OdGeEllipArc3d thin(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 5,
                              0.5);
    const OdGeCircArc3d small = circle(4.7, 0, 0.05);
    const double radius = 0.3;
    struct GeList {
        OdArray<void*> items;
        ~GeList() { wyutads::releaseOdGeVoidPtrArray(items); }
    } offsets;
    getTrimmedOffset(&thin, radius, OdGeVector3d::kZAxis, offsets.items, OdGeContext::gTol);
    ASSERT_EQ(offsets.items.size(), 1u);
    const OdGeCurveCurveInt3d candidates(*static_cast<const OdGeCurve3d*>(offsets.items[0]),
                                         circle(4.7, 0, 0.05 + radius), OdGeVector3d::kZAxis);
    ASSERT_GT(candidates.numIntPoints(), 0);
    EXPECT_EQ(
        solve(ellipseCircle, &thin, OdGePoint3d(5, 0, 0), &small, OdGePoint3d(4.75, 0, 0), radius)
            .status,
        RTREJ);
}

TEST_F(SplineEllipseFilletsTest, TheHalfHoldingThePickComesBeforeTheWholeEllipse) {
    // The circle sits by the lower side; picked on the upper half, the half finds nothing and
    // the whole ellipse gives the fillet below.
    const OdDbEllipse ellipse = ellipseAt(0, 0, 4, 2);
    const OdDbCircle low(OdGePoint3d(1, -1.2, 0), 0.3);
    const Fillet f =
        solve(ellipseCircle, &ellipse, OdGePoint3d(0, 2, 0), &low, OdGePoint3d(1, -1.5, 0), 0.25);
    expectFilletInvariants(f, ellipse, low, 0.25, kSampledTol);
    EXPECT_LT(f.tan1.y, 0.0);
}

TEST_F(SplineEllipseFilletsTest, SplinesWithoutASpanTakePartWhole) {
    // Picked at its last knot the first wave has no span; it takes part whole.
    const auto first = wave();
    const auto second = wave();
    ASSERT_EQ(second->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0.5, 1.0, 0))), eOk);
    const Fillet f = solve(spline_spline_fillet, first.get(), OdGePoint3d(8, 0, 0), second.get(),
                           onWave(*second, 7.0), 0.3);
    expectFilletInvariants(f, *first, *second, 0.3);
}

}  // namespace
